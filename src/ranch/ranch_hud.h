#pragma once
// The ranch screen's panels as far as the ranch screen places them before the panels come with
// their own screens: the revive report button and its popup. The right item sidebar and the
// matchup list have units of their own, included here for the callers of this one.

#include "engine/core/value.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ranch/matchup_frame.h"

namespace skirmada {

// The revive report button while a dude is unconscious, else undefined.
engine::Value button_knockout_report();
// Opens "knockout_report": a popup listing the unconscious dudes' count.
void knockout_report_spawn();
// Registers the panels' texts.
void init_ranch_hud_loctext();

}  // namespace skirmada
