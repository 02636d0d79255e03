#pragma once
// Slow-motion pulses: short bursts of slow motion that the battle controller folds into the
// frame's speed (the slowest live pulse wins, so pulses never stack), and the older self-expiring
// flash marker. The battle's other visual effects are declared by their own units, included here
// for the battle code that calls them.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/combat/effects/eff_particle_bursts.h"
#include "src/combat/effects/eff_smoke.h"
#include "src/graphics/eff_create_blood_splatter.h"
#include "src/graphics/eff_popuptext.h"

namespace skirmada {

// The UI-clock time (TRELLANEFRAMES total_seconds) of the last pulse of a dude's knock-out.
inline engine::Value DEATH_PULSE_TIMESTAMP = 0;

// One pulse: while it lives the battle runs at `speed` (1 or more changes nothing); it lives
// `duration` seconds of the UI clock (times the battle speed), counted in `timer`.
class SlomoPulse : public engine::Struct {
 public:
  engine::Value duration, speed, timer = 0;
  static const engine::StructType& type_info();
  SlomoPulse() : Struct(type_info()) {}
  SlomoPulse(const engine::Value& duration_in, const engine::Value& speed_in) : SlomoPulse() {
    duration = duration_in;
    speed = speed_in;
    timer = 0;
  }
};

// Adds one pulse of the duration (0.25) and speed (0.25) to the `slomo_pulses` of every battle
// controller (o_gameplay) instance; nothing outside battle. An undefined argument takes its
// default, each on its own.
void slomo_flash(const engine::Value& duration = engine::undefined,
                 const engine::Value& speed = engine::undefined);

// A marker instance that lives `timer` seconds of real frame time and then removes itself.
class o_slomo_flash : public engine::Instance {
 public:
  engine::Value timer = 0.25, maxtime = 0.25, speed_set = 0.15;
  void on_create() override;
  void on_step() override;
};
engine::Value o_slomo_flash_register();
engine::Value o_slomo_flash_object();

// A flash marker living timer seconds with speed_set 0, or the given speed_set. A flash with no
// number for its timer is refused.
void spawn_slomo_flash(const engine::Value& timer);
void spawn_slomo_flash(const engine::Value& timer, const engine::Value& speed_set);

}  // namespace skirmada
