#pragma once
// A wash of one colour over the view, made (not pooled) by eff_spawn_color_overlay at the colour
// overlay depth; its caller keeps it and drives its alpha. It never removes itself.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_color_overlay : public engine::Instance {
 public:
  engine::Value alpha = 1;
  engine::Value color = 0;

  void on_create() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_color_overlay_register();
// The registered object.
engine::Value eff_color_overlay_object();

}  // namespace skirmada
