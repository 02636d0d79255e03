#pragma once
// o_traveling_shockwave: a disc that slides in a straight line for its lifetime and throws every
// fighter of its hostile side that it touches, once each, damaging it too when it carries
// damage and its caster still exists. It is made only by spawn_traveling_shockwave, which fills
// its list of fighters to hit with the hostile fighters alive at that moment; fighters that join
// later are never hit. Not pooled: it destroys itself when its lifetime has run out, and its
// clean-up frees the list.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_traveling_shockwave : public engine::Instance {
 public:
  engine::Value team = 0;  // the user's side: 0 the dudes'
  double radius = 100;
  double movespeed = 0;
  double lifetime = 0;
  double damage = 0;
  engine::Value damage_scoreboard_source;
  engine::Value caster = -4;
  double acceleration = 0;
  engine::Value hostile_object = -1;
  engine::Value sprite = -1;
  engine::Value instances_to_check = -1;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_clean_up() override;
  // The drawing's scale: 1, shrinking as 1 - t^3 over the last 0.1 s of the lifetime.
  double drawn_scale() const;

 private:
  void hit_pass();
};

engine::Value o_traveling_shockwave_register();
engine::Value o_traveling_shockwave_object();

}  // namespace skirmada
