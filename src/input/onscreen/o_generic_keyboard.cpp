#include "src/input/onscreen/o_generic_keyboard.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_generic_keyboard_register() {
  return object_register<o_generic_keyboard>("o_generic_keyboard");
}

Value o_generic_keyboard_object() { return object_of<o_generic_keyboard>(); }

}  // namespace skirmada
