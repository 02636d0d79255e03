// Clearing the run and starting a new one: every run global at its start value, containers
// replaced (the food options emptied in place), the tier and mode kept by a clear, and each
// mode's roster posted once.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/bosses.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/returning_visitors.h"
#include "src/run/game_modes.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/progress_clear.h"
#include "src/run/rematch_mode.h"
#include "src/run/run_stats.h"
#include "src/run/tiers.h"
#include "src/screens/act_transition.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/run/run_save_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Spoils the run globals, calls progress_clear or new_run_start, and reads the globals back. One
// test clears a late run, one adds the dice switch, and two start runs and compare the roster and
// flyer lists. The globals outlive a single test, so the fixture registers the dude types test_a
// and test_b at launch and empties both registries on teardown. Values a test relies on are set
// after the latest launch or crash(), because a start-up loads part of this state from the saves.
class NewRun : public skirmada::testing::RunSaveTest {
 protected:
  // The base launch runs first and the two types are added to what it leaves. A type already in
  // DUDE_TYPES is skipped, so a second launch within one test does not build it twice.
  void launch() override {
    RunSaveTest::launch();
    for (const char* id : {"test_a", "test_b"}) {
      if (!struct_exists(DUDE_TYPES, id)) {
        // The type is missing here, but a stat template may still stand under its id; it goes
        // before the type is built anew.
        struct_remove(STAT_TEMPLATES, id);
        struct_new<DudeType>(Value(id), Value(id), struct_create());
      }
    }
  }
  void TearDown() override {
    RunSaveTest::TearDown();
    // A switch left raised would add dice to the clears of later tests. With both registries
    // empty, the next launch builds the two types afresh.
    START_WITH_DICE = false;
    STAT_TEMPLATES = struct_create();
    DUDE_TYPES = struct_create();
    gc_collect();
  }
};

TEST_F(NewRun, AClearPutsEveryRunGlobalBackAndKeepsTierAndMode) {
  tier_set(3);
  GAME_MODE = "rematch";
  NEW_RUN_INFO = struct_create({{"tier", 2}});
  WEEK = 40;
  CASH = 9;
  DUDE_JUICE_USED_THIS_RUN = CONSUMABLES_USED_IN_BOSS_FIGHT = FREE_DUDE_JUICE_ACQUIRED = true;
  CURRENT_RUN_ID = "OLD00";
  dude_generate("test_a");
  relic_acquire("caboose");
  SMUGGLER_FAMILY = "fam";
  PROMOTER_STATE = 3;
  PROMOTER_MATCHUP = Value(struct_new<Matchup>(Value(3)));
  RANCH_POPUP_SHOWING = false;
  FOOD_DUDE_OPTION_SELECTED = 2;
  // Handles to the old containers are taken before the clear, so that emptying in place can be
  // told from replacing afterwards.
  const Value options = FOOD_DUDE_OPTIONS;
  array_push(options, struct_create({{"type", "food_x"}}));
  const Value held_flyers = array_of({"test_a"});
  FLYERS_POSTED = held_flyers;
  const Value held_stats = struct_create({{"reroll_spending", 5}});
  RUN_STATS = held_stats;
  const Value held_bosses = BOSS_FIGHTS_FOR_ROUNDS;
  struct_set(held_bosses, "20", 1);
  array_push(ITEM_ACQUISITION_ORDER, struct_create({{"id", "caboose"}}));
  TRINKETS_EQUIPPED = struct_create({{"trinket_test", "test_a"}});

  progress_clear();

  // These three values pass through a clear untouched. Starting a run with a mode is what sets the
  // first two, and a start also drops NEW_RUN_INFO.
  EXPECT_EQ(TIER, Value(3));
  EXPECT_EQ(GAME_MODE, Value("rematch"));
  EXPECT_TRUE(NEW_RUN_INFO.is_struct_value());
  EXPECT_EQ(WEEK, Value(1));
  EXPECT_EQ(CASH, Value(100));  // the payout base, nothing unlocked
  EXPECT_EQ(string(CURRENT_RUN_ID).size(), 5u);
  // "OLD00" has five characters too, so the length alone would also pass for an id that was never
  // renewed.
  EXPECT_NE(CURRENT_RUN_ID, Value("OLD00"));
  for (const Value* flag : {&DUDE_JUICE_USED_THIS_RUN, &CONSUMABLES_USED_IN_BOSS_FIGHT,
                            &FREE_DUDE_JUICE_ACQUIRED, &PROMOTER_FIGHTING, &FOOD_CONSUMED}) {
    EXPECT_EQ(*flag, Value(false));
  }
  // Unlike the flags in the loop, this one starts raised, which is why the set-up lowered it.
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(true));
  EXPECT_TRUE(SMUGGLER_FAMILY.is_undefined());
  EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());
  EXPECT_EQ(PROMOTER_STATE, Value(0));
  EXPECT_EQ(FOOD_DUDE_OPTION_SELECTED, Value(-1));
  EXPECT_EQ(struct_names_count(ZUVOV), 0);
  EXPECT_EQ(array_length(ROSTER_ORDER), 0);
  EXPECT_EQ(json_stringify(RELICS_OWNED), "{}");
  EXPECT_EQ(json_stringify(TRINKETS_EQUIPPED), "{}");
  EXPECT_EQ(array_length(ITEM_ACQUISITION_ORDER), 0);
  EXPECT_EQ(json_stringify(COLLECTIBLE_CHANGES_BY_TIER), "[{},{},{},{}]");
  // The food options are emptied in place; every other container is a new one, and whoever
  // held the old one keeps its contents.
  EXPECT_EQ(FOOD_DUDE_OPTIONS, options);
  EXPECT_EQ(array_length(options), 0);
  EXPECT_NE(FLYERS_POSTED, held_flyers);
  EXPECT_EQ(array_length(held_flyers), 1);
  EXPECT_NE(RUN_STATS, held_stats);
  EXPECT_EQ(held_stats["reroll_spending"], Value(5));
  EXPECT_NE(BOSS_FIGHTS_FOR_ROUNDS, held_bosses);
}

// Two dice before the clear and five after it: neither 2 nor 2 + 5 = 7, so the owned consumables
// are dropped first and the dice given into the new record.
TEST_F(NewRun, TheDevelopersDiceComeAfterEveryClear) {
  START_WITH_DICE = true;
  CONSUMABLES_OWNED = struct_create({{"cons_pocket_dice", 2}});
  progress_clear();
  EXPECT_EQ(json_stringify(CONSUMABLES_OWNED), "{\"cons_pocket_dice\":5}");
}

TEST_F(NewRun, ANewRunHasOneRegularDudeAndItsModesFlyers) {
  struct Case {
    const char* mode;
    const char* roster_order;
    const char* flyers;
  };
  // Both source lists are filled for each case, so classic and speedrun also show that they ignore
  // them. In a rematch the flyers keep the list as it is, repeats included, while the roster
  // starts with "basic" and takes each type once: test_b, basic, test_a, test_b gives basic,
  // test_b, test_a.
  const Case cases[] = {
      {nullptr, "[\"basic\"]", "[]"},
      {"classic", "[\"basic\"]", "[]"},
      {"rematch", "[\"basic\",\"test_b\",\"test_a\"]",
       "[\"test_b\",\"basic\",\"test_a\",\"test_b\"]"},
      {"custom", "[\"basic\",\"test_a\"]", "[\"test_a\"]"},
      {"speedrun", "[\"basic\"]", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode ? c.mode : "no mode");
    // A restart separates the cases. The lists are set after it, since the start-up loads the
    // rematch roster from the global save.
    crash();
    REMATCH_DUDE_TYPES = array_of({"test_b", "basic", "test_a", "test_b"});
    ENSEMBLE_FLYERS_TO_POST = array_of({"test_a"});
    NEW_RUN_INFO = struct_create({{"tier", 2}});
    const double ids_before = struct_names_count(ZUVOV);
    const bool files_before = any_file();  // an earlier case's ranch saved its run
    if (c.mode) {
      new_run_start(c.mode, 2);
    } else {
      new_run_start();
    }
    EXPECT_EQ(GAME_MODE, Value(c.mode ? c.mode : "classic"));
    // The call without arguments ends on tier 1 although NEW_RUN_INFO asks for 2, so the pending
    // info is dropped and not read.
    EXPECT_EQ(TIER, Value(c.mode ? 2 : 1));
    EXPECT_EQ(struct_names_count(ZUVOV), 1) << ids_before;
    EXPECT_EQ(json_stringify(ROSTER_ORDER), c.roster_order);
    EXPECT_EQ(json_stringify(FLYERS_POSTED), c.flyers);
    EXPECT_TRUE(NEW_RUN_INFO.is_undefined());
    EXPECT_EQ(json_stringify(ACT_TRANSITIONS_SPAWNED), "[0]");
    EXPECT_EQ(any_file(), files_before);  // the new run saves nothing; the ranch saves on entering
    // The file check has to stay above this line, because the ranch is entered by the end of this
    // frame.
    game_frames(1);
    EXPECT_EQ(room(), room_ranch());
  }
}

TEST_F(NewRun, TheEnsemblesThreeListsAreIndependent) {
  ENSEMBLE_FLYERS_TO_POST = array_of({"test_a"});
  new_run_start("custom", 1);
  // One push into each of two lists, then a look at the three: if any two shared an array, a push
  // would show up in both.
  array_push(FLYERS_POSTED, "test_b");
  array_push(ENSEMBLE_FLYERS_POSTED, "basic");
  EXPECT_EQ(json_stringify(ENSEMBLE_FLYERS_TO_POST), "[\"test_a\"]");
  EXPECT_EQ(json_stringify(FLYERS_POSTED), "[\"test_a\",\"test_b\"]");
  EXPECT_EQ(json_stringify(ENSEMBLE_FLYERS_POSTED), "[\"test_a\",\"basic\"]");
}

}  // namespace
