#pragma once
// The Ritual Dagger's thrown dagger, pooled under "ritualdag": it flies at 4000 units per
// slow-motion second toward its target and, within half the target's radius, strikes it as a
// direct hit of the caster for his dps_realtime times the relic's dps, under "ritual_dagger".
// A target gone ends the flight without a hit.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ritual_dagger : public engine::Instance {
 public:
  engine::Value caster = engine::noone;
  engine::Value instance_target = engine::noone;
  engine::Value finished = false;
  double z = 100;
  double rotation = 0;
  double spin_speed = -1200;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void _dagger_hit_target();
};

engine::Value o_ritual_dagger_register();
engine::Value o_ritual_dagger_object();

}  // namespace skirmada
