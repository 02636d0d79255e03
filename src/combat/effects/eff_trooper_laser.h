#pragma once
// The laser bolt's beam from the trooper (or his laser grenade) to the enemy it strikes, pooled
// under "trooper_laser": a red line with a white core half as wide, between half the heights of
// both ends. While both ends exist it copies them each end step and sits in front of everything
// behind their mean ground line; once it fades (set by its firer, or when an end is gone) it
// narrows to nothing over 0.15 seconds and returns to its pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_trooper_laser : public engine::Instance {
 public:
  engine::Value source_instance = engine::noone;
  engine::Value target_instance = engine::noone;
  bool despawning = false;
  double despawn_timer = 0;
  double despawn_maxtime = 0.15;
  double x_source = 0, y_source = 0, z_source = 0;
  double x_target = 0, y_target = 0, z_target = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;

  // What is left of the full width: 1 until the fade, 0 at its end.
  double width_factor() const;
};

// The red line's and the white core's widths at full strength.
inline constexpr double TROOPER_LASER_WIDTH = 30;
inline constexpr double TROOPER_LASER_CORE_WIDTH = 15;

engine::Value eff_trooper_laser_register();
engine::Value eff_trooper_laser_object();

}  // namespace skirmada
