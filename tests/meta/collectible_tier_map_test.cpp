// The record map of the selected tier follows the tier wherever the tier changes, from the real
// start-up: a sandbox battle set in another tier, the developer's round jump into another tier,
// and a profile loaded while another tier than the first is chosen and no run follows. The best
// round and the rounds played are read and written where the stars are.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_bulk.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/global_save.h"
#include "src/run/jump_to_round.h"
#include "src/run/save_files.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/custom_matchup.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class CollectibleTierMap : public ::testing::Test {
 protected:
  void SetUp() override {
    round_one_launch(11);
    go("rm_settings");
    collectibles_reset_all();
    collectible_changes_reset();
    tier_set(1);
  }
  void TearDown() override {
    CUSTOM_MATCHUP_MODE = false;
    WEEK = 1;
    tier_set(1);
    date_set_clock({});
    engine_reset();
  }
  static void go(const char* name) {
    const Value target = room_get_index(name);
    room_goto(target);
    ASSERT_TRUE(game_run_until([target] { return room() == target; }, 5)) << name;
    game_frames(1);
  }
  // The record of the id in the tier's map, or undefined.
  static Value in_tier(const char* id, double tier) {
    return struct_get(COLLECTIBLES_BY_TIER.at(static_cast<int64_t>(tier)), id);
  }
  static double best_in_tier(const char* id, double tier) {
    const Value r = in_tier(id, tier);
    return r.is_struct_value() ? real(r["best_round"]) : -1;
  }
  static bool is_selected_tiers_map() {
    return COLLECTIBLES.same(COLLECTIBLES_BY_TIER.at(TIER.integer()));
  }
};

TEST_F(CollectibleTierMap, ASandboxBattleSetInTierThreeWritesTierThreesRecords) {
  const Value record(struct_new<CustomMatchup>());
  record.set("tier", 3);
  record.set("estimated_round", 115);
  record.set("cash", 0);
  struct_set(record["zuvov"], "wizard", 20);
  struct_set(record["enemies"], "test_pup", 2);
  array_push(record["relic_order"], Value("bonfire"));
  array_push(record["roster_order"], Value("wizard"));
  CUSTOM_MATCHUP = record;
  ASSERT_TRUE(custom_matchup_fightable());
  custom_matchup_begin();
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 5));
  EXPECT_EQ(TIER, Value(3));
  EXPECT_TRUE(is_selected_tiers_map());
  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 120));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  game_frames(2);
  // The round won is tier 3's: no tier-1 round goes past 105.
  EXPECT_EQ(best_in_tier("bonfire", 3), 115);
  EXPECT_LT(best_in_tier("bonfire", 1), 115);
  EXPECT_EQ(collectible_get_best_round("bonfire"), Value(115));
}

TEST_F(CollectibleTierMap, ARoundJumpIntoTierThreeCountsTheRoundsInTierThree) {
  jump_to_round(80, 3);
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
  game_frames(2);
  EXPECT_EQ(TIER, Value(3));
  EXPECT_TRUE(is_selected_tiers_map());
  EXPECT_EQ(best_in_tier("r_coupon", 3), 79);
  EXPECT_LT(best_in_tier("r_coupon", 1), 79);
  EXPECT_EQ(collectible_get_best_round("r_coupon"), Value(79));
}

TEST_F(CollectibleTierMap, AProfileLoadedWithTierTwoChosenAndNoRunReadsTierTwo) {
  const Value profile = json_parse(
      "{\"collectibles_by_tier\":[{},"
      "{\"bonfire\":{\"id\":\"bonfire\",\"silver_star\":false,\"gold_star\":false,"
      "\"best_round\":12,\"rounds_played\":3}},"
      "{\"bonfire\":{\"id\":\"bonfire\",\"silver_star\":true,\"gold_star\":false,"
      "\"best_round\":70,\"rounds_played\":40}},{}]}");
  tier_set(2);
  ASSERT_TRUE(skd_save(global_save_file_location(), json_stringify(profile)));
  // The user transition loads the profile, then the run save, of which there is none.
  room_goto(room_get_index("rm_user_transition"));
  game_frames(1);
  ASSERT_TRUE(user_transition_done_in_room());
  ASSERT_TRUE(in_tier("bonfire", 2).is_struct_value());
  EXPECT_EQ(TIER, Value(2));
  EXPECT_TRUE(is_selected_tiers_map());
  EXPECT_TRUE(collectible_has_silver_star("bonfire"));
  EXPECT_EQ(collectible_get_best_round("bonfire"), Value(70));
  EXPECT_EQ(collectible_get_rounds_played("bonfire"), Value(40));
}

}  // namespace
