#pragma once
// The laser bolt's beam, pooled under "trooper_laser": an additive line from the instance the
// bolt left to the enemy it hit, at half their heights above the ground, following both while
// they exist and thinning out over its 0.15 seconds before it returns to its pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_trooper_laser : public engine::Instance {
 public:
  engine::Value source_instance = engine::noone;
  engine::Value target_instance = engine::noone;
  double despawn_timer = 0;
  double despawn_maxtime = 0.15;
  // The two ends as last seen (ground position less half the height above z).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // Moves the ends to both instances while both exist.
  void follow();
};

engine::Value eff_trooper_laser_register();
engine::Value eff_trooper_laser_object();

}  // namespace skirmada
