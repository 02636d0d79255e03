#include "src/platform/platform_controllers.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

void google_spawn_controller() {}

Value o_steam_controller_register() {
  return object_register<o_steam_controller>("o_steam_controller", {.persistent = true});
}
Value o_apple_controller_register() {
  return object_register<o_apple_controller>("o_apple_controller", {.persistent = true});
}
Value o_steam_controller_object() { return object_of<o_steam_controller>(); }
Value o_apple_controller_object() { return object_of<o_apple_controller>(); }

}  // namespace skirmada
