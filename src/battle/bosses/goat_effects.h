#pragma once
// The G.O.A.T.'s four visual effects: the ring of its electricity pulse, the bolt to each dude
// the pulse shocks, the wind behind it as it leaps and the rush over it as it charges. They only
// read the fighters they follow and end themselves.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// The wind of a leap (drawn just behind the G.O.A.T.) and the rush of a charge (just in front of
// it): a flickering two-frame additive sprite drawn with the G.O.A.T.'s own size and facing.
class eff_goat_body_overlay : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value lifetime = 0.35;
  engine::Value timer = 0;
  engine::Value image_cycle_timer = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;

  // Behind the target (1) or in front of it (-1).
  virtual double depth_offset() const = 0;
  virtual double draw_y_offset() const = 0;
  // The size factor of this frame (part of it drawn at random anew every frame).
  virtual double scale_factor() const = 0;
  virtual double angle() const = 0;
  virtual const char* sprite_name() const = 0;
};

class eff_goat_leap_wind : public eff_goat_body_overlay {
 public:
  double depth_offset() const override { return 1; }
  double draw_y_offset() const override { return 150; }
  double scale_factor() const override;
  double angle() const override { return 0; }
  const char* sprite_name() const override { return "sp_goat_leap_wind"; }
};

class eff_goat_rush_overlay : public eff_goat_body_overlay {
 public:
  double depth_offset() const override { return -1; }
  double draw_y_offset() const override { return 0; }
  double scale_factor() const override;
  double angle() const override;
  const char* sprite_name() const override { return "sp_goat_rush_overlay"; }
};

// The ring of a pulse: springs to the pulse's reach within 0.1 s and fades to black over its last
// 0.05 s, 0.35 s in all.
class eff_goat_pulse : public engine::Instance {
 public:
  engine::Value timer = 0;
  engine::Value pulse_base_width = 1100;
  engine::Value base_radius = 550;
  engine::Value final_radius = 3000;
  engine::Value final_scale = 1;
  engine::Value maxtime = 0.35;

  void on_create() override;
  void on_draw() override;
  // The ring's scale and colour at its current timer (the draw event's arithmetic).
  double ring_scale() const;
  double ring_color() const;
};

// A red bolt from where the pulse fired to the shocked dude's body, 0.3 s.
class eff_goat_shock_bolt : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value timer = 0;
  engine::Value yflip_timer = 0;
  engine::Value yflip = 1;
  engine::Value color = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  // The bolt's end: the target's body centre, its height included (false without a target).
  bool end_point(double& ex, double& ey) const;
};

engine::Value eff_goat_leap_wind_register();
engine::Value eff_goat_leap_wind_object();
engine::Value eff_goat_rush_overlay_register();
engine::Value eff_goat_rush_overlay_object();
engine::Value eff_goat_pulse_register();
engine::Value eff_goat_pulse_object();
engine::Value eff_goat_shock_bolt_register();
engine::Value eff_goat_shock_bolt_object();

}  // namespace skirmada
