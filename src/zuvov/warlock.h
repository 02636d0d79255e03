#pragma once
// The warlock dude class: his type (tank, "Pact"), the Pact's two scoreboard sources and his
// battle hooks. Of every hit that reaches him, pact_percentage goes into his Pact, a store of
// damage paid out onto him in ticks over pact_duration; each direct hit he lands may Expel a
// share of the store onto his target, taunting it. Expelled totals earn Uncanny Ledger stacks,
// and each expulsion may let the Dark Wand strike a random enemy.
//
// warlock_dude_change_pact and evil_quill_intercept_damage, through which the damage pipeline
// and the relics change a store, are declared with the pipeline's interceptors
// (damage_interceptors.h); the Pact's ticks source, PACT_SCOREBOARD_SOURCE, with its sources
// (content_scoreboard_sources.h).

#include "engine/core/value.h"

namespace skirmada {

// The scoreboard source of expelled damage: id "pact" like the ticks' source, text key
// "pact_expulsion".
inline engine::Value PACT_EXPULSION_SCOREBOARD_SOURCE;

// Registers the warlock dude type, the "pact_expulsion" text and the Pact's two sources; called
// by the fantasy family's registrar after the bard.
void init_warlock_dude();
// Registers the warlock's seven class relics and the Void Amethyst's roster text, after the
// bard's relics (src/items/relics/warlock_relics.cpp).
void init_warlock_relics();

}  // namespace skirmada
