#include "src/online/o_tandry_login_manager.h"

#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/o_colorfade.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/online/draw_login_backdrop.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/startup/o_init.h"

namespace skirmada {

using namespace engine;

namespace {

bool exists(const char* object_name) {
  const Value object = object_get_index(object_name);
  return object != Value(-1) && instance_exists(object);
}

void create(const char* object_name) {
  const Value object = object_get_index(object_name);
  if (object_exists(object)) instance_create(0, 0, object);
}

}  // namespace

Value o_tandry_login_manager_register() {
  return object_register<o_tandry_login_manager>("o_tandry_login_manager");
}
Value o_tandry_login_manager_object() { return object_of<o_tandry_login_manager>(); }

void o_tandry_login_manager::on_create() {
  depth = 100;
  skd_cursor_spawn();
  if (static_cast<bool>(TANDRY_SHOULD_REQUEST_EMAIL) && tandry_user_needs_email_address()) {
    create("o_tandry_email_adder");
  } else if (!tandry_has_users()) {
    create("o_tandry_login_menu");
  } else {
    create("o_tandry_user_manager");
  }
  TANDRY_SHOULD_REQUEST_EMAIL = false;
  spawn_colorfade(0, 1, 0, 0.5);
}

void o_tandry_login_manager::on_step() {
  for (const char* screen : {"o_tandry_login_menu", "o_tandry_user_manager", "o_tandry_email_adder",
                             "o_tandry_account_deletion"}) {
    if (exists(screen)) return;
  }
  if (tandry_confirmation_exists()) return;
  room_goto(TANDRY_TARGET_USER != TANDRY_CURRENT_USER ? room_user_transition()
                                                      : room_saves_manager());
}

void o_tandry_login_manager::on_draw_gui() { draw_login_backdrop(); }

void o_tandry_login_manager::on_room_end() { tandry_login_menu_despawn(); }

void o_tandry_login_manager::on_clean_up() { tandry_login_menu_despawn(); }

}  // namespace skirmada
