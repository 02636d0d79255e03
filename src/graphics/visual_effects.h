#pragma once
// Slow-motion pulses: dramatic moments of a battle slow the game for a short time. The battle
// controller folds its list of pulses into the game speed each frame.

#include "engine/core/value.h"

namespace skirmada {

// Adds one pulse {duration, speed, timer 0} to the `slomo_pulses` of every battle controller
// (o_gameplay) instance; nothing outside battle. A missing or undefined argument takes its
// default on its own.
void slomo_flash(const engine::Value& duration = engine::undefined,
                 const engine::Value& speed = engine::undefined);

}  // namespace skirmada
