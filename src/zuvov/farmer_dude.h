#pragma once
// The farmer dude class: his type (tank, "I'm Fine") and his seven class relics. Healing he
// receives from anyone but himself is handed on, half of it at most, to the most-injured other
// roster dude still standing, as direct changes of hit points; with Coffee Time the receiver is
// also healed for twice what was handed on. init_farmer_dude and init_farmer_relics are declared
// with the other class registrations (dude_class_registrations.h, class_relic_sets.h).

#include "engine/core/value.h"

namespace skirmada {

// On the farmer's fighter (self): hands on part of the heal (a HealInfo record) to the
// most-injured other roster dude with hit points, first visited among equals; nothing when no
// other roster dude is below full health.
void farmer_pass_on_healing(const engine::Value& heal_info);

}  // namespace skirmada
