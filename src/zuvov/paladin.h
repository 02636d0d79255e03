#pragma once
// The paladin dude class: his type (control, "#Blessed"), the Blessing's scoreboard source and
// his battle hooks. When the fight begins each paladin Blesses num_bless_targets other roster
// dudes (regular dudes first, then other paladins, then summons); a blessed dude takes
// bless_damage_reduction less of every hit and passes bless_damage_transfer of the rest to his
// paladin (bless_intercept_damage, declared with the damage pipeline's interceptors), who
// collects it in bless_damage and takes it on himself every tenth of a second under the
// Blessing's source.
//
// The Blessing's source, BLESS_SCOREBOARD_SOURCE (id "bless", text "paladin_blessing"), is kept
// with the damage pipeline's sources (content_scoreboard_sources.h) and made here.

#include "engine/core/value.h"

namespace skirmada {

// Registers the "paladin_blessing" text, BLESS_SCOREBOARD_SOURCE and the paladin dude type;
// called by the fantasy family's registrar after the wizard.
void init_paladin_dude();
// Registers the paladin's seven class relics and the Golden Shield's roster text, after the
// wizard's relics (src/items/relics/paladin_relics.cpp).
void init_paladin_relics();
// On the casting paladin's fighter (self): Blesses count (1 when undefined, truncated) fighters
// of the roster-dude object, a random one each time from the first non-empty tier of regular
// dudes, paladins and summons that are alive, not himself and not yet blessed; when every tier
// is spent the last chosen fighter is blessed again.
void paladin_cast_bless(const engine::Value& count = engine::undefined);

}  // namespace skirmada
