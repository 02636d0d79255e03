#pragma once
// o_ranch_dude: a dude walking about the ranch. Its creator sets combatant_struct to the dude's
// record and calls setup, which takes the dude's sprite, colour, scale, ground radius and
// height (the dude's own, else its sprite's height at its scale). It stands where placed. The
// walking and the ranch's interactions come with the ranch.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ranch_dude : public engine::Instance {
 public:
  engine::Value combatant_struct;  // the Dude record
  engine::Value combatant_id = "";
  engine::Value color = 16777215;
  engine::Value visual_scale = 1;
  engine::Value radius = 1;  // ground radius, room units
  engine::Value height = 0;  // drawn height above the feet, room units

  void setup();
};

engine::Value o_ranch_dude_register();
engine::Value o_ranch_dude_object();

}  // namespace skirmada
