#pragma once
// The marker that floats above a fighter carrying the agent's Asset: 50 scaled pixels above the
// top of the body, in front of the fighter, sized to 0.8 of the body's radius on screen and
// springing in from half size over its first 0.4 seconds. The buff system creates it and
// destroys it when the buff ends; it destroys itself once its fighter is gone.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Red 117, green 174, blue 165.
inline constexpr double VIP_ESCORT_COLOR = 10858101;

class eff_vip_escort : public engine::Instance {
 public:
  engine::Value instance_target = engine::noone;
  engine::Value buff_id;
  double z = 0;
  double base_radius = 75;
  double timer = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;

  // The drawn scale for the fighter's current radius and drawing scale at the current timer.
  double size() const;
};

engine::Value eff_vip_escort_register();
engine::Value eff_vip_escort_object();

}  // namespace skirmada
