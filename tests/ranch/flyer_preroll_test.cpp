// The flyer offers of a flyer round, pre-rolled from the real start-up when its first matchup
// begins: 20 chained offers over six test dude types in three families, saved with the run and
// the same after a new launch continues it.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/ranch/flyers.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/progress_clear.h"
#include "src/run/round_schedule.h"
#include "src/run/run_load.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/run/run_save_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

const std::map<std::string, std::string> kFamilies = {
    {"test_knight", "warrior"}, {"test_squire", "warrior"}, {"test_wizard", "fantasy"},
    {"test_witch", "fantasy"},  {"test_ghoul", "undead"},   {"test_wraith", "undead"}};

class FlyerPreroll : public skirmada::testing::RunSaveTest {
 protected:
  void launch() override {
    RunSaveTest::launch();
    for (const auto& [id, family] : kFamilies) {
      if (struct_exists(DUDE_TYPES, id)) continue;
      struct_remove(STAT_TEMPLATES, id);
      struct_new<DudeType>(Value(id), Value(id),
                           struct_create({{"hpmax", 40}, {"tags", array_of({family})}}));
    }
    // The game's own classes stay out of the offers, so that the pool is the six types here.
    for (const Value& id : array_items(DUDE_TYPE_IDS)) {
      if (!kFamilies.count(id.str())) struct_set(dude_type_get(id), "developer", true);
    }
  }
  void TearDown() override {
    RunSaveTest::TearDown();
    STAT_TEMPLATES = struct_create();
    DUDE_TYPES = struct_create();
    gc_collect();
  }
};

TEST_F(FlyerPreroll, TwentyChainedOffersAreRolledAtTheMatchupsBeginAndSurviveAReload) {
  load_global_progress();
  load_progress();
  new_run_start("classic", 1);
  ASSERT_EQ(WEEK, Value(1));
  ASSERT_TRUE(round_has_flyer(WEEK));
  ASSERT_EQ(array_length(flyers_get_available_dude_types()), 6);
  matchups_generate_for_week(WEEK);
  matchup_begin(MATCHUPS[0]);

  const Value offers = ROUND_END_REWARDS["flyers"];
  ASSERT_TRUE(offers.is_array());
  ASSERT_EQ(array_length(offers), 20);
  EXPECT_FALSE(struct_exists(ROUND_END_REWARDS, "zuvov"));  // a flyer round draws no recruits
  std::set<std::string> previous, seen;
  for (const Value& offer : array_items(offers)) {
    ASSERT_EQ(array_length(offer), 2);  // round 1, no best run: offers of two
    const std::string a = offer[0].str(), b = offer[1].str();
    ASSERT_TRUE(kFamilies.count(a) && kFamilies.count(b)) << a << " " << b;
    EXPECT_NE(kFamilies.at(a), kFamilies.at(b));
    // Six in the pool: each offer leaves out the two of the offer before it.
    EXPECT_EQ(previous.count(a) + previous.count(b), 0u) << a << " " << b;
    previous = {a, b};
    seen.insert({a, b});
  }
  EXPECT_EQ(seen.size(), 6u);

  // The begun matchup saved the run; a new launch continuing it finds the same offers.
  const std::string rolled = json_stringify(ROUND_END_REWARDS);
  crash();
  progress_clear();
  ROUND_END_REWARDS = struct_create();
  load_global_progress();
  load_progress();
  EXPECT_EQ(json_stringify(ROUND_END_REWARDS), rolled);
  // A matchup begun again keeps them: nothing is rolled over a record that holds the round.
  random_set_seed(99);
  ASSERT_GT(array_length(MATCHUPS), 0);
  matchup_begin(MATCHUPS[0]);
  EXPECT_EQ(json_stringify(ROUND_END_REWARDS), rolled);
}

}  // namespace
