#pragma once
// The ranch screen "ranch_ui" that the player sees between rounds, its visitor scheduling and
// the run flag of the round's visitor.

#include "engine/core/value.h"

namespace skirmada {

// True while the round's visitor popup is open or still to be opened by the ranch screen; saved
// with the run under "ranch_popup_showing". A run starts with it true.
inline engine::Value RANCH_POPUP_SHOWING = true;
// The width of the ranch's left sidebar: a quarter of RESOLUTION_SAFE_WIDTH.
inline engine::Value RANCH_ROSTER_WIDTH = 960;

// Puts the run into its ranch state (sidebar sizes, roster width, consumable cooldown, no arena
// modifier, boss fights, summons gone, roster healed and re-rated, the round's matchups when
// none are pending, knock-outs at no hit points and at most 3 rounds), builds the screen and
// offers the dude-juice tutorial. Its creation opens the round's visitor 0.5 s later while
// RANCH_POPUP_SHOWING is true.
void ranch_ui_spawn();
// Destroys "ranch_ui" with everything in it and the frames tagged "jobs_ad_popup".
void ranch_ui_despawn();
// "{conscious}/{total} Dude" for a roster of one, else "... Zarav".
engine::Value ranch_dude_count_text();

}  // namespace skirmada
