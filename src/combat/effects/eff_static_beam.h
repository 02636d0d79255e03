#pragma once
// A beam drawn with a sprite from one instance to another for a given time, pooled under
// "static_beams". It follows both ends while they exist and stays where they were last seen when
// one goes; when its time is up it returns to its pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_static_beam : public engine::Instance {
 public:
  engine::Value source = engine::noone;
  engine::Value target = engine::noone;
  engine::Value timer = 0;  // seconds left
  double x2 = 0, y2 = 0;    // the far end as last seen

  void on_end_step() override;
};

// Shows the beam (sprite, lying along x from its origin) from source to target for the seconds.
void eff_spawn_static_beam(const engine::Value& source, const engine::Value& target,
                           const engine::Value& sprite, const engine::Value& duration);

// A static-discharge beam from source to target for the seconds, tinted with the colour, drawn
// with the alternative discharge sprite when asked.
void eff_spawn_static_discharge(const engine::Value& source, const engine::Value& target,
                                const engine::Value& duration, const engine::Value& color,
                                const engine::Value& alternative = false);

engine::Value eff_static_beam_register();
engine::Value eff_static_beam_object();

}  // namespace skirmada
