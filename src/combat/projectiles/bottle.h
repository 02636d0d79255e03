#pragma once
// The lobbed bottles: o_frog_bottle (pool "i_frogbot"), o_milkshake ("i_milkshake") and
// o_rum_cask ("i_rum_cask") share one flight. A thrown bottle rises and falls on a parabola from
// its launch point under GRAVITY, keeps to the straight line from the launch point to where its
// target stands now (at the fraction of the way that time has covered), flies straight on in
// its launch direction once the target is gone, and calls its object's hit method on the frame
// it touches the ground; the hit method sets `finished` and the end step pools the bottle. A
// bottle whose thrower is gone is finished without landing.
//
// Create runs once in an instance's life (its rotation and spin stay with it); the thrower sets
// every per-flight field, in the order of bottle_throw_setup.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_thrown_bottle : public engine::Instance {
 public:
  engine::Value caster = -4;
  engine::Value instance_target = -4;
  double z = 100;
  double z_speed = 0;
  double rotation = 0;
  double spin_speed = 0;
  bool finished = false;
  double move_direction = 0;
  double move_speed = 0;
  double radius = 60;
  double percent_per_second = 0;
  double percent_traveled = 0;
  double x_target = 0, y_target = 0;
  double flight_time = 0;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;

  // The object's pool tag, its sprite, and a call of its hit method.
  virtual const char* pool_tag() const = 0;
  virtual const char* sprite_name() const = 0;
  virtual void call_hit() = 0;
  // The flight times the object draws from, in seconds.
  virtual double flight_time_min() const = 0;
  virtual double flight_time_max() const = 0;
};

// The Frog Bottle relic's bottle: on landing, Toxin in its thrower's name on the relic's
// num_enemies nearest living enemies that can be hurt.
class o_frog_bottle : public o_thrown_bottle {
 public:
  engine::Value _frog_bottle_hit;
  void on_create() override;
  const char* pool_tag() const override { return "i_frogbot"; }
  const char* sprite_name() const override { return "sp_thrown_bottle"; }
  void call_hit() override;
  double flight_time_min() const override { return 0.5; }
  double flight_time_max() const override { return 0.6; }
};

// The Milkshake relic's cup: on landing, temporary health from the chef's damage to the dude
// aimed at and to the most injured other roster dude nearby.
class o_milkshake : public o_thrown_bottle {
 public:
  engine::Value _milkshake_hit;
  void on_create() override;
  const char* pool_tag() const override { return "i_milkshake"; }
  const char* sprite_name() const override { return "sp_thrown_milkshake"; }
  void call_hit() override;
  double flight_time_min() const override { return 0.65; }
  double flight_time_max() const override { return 0.9; }
};

// The Rum Cask relic's cask: on landing, the dude aimed at drinks Rum (drink_rum).
class o_rum_cask : public o_thrown_bottle {
 public:
  engine::Value _rum_cask_hit;
  void on_create() override;
  const char* pool_tag() const override { return "i_rum_cask"; }
  const char* sprite_name() const override { return "sp_thrown_rum_cask"; }
  void call_hit() override;
  double flight_time_min() const override { return 0.5; }
  double flight_time_max() const override { return 0.8; }
};

// The thrower's set-up of a bottle just taken from its pool, run with the bottle as self and the
// thrower as other: finished false, the caster and the target, height 50, the launch point,
// the aim point within 20 of the target on each axis, the launch direction and distance, a
// flight time from the object's range, and the vertical speed, ground speed and share of the
// path per second that land it at the end of that time.
void bottle_throw_setup(o_thrown_bottle& bottle, const engine::Value& thrower,
                        const engine::Value& target);
// Takes a bottle of the object from its pool at the thrower's position and sets it up; its id.
engine::Value bottle_throw(const engine::Value& object, const engine::Value& thrower,
                           const engine::Value& target);

engine::Value o_frog_bottle_register();
engine::Value o_frog_bottle_object();
engine::Value o_milkshake_register();
engine::Value o_milkshake_object();
engine::Value o_rum_cask_register();
engine::Value o_rum_cask_object();

}  // namespace skirmada
