#pragma once
// The ranch and battle screens' panels as far as the ranch screen places them before the panels
// come with their own screens: the right item sidebar and its sizes, the matchup list with one
// FIGHT! button per offered matchup, its right spacer, and the revive report button.

#include "engine/core/value.h"
#include "src/ranch/gameplay_right_sidebar.h"

namespace skirmada {

// "matchup_selection_frame": a row of one card per matchup of MATCHUPS, each with its payout
// and a FIGHT! button that may be used while fight_button_usable(false) holds, says why not
// (fight_button_usable(true)) when pressed refused, and begins the matchup.
engine::Value matchups_frame();
// An empty spacer the width of the sidebar's full columns.
engine::Value matchups_frame_right_padding();
// The revive report button while a dude is unconscious, else undefined.
engine::Value button_knockout_report();
// Opens "knockout_report": a popup listing the unconscious dudes' count.
void knockout_report_spawn();
// Registers the panels' texts.
void init_ranch_hud_loctext();

}  // namespace skirmada
