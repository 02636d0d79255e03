#pragma once
// The interns that managers assigned to a fighter (buff "b_intern"), one figure per assignment,
// drawn additively in a column on the fighter's back, centred on the middle of its body, just in
// front of it. The figures are sized by the fighter's radius and visual scale (0.8 at a radius of
// base_radius), pop in over the first 0.4 s and shrink together so that the column is never
// taller than the fighter. The column changes side with the fighter's facing; the figures are
// never mirrored. When a manager's micromanagement succeeds, that manager's figures show their
// done frame and swell back from 0.6 over 0.2 s, held to 0.4 s (completion_timers, keyed by the
// manager's combatant id). The buff system makes and ends the display; it also ends once the
// fighter's instance is gone.

#include <vector>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// One figure of the column: its centre, frame (0 at work, 1 done) and scale.
struct InternFigure {
  double x = 0, y = 0, frame = 0, scale = 1;
};

class eff_intern : public engine::Instance {
 public:
  engine::Value buff_id;
  engine::Value instance_target = engine::noone;
  engine::Value base_radius = 75;
  engine::Value timer = 0;
  engine::Value completion_timers;  // manager combatant id -> seconds into that manager's pop

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // What one drawn frame shows: advances the timers by the slowed clock as the draw does, and
  // answers the figures from the top of the column down (none without a fighter or interns).
  std::vector<InternFigure> figures();
};

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_intern_register();
// The registered object.
engine::Value eff_intern_object();

}  // namespace skirmada
