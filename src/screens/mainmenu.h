#pragma once
// The main menu's services that the run lifecycle calls. The menu's screens come with the main
// menu; until then each call is counted, so that the callers' ways can be followed.

#include "engine/core/value.h"

namespace skirmada {

// True once the player has answered the follow prompt; kept in the profile.
inline engine::Value FOLLOW_BEG_DISMISSED = false;
// How often the new-run modal has been asked for.
inline engine::Value NEW_RUN_MODAL_SPAWNS = 0;

// Opens the new-run modal, the classic mode preselected.
void new_run_modal_spawn();

}  // namespace skirmada
