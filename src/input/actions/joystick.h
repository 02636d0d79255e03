#pragma once
// A stick reading: two per player in JOYSTICKS ([player][0] left, [player][1] right), rewritten
// by the input object every frame from the gamepads and the on-screen touch sticks.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class Joystick : public engine::Struct {
 public:
  engine::Value direction = 0;  // degrees, 0 right, 90 up
  engine::Value distance = 0;   // the deflection; 0 when centred
  engine::Value x = 0;
  engine::Value y = 0;

  static const engine::StructType& type_info();
  Joystick();
};

namespace detail {
// JOYSTICKS [player][stick], or nullptr when there is no such record.
Joystick* joystick_at(double player, double stick);
}  // namespace detail

}  // namespace skirmada
