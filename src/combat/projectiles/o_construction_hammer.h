#pragma once
// o_construction_hammer: the hammer the construction dude tosses at a foe. It flies flat at its
// thrower's mid-body height, 4000 pixels a second of the slowed battle clock, homing on the
// foe's present ground point and never overshooting it, and strikes once it is closer than half
// the foe's radius: the hit with the club sound and impact, a taunt and the taunt speed buff,
// and with the construction relics a toughness buff on the thrower, a nail hit and its debuff,
// and a stun roll. A foe gone in flight ends it without effects; either way it parks in the pool
// "hammers" in that frame. A pooled hammer keeps its spin.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_construction_hammer : public engine::Instance {
 public:
  engine::Value caster = -4;
  engine::Value instance_target = -4;
  double z = 100;
  double rotation = 0;
  double spin_speed = 0;
  bool finished = false;

  void on_create() override;
  // Target check, the homing step, arrival.
  void on_step() override;
  void on_end_step() override;
  // Spin and the sprite.
  void on_draw() override;

  // The strike; nothing once finished.
  void _hammer_hit_target();
};

// The hammer's flying speed in pixels per second.
inline constexpr double kHammerSpeed = 4000;

engine::Value o_construction_hammer_register();
engine::Value o_construction_hammer_object();

}  // namespace skirmada
