#include "src/online/o_tandry_login_manager.h"

#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/o_colorfade.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/online/draw_login_backdrop.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_users.h"

namespace skirmada {

using namespace engine;

Value o_tandry_login_manager_register() {
  return object_register<o_tandry_login_manager>("o_tandry_login_manager");
}
Value o_tandry_login_manager_object() { return object_of<o_tandry_login_manager>(); }

void o_tandry_login_manager::on_create() {
  depth = 100;
  skd_cursor_spawn();
  instance_create_depth(0, 0, 0, o_tandry_login_menu_object());
  TANDRY_SHOULD_REQUEST_EMAIL = false;
  spawn_colorfade(0, 1, 0, 0.5);
}

void o_tandry_login_manager::on_step() {
  for (const char* name : {"o_tandry_login_menu", "o_tandry_user_manager", "o_tandry_email_adder",
                           "o_tandry_account_deletion"}) {
    const Value object = object_get_index(name);
    if (object_exists(object) && instance_exists(object)) return;
  }
  if (tandry_confirmation_exists()) return;
  room_goto(room_get_index(TANDRY_TARGET_USER != TANDRY_CURRENT_USER ? "rm_user_transition"
                                                                     : "rm_saves_manager"));
}

void o_tandry_login_manager::on_draw_gui() { draw_login_backdrop(); }
void o_tandry_login_manager::on_room_end() { tandry_login_menu_despawn(); }
void o_tandry_login_manager::on_clean_up() { tandry_login_menu_despawn(); }

}  // namespace skirmada
