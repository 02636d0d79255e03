#pragma once
// o_ranger_arrow: the ranger's magic arrow, pooled under "i_arrow". It homes on one enemy at 4000
// pixels per second with no turn limit, easing its height towards the enemy's mid-height (on the
// UI clock, its amount scaled by the gameplay speed), and strikes when its ground point comes
// strictly inside the enemy's radius. Its kind, rolled by the firing routine, adds an ice hit
// (icy), a split area hit with an explosion (explosive) and bounces to the farthest enemy
// (bounces_remaining). The flight ends when no bounce is left or the target instance is gone.
//
// Create runs once in an instance's life; the firing routine (ranger_fire_arrow) sets every
// per-flight field.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ranger_arrow : public engine::Instance {
 public:
  engine::Value caster = -4;
  engine::Value target = -4;
  double z = 100;
  bool finished = false;
  bool icy = false;
  bool explosive = false;
  double move_direction = 0;
  double radius = 20;
  double bounces_remaining = 0;
  double rotation = 0;
  double subimage = 0;
  // The strike method, bound to the instance: no arguments, no result.
  engine::Value _arrow_hit_target;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;

 private:
  void hit_target();
};

// The frame of the arrow sprite for a kind.
double ranger_arrow_subimage(bool icy, bool explosive, bool bouncing);

engine::Value o_ranger_arrow_register();
engine::Value o_ranger_arrow_object();

}  // namespace skirmada
