#pragma once
// A dash after-image, pooled under "dash_ghost" (Part 0.39): the fighter's refresh_draw_variables
// takes one at the fighter's drawn position and copies its sprite, frame, drawn scales, rotation
// and depth + 1. It counts `lifetime` down by SLOMO_SECONDS in its end step and parks itself
// under "dash_ghost" when that reaches 0; it draws its sprite with alpha 2 × `lifetime` (0.3
// falling to 0).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_dash_ghost : public engine::Instance {
 public:
  engine::Value lifetime = 0.15;  // slow-motion seconds left

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_dash_ghost_register();
// The registered object.
engine::Value eff_dash_ghost_object();

}  // namespace skirmada
