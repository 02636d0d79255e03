#include "src/platform/platform_controllers.h"

#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/online/tandry_client.h"

namespace skirmada {

using namespace engine;

void apple_siwa_reset() {
  auto* c = instance_get<o_apple_controller>(instance_find(o_apple_controller_object(), 0));
  if (!c) return;
  c->siwa_state = 0;
  c->siwa_token = "";
  c->siwa_userId = "";
}

Value o_apple_controller_register() {
  using A = o_apple_controller;
  return object_register<A>(
      "o_apple_controller",
      {.persistent = true,
       .vars = {ENGINE_VAR(A, siwa_state), ENGINE_VAR(A, siwa_token), ENGINE_VAR(A, siwa_userId)}});
}
Value o_apple_controller_object() { return object_of<o_apple_controller>(); }

}  // namespace skirmada
