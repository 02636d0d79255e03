#pragma once
// A lightning bolt standing on one struck enemy, its foot at the middle of the enemy's body, in
// front of the full-view colour overlay (lower on the screen further in front). From 0.05
// seconds after it was made it also flashes the enemy's silhouette, which springs out to 1.5
// times the body and settles to its own size by 0.15 seconds. Its clock is the UI clock, which
// slow motion does not stretch. It destroys itself once its enemy is gone; its creator destroys
// it otherwise.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_lightning_bolt : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  double xscale = 1;
  double xscale_modifier = 1;
  double z = 0;
  double timer = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  // Stands the bolt on its enemy (place, width and depth), as each step does; destroys it when
  // the enemy is gone. Its maker calls it at once: a bolt made in a step misses that step but is
  // drawn in that frame.
  void stand_on_target();
};

// The silhouette's scale at the bolt's timer; 0 while it is not shown yet (up to 0.05 s).
double lightning_bolt_silhouette_scale(double timer);

engine::Value eff_lightning_bolt_register();
engine::Value eff_lightning_bolt_object();

}  // namespace skirmada
