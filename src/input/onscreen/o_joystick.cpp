/*
 * Registers the touch stick's object type and exposes its six fields as instance variables by
 * name; the type itself handles no events and only holds state.
 */
#include "src/input/onscreen/o_joystick.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_joystick_register() {
  return object_register<o_joystick>(
      "o_joystick",
      {.vars = {ENGINE_VAR(o_joystick, click_device), ENGINE_VAR(o_joystick, joy_x),
                ENGINE_VAR(o_joystick, joy_y), ENGINE_VAR(o_joystick, stick),
                ENGINE_VAR(o_joystick, my_gamepad_slot), ENGINE_VAR(o_joystick, using_deadzone)}});
}

Value o_joystick_object() { return object_of<o_joystick>(); }

}  // namespace skirmada
