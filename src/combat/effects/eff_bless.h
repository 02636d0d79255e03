#pragma once
// The Blessing's golden glow: the effect object of the "bless" buff, created at the blessed
// fighter by the buff system (which then sets instance_target). It stands on the middle of the
// fighter's body, one depth step in front of it, sized to the body (natural size for a radius of
// bless_radius), pops in over 0.4 s and then wobbles on two axes of different periods, on the
// slow-motion clock. It goes when the buff ends or the fighter does.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_bless : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value z = 0;  // the y above already holds the lift to the body
  engine::Value bless_radius = 75;
  engine::Value timer = 0;  // seconds shown, on the slow-motion clock

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
};

// The glow's colour (red 228, green 160, blue 33).
inline constexpr double BLESS_COLOR = 2203876;

// The drawn scales of the glow after `timer` seconds on a body of size s (the fighter's
// visual_scale_modifier times its radius over bless_radius).
struct BlessScales {
  double x, y;
};
BlessScales eff_bless_scales(double timer, double size);

// Registers the object for the start-up registration table, and answers it.
engine::Value eff_bless_register();
// The registered object.
engine::Value eff_bless_object();

}  // namespace skirmada
