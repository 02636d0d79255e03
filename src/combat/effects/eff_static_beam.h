#pragma once
// A short electric beam between two instances (the cleric's and the warlock's beam relics),
// pooled under "stat_beam". Each end step it ages on the slow-motion clock, copies both ends
// (their ground points and half their heights above z) and sits one step in front of their mean
// depth; when its time is up or either end is gone it returns to its pool. It draws its sprite
// additively from the first end to the second, pulsing with the battle clock like every other
// static beam on screen.

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/combat/effects/beam_stretch.h"

namespace skirmada {

inline constexpr double STATIC_BEAM_LENGTH = 1958;  // the beam artwork's length at scale 1

class eff_static_beam : public engine::Instance {
 public:
  engine::Value instance_source = engine::noone;
  engine::Value instance_target = engine::noone;
  double timer = 0;
  double duration = 0.15;
  engine::Value sprite;
  double x_source = 0, y_source = 0, z_source = 0;
  double x_target = 0, y_target = 0, z_target = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;

  // Where the draw event lays the sprite, from the copied ends.
  BeamStretch stretch() const;
};

// The width factor every static beam shares at battle-clock time t (seconds): 0.9 + 0.1 sin 7t +
// 0.1 sin 13t, between 0.7 and 1.1.
double static_beam_flicker(double t);

engine::Value eff_static_beam_register();
engine::Value eff_static_beam_object();

}  // namespace skirmada
