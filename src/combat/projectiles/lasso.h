#pragma once
// o_lasso: one thrown lasso of the western dude, pooled under "i_lasso". States: 0 the knot
// whirls around the western dude; 1 the rope flies at the target (7000 pixels per second, grown
// in the end step); 2 the target is caught and, after a short pause and once it is not dashing,
// is made to dash to the western dude (the pull); 3 the target dashes; 4 the lasso lets go and
// is pooled shortly after. It lets go early (state 4) as soon as either end is gone or the
// target is down or incapacitated. The western relics that act on a pull (six-shooter on the
// pull; bandoleer, moonshine and spurs on arrival) fire only for a lasso that is not pulling an
// enemy; an enemy caught through the saddle horn carries that relic's debuff from the pull.
//
// `state_timer` advances in both the step and the end step, so every duration below is in timer
// seconds: twice the frame's gameplay seconds per frame.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_lasso : public engine::Instance {
 public:
  engine::Value source_instance = -4;
  engine::Value target_instance = -4;
  bool pulling_enemy = false;
  double x_source = 0, y_source = 0, x_target = 0, y_target = 0;
  double extension_speed = 7000;
  double extension_distance = 0;
  double extension_proportion = 0;
  int state = 0;
  double state_timer = 0;
  // Back to state 0 with no rope thrown: a method bound to the instance.
  engine::Value reset;
  double whip_maxtime = 0.35;
  double despawn_maxtime = 0.1;
  engine::Value knot_sprite = -1;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;

 private:
  bool gone() const;
  void try_pull();
  void arrive();
};

engine::Value o_lasso_register();
engine::Value o_lasso_object();

}  // namespace skirmada
