#include "src/platform/platform_controllers.h"

#include "engine/world/object.h"
#include "src/online/tandry_client.h"

namespace skirmada {

using namespace engine;

void google_spawn_controller() {}
void google_sign_in_log_out() {}

Value o_apple_controller_register() {
  return object_register<o_apple_controller>("o_apple_controller", {.persistent = true});
}
Value o_google_controller_register() {
  return object_register<o_google_controller>("o_google_controller", {.persistent = true});
}
Value o_google_controller_object() { return object_of<o_google_controller>(); }
Value o_apple_controller_object() { return object_of<o_apple_controller>(); }

Value o_switch_controller_register() {
  return object_register<o_switch_controller>("o_switch_controller", {.persistent = true});
}
Value o_xbox_controller_register() {
  return object_register<o_xbox_controller>("o_xbox_controller", {.persistent = true});
}
Value o_switch_controller_object() { return object_of<o_switch_controller>(); }
Value o_xbox_controller_object() { return object_of<o_xbox_controller>(); }

void o_switch_controller::on_create() { QUERIED_SWITCH_ONLINE_STATE = true; }

}  // namespace skirmada
