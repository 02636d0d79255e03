#pragma once
// o_time_anomaly, the Time dude's anomaly: it flies for 0.4 seconds from the Time dude to its
// host, orbits the host with the host's other anomalies (evenly spaced, turning 60 degrees a
// second), shows its banked damage and, `duration` seconds after it was armed, detonates: it
// zaps the nearest enemies in turn, each taking a hit from the Time dude of at most its hit
// points, until the bank is spent; then it pops and is gone (unless Time Trigger re-arms it).
//
// eff_anomaly_pop and eff_anomaly_zap, the two pooled effects of a detonation: a burst growing to
// 1.5 times its size in 0.1 seconds where the anomaly was, and a flickering bolt from the
// anomaly's place to each enemy hit, for 0.25 seconds.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_time_anomaly : public engine::Instance {
 public:
  double timer = 0;
  double spawn_timer = 0;
  double stored_damage = 0;
  double radius = 40;
  engine::Value emitter = -1;
  engine::Value target_combatant_id = "";
  engine::Value target_instance = engine::noone;
  engine::Value caster = engine::noone;
  bool rewinder_active = false;
  double x_target = 0;
  double y_target = 0;
  double z = 100;
  double y_offset = 0;
  double visual_scale_modifier = 1;
  double duration = 1;
  double directional_offset = 0;
  bool has_reset = false;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_destroy() override;
  void on_clean_up() override;

  // The detonation: the sound, Time Trigger's re-arm roll, the host's relic effects, the hits on
  // the nearest enemies (an extra Rewinder hit on each while rewinder_active), the pop, and the
  // end of the anomaly unless it was re-armed.
  void _time_anomaly_detonate();
};

class eff_anomaly_pop : public engine::Instance {
 public:
  double timer = 0;
  double maxtime = 0.1;
  double z = 30;
  double rotation = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

class eff_anomaly_zap : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  double timer = 0;
  double yflip_timer = 0.02;
  double yflip = 1;
  double z = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

engine::Value o_time_anomaly_register();
engine::Value o_time_anomaly_object();
engine::Value eff_anomaly_pop_register();
engine::Value eff_anomaly_pop_object();
engine::Value eff_anomaly_zap_register();
engine::Value eff_anomaly_zap_object();

}  // namespace skirmada
