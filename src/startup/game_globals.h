#pragma once
// The game's global state that the start-up declares, with the defaults it gives them: the run's
// cash and round, the play clocks, the versions, the developer switch, the game speed, the UI
// constants and the two attack scoreboard sources. The start-up (o_init) sets every one of them
// again, in its fixed order; the run, the battle and the screens change them afterwards.

#include "engine/core/value.h"

namespace skirmada {

// Run and program state.
inline engine::Value CASH = 0;
inline engine::Value WEEK = 1;  // the current round of the run
inline engine::Value MINUTES_PLAYED = 0;
inline engine::Value IDLE_TIMER = 0;      // seconds since the last UI cursor press
inline engine::Value PREVIOUS_ROOM = -1;  // the room left last; the start-up room at start-up
inline engine::Value BUILD_VERSION = "";
inline engine::Value PRIOR_VERSION_PLAYED = "";  // the version that last wrote the progress
inline engine::Value DEVELOPER_MODE = false;
inline engine::Value STEAM_INITIALIZATION_CHECKED = false;
inline engine::Value DISPLAY_FREQUENCY = 60;  // the game speed chosen at start

// Drawing and UI constants.
inline engine::Value FONT_REGULAR_BASE_SCALE = 1;
inline engine::Value FONT_HEADER_BASE_SCALE = 1;
inline engine::Value COLOR_OVERLAY_DEPTH = -1000000;
inline engine::Value UI_CORNERS = 30;
inline engine::Value UI_GOLD_BORDER_WIDTH = 5;
inline engine::Value UI_INTERIOR_CORNERS = 25;
inline engine::Value GUI_WIDTH_MAX = 4680;
inline engine::Value DARK_UI_MODE = false;

// The scoreboard sources of attack damage and cleave damage (ScoreboardSourceInfo records).
inline engine::Value ATTACK_DAMAGE_SCOREBOARD_SOURCE;
inline engine::Value CLEAVE_DAMAGE_SCOREBOARD_SOURCE;

}  // namespace skirmada
