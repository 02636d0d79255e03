#pragma once
// The alien dude's tractor beam from the alien to the dude he sends dashing, pooled under
// "tractor_beams". While both ends exist it copies them each end step (the middle of the alien's
// scaled body, the point where the beamed dude draws his body) and sits in front of everything
// behind their mean ground line. Once the dude stops dashing or either end is gone it fades,
// narrowing to nothing over 0.15 seconds where it last was, and returns to its pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/combat/effects/beam_stretch.h"

namespace skirmada {

class eff_tractor_beam : public engine::Instance {
 public:
  double beam_base_width = 1100;
  engine::Value caster = engine::noone;
  engine::Value target_instance = engine::noone;
  bool despawning = false;
  double despawn_timer = 0;
  double despawn_maxtime = 0.15;
  // Until its first end step: the beamed dude may have taken this frame's step before the alien
  // sent him off, so his dashing flag does not yet say that he dashes.
  bool awaiting_first_end_step = true;
  double x_caster = 0, y_caster = 0, z_caster = 0;
  double x_target = 0, y_target = 0, z_target = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;

  // Where the draw event lays the beam, and the width it draws it at.
  BeamStretch stretch() const;
  double width() const;
};

engine::Value eff_tractor_beam_register();
engine::Value eff_tractor_beam_object();

}  // namespace skirmada
