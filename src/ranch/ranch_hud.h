#pragma once
// The ranch screen's panels: the right item sidebar, the matchup list and the Revive Report, each
// in a unit of its own, included here for the callers of this one.

#include "engine/core/value.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ranch/knockout_report.h"
#include "src/ranch/matchup_frame.h"
