#pragma once
// The Promoter's run state, as far as the battles read and reset it until the visitor exists:
// whether its underground match is being fought, its matchup, its visit state, the dude states
// it keeps to put back afterwards and the relics it offers; and its popup.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// True while the current battle is the Promoter's underground match.
inline engine::Value PROMOTER_FIGHTING = false;
inline engine::Value PROMOTER_MATCHUP;  // the Promoter's own Matchup, or undefined
inline engine::Value PROMOTER_STATE = 0;
inline engine::Value PROMOTER_PRIOR_DUDE_STATES = engine::struct_create();
inline engine::Value PROMOTER_RELICS = engine::array_create(0);

// Clears what a visit left: the kept dude states (when any), the fight flag, the matchup, the
// state and the relics.
void promoter_reset();

// Opens "promoter_ui".
void promoter_spawn();

}  // namespace skirmada
