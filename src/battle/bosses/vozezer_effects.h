#pragma once
// The Vozezer's visual effects: the expanding pushback ring and the weakness glow of its nova
// and gust, the blue zap bolt of its lightning and its summons, and the shield with turning
// beams that it wears while a summoned wave lives. They deal no damage and move nothing.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// A ring that grows from a tenth of its final radius to the whole in 0.23 s of slowed battle
// time, fading out over its last 0.05 s, then returns to the pool "vozezer_push".
class eff_vozezer_push : public engine::Instance {
 public:
  engine::Value final_radius = 1000;
  engine::Value timer = 0;
  engine::Value maxtime = 0.23;
  engine::Value base_radius = 571;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // The ring's scale and alpha at its current timer.
  double ring_scale() const;
  double ring_alpha() const;
};

// An additive glow around the target's body, just behind it, growing from scale 1 to 1.5 over
// 0.35 s of real time and darkening over its last 0.1 s.
class eff_vozezer_weak_aura : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value lifetime = 0.35;
  engine::Value timer = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  double aura_scale() const;
  double aura_color() const;
};

// A blue bolt from the source fighter's body to the target's, mirrored every 0.03 to 0.07 s,
// for its duration of slowed battle time; returns to the pool "vozezer_zap" when done or when
// either end is gone.
class eff_vozezer_zap : public engine::Instance {
 public:
  engine::Value instance_source = engine::noone;
  engine::Value instance_target = engine::noone;
  engine::Value timer = 0;
  engine::Value duration = 0.4;
  engine::Value yflip_timer = 0.02;
  engine::Value yflip = 1;
  engine::Value color = 16740892;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // The bolt's two ends (false while either fighter is gone).
  bool bolt_ends(double& sx, double& sy, double& tx, double& ty) const;
};

// The invulnerability shield of a wave: pops in elastically over 0.4 s, breathes and shimmers,
// and fans out short-lived beams that slowly turn. Made and destroyed by the buff it shows.
class eff_vozezer_weak_invuln : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value buff_id;
  engine::Value timer = 0;
  engine::Value beams;
  engine::Value new_beam_timer = 0;
  engine::Value new_beam_maxtime = 0.15;
  engine::Value create_beam;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // Appends one new beam record to beams.
  void add_beam();
  // The shield's scale at its timer, before the cosmic form's scale.
  double pop_scale() const;
};

// A beam's colour at its timer: fading in from black over 0.05 s and out over its last 0.05 s.
double vozezer_beam_color(double timer, double maxtime);

engine::Value eff_vozezer_push_register();
engine::Value eff_vozezer_push_object();
engine::Value eff_vozezer_weak_aura_register();
engine::Value eff_vozezer_weak_aura_object();
engine::Value eff_vozezer_zap_register();
engine::Value eff_vozezer_zap_object();
engine::Value eff_vozezer_weak_invuln_register();
engine::Value eff_vozezer_weak_invuln_object();

}  // namespace skirmada
