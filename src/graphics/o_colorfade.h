#pragma once
// A full-screen wash of one colour whose opacity moves linearly from start_alpha to end_alpha over
// maxtime seconds of the UI clock, drawn over the GUI, after which it removes itself.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_colorfade : public engine::Instance {
 public:
  engine::Value start_alpha = 0.7;
  engine::Value end_alpha = 0;
  engine::Value color = 16777215;
  engine::Value timer = 0;
  engine::Value maxtime = 1;
  engine::Value alpha = 0.7;  // the opacity of the current frame

  void on_create() override;
  void on_draw_gui() override;
};

engine::Value o_colorfade_register();
engine::Value o_colorfade_object();

// A new fade of the colour from start_alpha to end_alpha over maxtime seconds; its id.
engine::Value spawn_colorfade(const engine::Value& color, const engine::Value& start_alpha,
                              const engine::Value& end_alpha, const engine::Value& maxtime);

}  // namespace skirmada
