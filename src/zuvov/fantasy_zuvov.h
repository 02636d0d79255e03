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

// The cleric's Divine Pulse, cast by his step hook with from_symbol undefined. It heals nobody
// yet: the pulse comes with the cleric's ability.
void cleric_cast_divine_pulse(const engine::Value& from_symbol = engine::undefined);

// The wizard's and the cleric's class relics: none yet.
void init_wizard_relics();
void init_cleric_relics();

}  // namespace skirmada
