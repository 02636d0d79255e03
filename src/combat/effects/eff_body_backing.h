#pragma once
// A sprite shown behind a fighter's body, pooled under "body_backing": it pops in narrow and
// tall, springs to its shape, holds, shrinks away over the last tenth of its life and flickers
// by mirroring itself at random. Its life runs on the UI clock, so slow motion does not lengthen
// it; the flicker runs on the slowed game clock. It stays one depth step behind its fighter and
// goes back to its pool when its lifetime is up or the fighter is gone.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_body_backing : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value timer = 0;  // seconds shown, on the UI clock
  engine::Value scale = 1;
  engine::Value lifetime = 0.5;
  engine::Value xscale = 1;  // -1 or 1, flipped at random while drawn; kept across reuse

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// The backing's width and height factors (before mirroring and the fighter's scale) at
// progress p of its life: two elastic curves from 0.7 and 1.5 times scale toward scale up to
// p = 0.7, scale itself up to 0.9, then a straight shrink to nothing at p = 1.
struct BodyBackingScales {
  double x, y;
};
BodyBackingScales eff_body_backing_scales(double progress, double scale);

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_body_backing_register();
// The registered object.
engine::Value eff_body_backing_object();

}  // namespace skirmada
