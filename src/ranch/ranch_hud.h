#pragma once
// The ranch and battle screens' panels as far as the ranch screen places them before the panels
// come with their own screens: the right item sidebar and its sizes, the matchup list with one
// FIGHT! button per offered matchup, its right spacer, and the revive report button.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value GAMEPLAY_SIDEBAR_ICON_SIZE = 110;
inline engine::Value GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN = 16;
inline engine::Value GAMEPLAY_SIDEBAR_GAP = 10;
inline engine::Value GAMEPLAY_SIDEBAR_OPEN = true;
inline engine::Value NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON = 10;

// The sidebar sizes and the top bar's height at their start values.
void gameplay_sidebar_refresh_sizes();
// GAMEPLAY_SIDEBAR_OPEN true while fewer relics than NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON are
// owned; otherwise unchanged.
void gameplay_sidebar_refresh_open();
// "gameplay_right_sidebar": a column of the owned relics' icons.
engine::Value gameplay_right_sidebar_frame();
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
