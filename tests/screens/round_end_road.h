#pragma once
// A battle fought from the ranch of the real start-up to its round-end screen: a matchup of
// toddlers (or of the test's enemies) at the round of the test's choice, fought undrawn and its
// end drawn again on the offscreen window, the round's rewards given by the test or rolled as the
// matchup begins.

#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/meta/best_runs.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/dude.h"
#include "tests/ranch/ranch_fixture.h"

namespace skirmada::testing {

class RoundEndRoad : public RanchScreen {
 protected:
  // end_state 3 wins the battle (toddlers that fall at the first hit), 4 loses it a second in.
  // Rewards left undefined are rolled by the matchup's start; `roster` runs once the dudes are
  // made, before the matchup begins. `enemies`, when given, replaces the ten toddlers: a struct of
  // enemy type ids to counts, an empty one for a fight that fields no enemy.
  void fight(int dudes, int end_state, double round = 1,
             const engine::Value& rewards = engine::Value(),
             const std::function<void()>& roster = {},
             const engine::Value& enemies = engine::Value()) {
    using namespace engine;
    enter_ranch(round, false);
    BEST_RUN = 20;
    zuvov_clear();
    for (int i = 0; i < dudes; ++i) dude_generate("basic");
    if (roster) roster();
    Value m = Value(struct_new<Matchup>(round));
    m.set("enemies", enemies.is_undefined() ? struct_create({{"toddler", 10}}) : enemies);
    m.set("payout", 100);
    MATCHUPS = array_of({m});
    round_matchups_ = MATCHUPS;
    cash_ = real(CASH);
    if (!rewards.is_undefined()) ROUND_END_REWARDS = rewards;
    matchup_begin(m);
    if (end_state == 3) {
      for (const std::string& id : struct_get_names_list(ANIMALS)) {
        struct_get(ANIMALS, id).set("hp", 1);
      }
    }
    ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 10));
    // The fight is run undrawn, its end drawn.
    game_set_platform(nullptr);
    render_close();
    game_frames(60);
    if (end_state == 4) GAMEPLAY_STATE = Value::int64(4);  // the battle lost a second in
    ASSERT_TRUE(game_run_until(
        [] { return GAMEPLAY_STATE == Value(2) || GAMEPLAY_STATE == Value(4); }, 60 * 300));
    ASSERT_TRUE(platform_.open(1280, 720));
    game_set_platform(&platform_);
    skd_cursor_spawn();
    ASSERT_TRUE(game_run_until(
        [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 5));
    game_frames(60);  // the pop-in settles
  }
  static std::string first_named(const std::string& name) {
    for (const std::string& id : engine::struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (engine::string(engine::struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) {
        return id;
      }
    }
    return "";
  }
  engine::Value round_matchups_;
  double cash_ = 0;
};

}  // namespace skirmada::testing
