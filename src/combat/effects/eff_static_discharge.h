#pragma once
// The electrician's static shock (also an enemy's and a trinket's, in their own colours): an
// electric arc from the body point of one instance to that of another, pooled under
// "static_discharge". It ages on the slow-motion clock only while both ends exist, sits at their
// mean depth and returns to its pool when its time is up or either end is gone. Its draw reads
// both ends live and mirrors the arc at random 20 to 50 times per second of slow-motion time.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Red 20, green 243, blue 255: the discharge's tint when its spawner is given none.
inline constexpr double STATIC_DISCHARGE_COLOR = 20 + 243 * 256 + 255 * 65536;

class eff_static_discharge : public engine::Instance {
 public:
  engine::Value instance_source = engine::noone;
  engine::Value instance_target = engine::noone;
  double timer = 0;
  double duration = 0.4;
  double yflip_timer = 0;
  double yflip = 1;
  double color = STATIC_DISCHARGE_COLOR;
  engine::Value sprite;
  engine::Value color_sprite;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;

  // Counts the flip's time down by the slow-motion step and re-rolls it when it runs out.
  void advance_flip();
};

// A discharge from source to target for duration seconds (0.4 when undefined), tinted with the
// colour (the standard tint when undefined), drawn with the second pair of discharge sprites when
// alternative is true. A pooled discharge keeps its flip.
void eff_spawn_static_discharge(const engine::Value& source, const engine::Value& target,
                                const engine::Value& duration = engine::undefined,
                                const engine::Value& color = engine::undefined,
                                const engine::Value& alternative = false);

engine::Value eff_static_discharge_register();
engine::Value eff_static_discharge_object();

}  // namespace skirmada
