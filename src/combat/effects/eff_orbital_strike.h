#pragma once
// The two sights of the trooper's Orbital Strike on the struck point. The beam from the sky
// stands there for 0.25 seconds, drawn additively at 0.75 of its width and 1.5 of its height,
// and darkens away over its last 0.05 seconds. The ground ring under it pops out to the trooper
// type's strike radius and is gone after 0.3 seconds.

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/combat/effects/eff_ground_ring.h"

namespace skirmada {

class eff_orbital_strike_beam : public engine::Instance {
 public:
  double timer = 0;
  double maxtime = 0.25;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;

  // 1 while the beam shines, falling to 0 over the last 0.05 seconds.
  double brightness() const;
};

class eff_orbital_strike_ground : public eff_ground_ring {
 public:
  void on_create() override;
};

engine::Value eff_orbital_strike_beam_register();
engine::Value eff_orbital_strike_beam_object();
engine::Value eff_orbital_strike_ground_register();
engine::Value eff_orbital_strike_ground_object();

}  // namespace skirmada
