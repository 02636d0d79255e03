#pragma once
// The two visuals of the trooper's Orbital Strike at its impact point: the beam from the sky,
// shown for 0.25 seconds, and the ground ring, which grows in 0.3 seconds from half its
// 500-unit base width to the trooper type's strike radius with an overshoot. Both are drawn
// additively, sort by their ground position and destroy themselves when their time is up.

#include "engine/world/instance.h"

namespace skirmada {

class eff_orbital_strike_beam : public engine::Instance {
 public:
  double timer = 0;
  double maxtime = 0.25;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

class eff_orbital_strike_ground : public engine::Instance {
 public:
  double timer = 0;
  double maxtime = 0.3;
  double pulse_base_width = 500;
  double radius = 250;         // the ring's radius this frame
  double radius_target = 400;  // the trooper type's orbital_radius

  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

engine::Value eff_orbital_strike_beam_register();
engine::Value eff_orbital_strike_beam_object();
engine::Value eff_orbital_strike_ground_register();
engine::Value eff_orbital_strike_ground_object();

}  // namespace skirmada
