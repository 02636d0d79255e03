#pragma once
// o_mutant_ball, the Floofball: the Mutant's healing orb, pooled under "ip_mball". It flies for
// 0.4 seconds from where it was made to its host's circle, circles above the host with the
// host's other balls (evenly spaced, turning 60 degrees a second), keeps its pending healing in
// FLOOFBALL_HEALING (recomputed every 0.2 seconds) and bursts to heal the host when he is hurt.
//
// Invariant: each entry of FLOOFBALL_HEALING is the sum of current_healing over the balls outside
// the pool keyed by that combatant id; an entry exists only while that sum is above zero.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_mutant_ball : public engine::Instance {
 public:
  double timer = 0;
  double spawn_timer = 0;
  double num_regrows = 0;
  engine::Value emitter = -1;
  engine::Value target_instance = engine::noone;
  engine::Value caster = engine::noone;
  engine::Value target_combatant_id = "";
  engine::Value target_type = "";
  double xscale = 1;
  double anim_timer = 0;
  double subimage = 0;
  double subimage_timer = 0.5;
  double x_target = 0;
  double y_target = 0;
  double z = 100;
  double radius = 30;
  double directional_offset = 0;
  bool finished = false;
  double current_healing = 0;
  double healing_adjustment_cooldown = 0;
  double zinc_finger_bonus = 0.3;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_clean_up() override;

  // Sets this ball's share of its host's entry in FLOOFBALL_HEALING to amount; raises "Can't go
  // below 0 healing." should the entry fall below zero.
  void _adjust_healing_display(double amount);
  // The burst: heals the host, applies the Mutant relics' burst effects and, unless Zinc Finger
  // regrows it, leaves the host's list; nothing on a finished ball or while the host or the
  // caster is gone.
  void _mutant_ball_detonate();
};

engine::Value o_mutant_ball_register();
engine::Value o_mutant_ball_object();

}  // namespace skirmada
