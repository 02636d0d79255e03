#pragma once
// o_tape_measure: the tape measure a construction dude tosses to another dude. It flies flat at
// the height it was thrown from, 4000 pixels a second of the slowed battle clock, homing on the
// dude's present ground point without overshooting it, spinning as it goes over a yellow streak;
// once closer than half the dude's radius it gives him the Tape Measure buff and leaves a hit
// flash on him. A dude gone in flight ends it without either. It parks in the pool
// "tape_measures" in the frame it ends; a pooled tape measure keeps its spin.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tape_measure : public engine::Instance {
 public:
  engine::Value caster = engine::noone;
  engine::Value instance_target = engine::noone;
  double z = 100;
  double rotation = 0;
  double spin_speed = 0;
  bool finished = false;

  void on_create() override;
  // Target check, the homing step, arrival.
  void on_step() override;
  void on_end_step() override;
  // Spin, the streak and the sprite.
  void on_draw() override;

  // The buff and the hit flash; nothing once finished.
  void _tape_measure_hit_target();
};

engine::Value o_tape_measure_register();
engine::Value o_tape_measure_object();

// The Tape Measure relic's toss for a hit that the construction dude (the damage record's
// source) deals: with the relic's chance, and unless the hit was his own doing, one tape measure
// to a random other living dude, one more than 500 pixels away when there is one.
void tape_measure_throw(const engine::Value& damage_info);

}  // namespace skirmada
