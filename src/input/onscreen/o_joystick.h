#pragma once
// The on-screen touch stick, as far as the input object reads it: the pointer device dragging
// it (below 0 when none), its deflection per axis, which stick of which player it drives and
// whether the dead zone applies to it. Drawing and dragging come with the on-screen pointer.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_joystick : public engine::Instance {
 public:
  engine::Value click_device = -1;
  engine::Value joy_x = 0;
  engine::Value joy_y = 0;
  engine::Value stick = 0;            // 0 left, 1 right
  engine::Value my_gamepad_slot = 0;  // the player index whose stick it drives
  engine::Value using_deadzone = true;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_joystick_register();
// The registered object; the engine's error before o_joystick_register has run.
engine::Value o_joystick_object();

}  // namespace skirmada
