#pragma once
// A sprite shown behind a fighter's body, pooled under "body_backing": it follows its fighter,
// just behind it, until its timer on the UI clock reaches lifetime or the fighter is gone.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_body_backing : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value timer = 0;
  engine::Value scale = 1;
  engine::Value lifetime = 0.5;
  engine::Value xscale = 1;  // mirrored at random

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_body_backing_register();
// The registered object.
engine::Value eff_body_backing_object();

}  // namespace skirmada
