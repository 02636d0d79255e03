#pragma once
// o_ranch_dude: a dude walking about the ranch. Its creator sets combatant_struct to the dude's
// record and calls setup, which takes the dude's sprite, colour and scale. The walking and the
// ranch's interactions come with the ranch.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ranch_dude : public engine::Instance {
 public:
  engine::Value combatant_struct;  // the Dude record
  engine::Value combatant_id = "";
  engine::Value color = 16777215;
  engine::Value visual_scale = 1;

  void setup();
};

engine::Value o_ranch_dude_register();
engine::Value o_ranch_dude_object();

}  // namespace skirmada
