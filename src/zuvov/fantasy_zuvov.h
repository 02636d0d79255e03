#pragma once
// The fantasy family: its registrar, which registers the wizard and cleric dude types it defines
// itself and calls the paladin, bard and warlock registrations between them, and the scoreboard
// sources of the wizard's Fireball and the cleric's Divine Pulse.
//
// The registrar, init_fantasy_dude_types, is declared with the other class registrations
// (dude_class_registrations.h). It registers, in order: the text "wizard_fireball" under the
// sort key "zuvov", FIREBALL_SCOREBOARD_INFO, the wizard type, the paladin, bard and warlock
// classes, the cleric type and CLERIC_PULSE_SCOREBOARD_SOURCE. The wizard and cleric fighters
// run their ability timers in their step hooks: a random first offset in [0, interval) plus a
// tenth of a second, then one cast a frame at most, the overshoot carried into the next interval.

#include "engine/core/value.h"

namespace skirmada {

// The scoreboard source of the Fireball's damage: id "w_fireball", text key "wizard_fireball".
inline engine::Value FIREBALL_SCOREBOARD_INFO;
// The scoreboard source of the cleric's pulse heals: id "cleric_pulse", named after his ability.
inline engine::Value CLERIC_PULSE_SCOREBOARD_SOURCE;

// The cleric's Divine Pulse, on the calling cleric (self). Unboosted (from_symbol undefined or
// false) it is centred on a random one of the most injured living roster dudes (none: only the
// cleric's body flash); boosted (the Holy Symbol's revival) on the cleric, with the symbol's range
// and power boosts. It heals the injured living dudes within cleric_heal_range of the centre (all
// in range when none is injured), splitting dps_realtime x cleric_heal_percentage evenly, and
// applies the cleric relics' steps: Protective Cloak's temporary health, Incense Holder's,
// Thoughts and Prayers' and Holy Water's multipliers (their part of the healing credited to the
// relics), Divining Rod's shorter next interval and Clerical Error's stored damage.
void cleric_cast_divine_pulse(const engine::Value& from_symbol = engine::undefined);

}  // namespace skirmada
