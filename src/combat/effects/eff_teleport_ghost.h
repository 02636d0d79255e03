#pragma once
// An after-image of a fighter left where it stood, pooled under "teleport_ghost": it fades over
// ghost_duration, with trailing lines from (x_base, y_base) over line_duration when show_lines is
// set, and returns to its pool once its timer, on the slowed battle clock, reaches lifetime.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_teleport_ghost : public engine::Instance {
 public:
  engine::Value lifetime = 0.2;
  engine::Value ghost_duration = 0.2;
  engine::Value line_duration = 0.2;
  engine::Value timer = 0;
  engine::Value x_base = 0;  // where the lines start
  engine::Value y_base = 0;
  engine::Value show_lines = false;
  engine::Value color = 16777215;
  engine::Value uniform = -1;  // the silhouette shader's "alpha", looked up once per instance

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_teleport_ghost_register();
// The registered object.
engine::Value eff_teleport_ghost_object();

}  // namespace skirmada
