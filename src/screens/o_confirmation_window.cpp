#include "src/screens/o_confirmation_window.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_confirmation_window_register() {
  return object_register<o_confirmation_window>(
      "o_confirmation_window", {.vars = {ENGINE_VAR(o_confirmation_window, depth_sorting)}});
}

Value o_confirmation_window_object() { return object_of<o_confirmation_window>(); }

}  // namespace skirmada
