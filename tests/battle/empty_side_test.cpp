// A battle whose side is empty from the start is decided as soon as combat runs, by the same rule
// as a fall decides it; and every boss fight of the table fields the enemies it names, each of
// them a registered type. From the real start-up, headless.

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/battle/bosses.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr double kFixedUnixTime = 1740830400;

class EmptySide : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return kFixedUnixTime; });
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    random_set_seed(5);
    WEEK = 3;
    zuvov_clear();
    MATCHUPS = array_create(0);
    PRIOR_MATCHUPS = array_create(0);
    CURRENT_MATCHUP = Value();
    ROUND_END_REWARDS = struct_create();
    ROUND_END_SCREEN = Value();
  }
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

struct EmptyCase {
  const char* name;
  int dudes;
  std::vector<std::pair<const char*, double>> enemies;
  double pause_state;  // 2 victory pause, 4 loss pause
  const char* screen;
};

// The matchup is begun as a round's offer is; the frames spent in combat are counted.
TEST_F(EmptySide, IsDecidedTheFirstFrameOfCombat) {
  const EmptyCase cases[] = {
      {"no enemy listed", 1, {}, 2, "victory"},
      {"only unknown types", 2, {{"no_such_beast", 6}}, 2, "victory"},
      {"no dude on the roster", 0, {{"toddler", 4}}, 4, "loss"},
      {"neither side", 0, {}, 4, "loss"},
  };
  bool first = true;
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    for (int i = 0; i < c.dudes; ++i) dude_generate("basic");
    Value enemies = struct_create();
    for (const auto& [type, n] : c.enemies) struct_set(enemies, type, n);
    const Value m = struct_create({{"enemies", enemies},
                                   {"arena_modifiers", array_create(0)},
                                   {"payout", 0},
                                   {"week", WEEK}});
    matchup_begin(m);
    game_frames(1);
    ASSERT_EQ(room(), room_battle());
    int combat_frames = 0, frames = 0;
    Value first_after_combat;
    while (frames < 60 * 30 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
      game_frames(1);
      ++frames;
      if (GAMEPLAY_STATE == Value(1)) ++combat_frames;
      if (first_after_combat.is_undefined() && GAMEPLAY_STATE > Value(1)) {
        first_after_combat = GAMEPLAY_STATE;
      }
    }
    EXPECT_EQ(combat_frames, 0);
    EXPECT_EQ(first_after_combat, Value(c.pause_state));
    EXPECT_EQ(GAMEPLAY_STATE, Value(c.pause_state + 1));
    EXPECT_EQ(ROUND_END_SCREEN, Value(c.screen));
    room_goto(room_user_transition());
    game_frames(1);
  }
}

// A battle that stood in combat with both sides present still ends only by a fall: one dude
// against ten toddlers stays in combat for more than the first frame.
TEST_F(EmptySide, BothSidesPresentStayInCombat) {
  dude_generate("basic");
  const Value m = struct_create({{"enemies", struct_create({{"toddler", 10}})},
                                 {"arena_modifiers", array_create(0)},
                                 {"payout", 0},
                                 {"week", WEEK}});
  matchup_begin(m);
  game_frames(1);
  int combat_frames = 0;
  for (int f = 0; f < 60 * 3; ++f) {
    game_frames(1);
    if (GAMEPLAY_STATE == Value(1)) ++combat_frames;
  }
  EXPECT_GT(combat_frames, 30);
  room_goto(room_user_transition());
  game_frames(1);
}

// Every fight of the boss table, on every tier it is offered on, fields each of its enemy types
// at least once, and every type it names is registered (a type that is not would be listed; a
// fight whose types were all unknown would be decided at once by the test above).
TEST_F(EmptySide, EveryBossFightFieldsItsRegisteredEnemies) {
  ASSERT_EQ(array_length(BOSS_FIGHT_IDS), 70);
  std::set<std::string> unknown;
  int fielded = 0;
  for (int i = 0; i < array_length(BOSS_FIGHT_IDS); ++i) {
    const Value id = BOSS_FIGHT_IDS[i];
    SCOPED_TRACE(id.str());
    const Value info = boss_fight_get(id);
    ASSERT_TRUE(info.is_struct_value());
    const Value base = info["enemies_base"];
    const Value enemies = info["enemies"];
    int known = 0;
    for (int k = 0; k + 1 < array_length(base); k += 2) {
      const Value type = base[k];
      if (!animal_type_get(type).is_struct_value()) {
        unknown.insert(type.str());
        EXPECT_FALSE(struct_exists(enemies, type.str()));
        continue;
      }
      ++known;
      EXPECT_GE(struct_get(enemies, type.str()), Value(1)) << type.str();
    }
    EXPECT_EQ(struct_names_count(enemies), known);
    if (known > 0) ++fielded;
  }
  // Each tier's boss rounds offer the chosen fight's enemies as the round's one matchup.
  for (int tier = 1; tier <= 3; ++tier) {
    SCOPED_TRACE(tier);
    TIER = tier;
    BOSS_FIGHTS_FOR_ROUNDS = struct_create();
    boss_fights_refresh();
    const auto rounds = struct_get_names_list(BOSS_FIGHTS_FOR_ROUNDS);
    EXPECT_GE(rounds.size(), 5u);
    for (const std::string& r : rounds) {
      const Value fight = struct_get(BOSS_FIGHTS_FOR_ROUNDS, r);
      const Value info = boss_fight_get(fight["id"]);
      ASSERT_TRUE(info.is_struct_value()) << r;
      EXPECT_TRUE(array_contains(info["tiers"], tier)) << r;
      WEEK = std::stod(r);
      matchups_generate_for_week(WEEK);
      ASSERT_EQ(array_length(MATCHUPS), 1) << r;
      EXPECT_EQ(MATCHUPS[0]["type"], Value("boss")) << r;
      EXPECT_EQ(struct_names_count(MATCHUPS[0]["enemies"]), struct_names_count(info["enemies"]))
          << r;
    }
  }
  std::string listed;
  for (const std::string& t : unknown) listed += t + " ";
  std::cout << fielded << " of 70 boss fights field enemies; unregistered types: " << listed
            << "\n";
  // With every enemy type registered, every fight fields enemies.
  EXPECT_TRUE(unknown.empty()) << listed;
  EXPECT_EQ(fielded, 70);
}

}  // namespace
