#include "src/online/o_tandry_login_manager.h"

#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/o_colorfade.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/input/onscreen/ql_cursor.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/online/draw_login_backdrop.h"
#include "src/online/o_tandry_account_deletion.h"
#include "src/online/o_tandry_email_adder.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/startup/o_init.h"

namespace skirmada {

using namespace engine;

void o_tandry_login_manager::on_create() {
  depth = 100;
  skd_cursor_spawn();
  if (static_cast<bool>(TANDRY_SHOULD_REQUEST_EMAIL) && tandry_user_needs_email_address()) {
    instance_create_depth(0, 0, 0, o_tandry_email_adder_object());
  } else if (!tandry_has_users()) {
    instance_create_depth(0, 0, 0, o_tandry_login_menu_object());
  } else {
    instance_create_depth(0, 0, 0, o_tandry_user_manager_object());
  }
  TANDRY_SHOULD_REQUEST_EMAIL = false;
  spawn_colorfade(0, 1, 0, 0.5);
}

void o_tandry_login_manager::on_step() {
  for (const Value& screen : {o_tandry_login_menu_object(), o_tandry_user_manager_object(),
                              o_tandry_email_adder_object(), o_tandry_account_deletion_object()}) {
    if (instance_exists(screen)) return;
  }
  if (tandry_confirmation_exists()) return;
  room_goto(TANDRY_TARGET_USER != TANDRY_CURRENT_USER ? room_user_transition()
                                                      : room_saves_manager());
}

void o_tandry_login_manager::on_draw_gui() { draw_login_backdrop(); }

void o_tandry_login_manager::on_room_end() { tandry_login_menu_despawn(); }

void o_tandry_login_manager::on_clean_up() { tandry_login_menu_despawn(); }

Value o_tandry_login_manager_register() {
  return object_register<o_tandry_login_manager>("o_tandry_login_manager", {.depth = 100});
}
Value o_tandry_login_manager_object() { return object_of<o_tandry_login_manager>(); }

}  // namespace skirmada
