#pragma once
// The scene of Willing Flesh bringing zombies back. eff_willing_flesh darkens the whole view
// with a black overlay (0.3 s in, held while any revival ghost still plays, 0.15 s out) and
// then removes it and itself; while one exists the battle runs at a twentieth of its speed.
// eff_willing_flesh_ghost, one per restored zombie, waits until some overlay holds, then shows a
// green ghost high above the zombie, hovers, drops onto its body centre and flashes the zombie's
// body before it destroys itself. Both run on real frame seconds, not the slowed battle clock.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Red 50, green 255, blue 50.
inline constexpr double WILLING_FLESH_GHOST_COLOR = 0x32FF32;
inline constexpr double WILLING_FLESH_OVERLAY_ALPHA = 0.8;

class eff_willing_flesh : public engine::Instance {
 public:
  static constexpr int kFadingIn = 0, kHolding = 1, kFadingOut = 2, kClosing = 3;
  engine::Value overlay = engine::noone;
  engine::Value states;  // StateManager

  void on_create() override;
  void on_step() override;
};

class eff_willing_flesh_ghost : public engine::Instance {
 public:
  static constexpr int kWaiting = 0, kAppearing = 1, kHovering = 2, kDescending = 3, kFlashing = 4,
                       kEnded = 5;
  engine::Value instance_target = engine::noone;
  double xscale = 1;
  double altitude_start = 600;
  double altitude = 600;  // this frame's height above the zombie's body centre
  engine::Value states;   // StateManager

  void on_create() override;
  void on_step() override;
  void on_draw() override;

  int state() const;
  double progress() const;
  // The ghost sprite's scale in its drawn states, and the zombie flash's alpha and scale.
  double ghost_scale() const;
  double flash_alpha() const;
  double flash_scale() const;
};

// True while some overlay holds the darkened view.
bool willing_flesh_holding();

engine::Value eff_willing_flesh_register();
engine::Value eff_willing_flesh_object();
engine::Value eff_willing_flesh_ghost_register();
engine::Value eff_willing_flesh_ghost_object();

}  // namespace skirmada
