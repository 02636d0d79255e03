#pragma once
// The Game Center extension on a system without it: the local player is never authenticated,
// no view ever shows (so its "GameCenter_PresentView_DidFinish" event never comes) and
// achievements are neither reported nor reset. Every call answers 0.

#include "engine/core/value.h"

namespace engine {

double game_center_local_player_is_authenticated();
double game_center_local_player_authenticate();
double game_center_present_view();
// The achievements view (the game passes 1).
double game_center_show_achievements(double view);
double game_center_report_achievement(StrArg achievement, double percent, bool show_banner);
double game_center_reset_achievements();

}  // namespace engine
