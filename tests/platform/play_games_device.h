#pragma once
// What the platforms' own achievements views are sent, for the tests of the buttons that open
// them: a Google Play device whose Play Games user is signed in or not (the Google controller
// holds the sign-in), and the calls that each platform's view is expected to make.

#include <optional>
#include <string>
#include <vector>

#include "engine/world/instance.h"
#include "src/platform/google_play_layer.h"
#include "src/platform/o_google_controller.h"

namespace skirmada::testing {

// Stands in the Play Games layer, with a Play Games user signed in when asked.
inline void play_games_device(bool signed_in) {
  google_play_layer_stand_in(GooglePlayStandIn{});
  engine::instance_destroy(o_google_controller_object());
  if (signed_in) {
    const engine::Value g = engine::instance_create_depth(0, 0, 0, o_google_controller_object());
    engine::instance_get<o_google_controller>(g)->gpgs_signed_in = true;
    google_play_layer_stand_in_get()->calls.clear();
  }
}

inline void play_games_device_close() {
  engine::instance_destroy(o_google_controller_object());
  google_play_layer_stand_in(std::nullopt);
}

// One platform (a developer platform test mode) and what opening its achievements view sends:
// to the stores' achievement services (StoreAchievementsStandIn::sent) and to Play Games.
struct AchievementsViewCase {
  double mode;
  bool play_games_signed_in;
  std::vector<std::string> sent, google_calls;
};

// Off (this desktop), Linux, iOS, Android signed in and out, Switch, Xbox.
inline const std::vector<AchievementsViewCase>& achievements_view_cases() {
  static const std::vector<AchievementsViewCase> cases = {{0, false, {"overlay 5"}, {}},
                                                          {3, false, {"overlay 5"}, {}},
                                                          {5, false, {"view 1"}, {}},
                                                          {4, true, {}, {"gpgs_show_achievements"}},
                                                          {4, false, {"sign in"}, {}},
                                                          {6, false, {}, {}},
                                                          {7, false, {}, {}}};
  return cases;
}

}  // namespace skirmada::testing
