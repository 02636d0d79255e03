// The first act of a classic tier-1 run from the real start-up, headless: the schedule's answers
// and the act of rounds 1 to 20 against the fixed table, each round's pre-rolled rewards by
// kind of round, the act won into round 21, and the same log, rewards and cash for the same seed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/world/game.h"
#include "src/battle/animal_type.h"
#include "tests/run/first_act.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::first_act_play;
using skirmada::testing::FirstAct;

namespace {

class FirstActRun : public ::testing::Test {
 protected:
  void TearDown() override { engine_reset(); }
};

const std::vector<std::string> kSchedule = {
    "round 1 act 0 flyer 1 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 2 act 0 flyer 0 relic 1 shop 0 boss 0 trinket 0 visitors none",
    "round 3 act 0 flyer 1 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 4 act 0 flyer 0 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 5 act 0 flyer 0 relic 0 shop 1 boss 0 trinket 0 visitors merchant",
    "round 6 act 0 flyer 1 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 7 act 0 flyer 0 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 8 act 0 flyer 0 relic 1 shop 0 boss 0 trinket 0 visitors none",
    "round 9 act 0 flyer 1 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 10 act 0 flyer 0 relic 0 shop 1 boss 0 trinket 0 visitors merchant",
    "round 11 act 0 flyer 0 relic 1 shop 0 boss 0 trinket 0 visitors none",
    "round 12 act 0 flyer 0 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 13 act 0 flyer 0 relic 1 shop 0 boss 0 trinket 0 visitors none",
    "round 14 act 0 flyer 0 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 15 act 0 flyer 0 relic 0 shop 1 boss 0 trinket 0 visitors merchant",
    "round 16 act 0 flyer 0 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 17 act 0 flyer 1 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 18 act 0 flyer 0 relic 1 shop 0 boss 0 trinket 0 visitors none",
    "round 19 act 0 flyer 0 relic 0 shop 0 boss 0 trinket 0 visitors none",
    "round 20 act 0 flyer 0 relic 1 shop 1 boss 1 trinket 1 visitors merchant",
};

TEST_F(FirstActRun, TwentyRoundsByTheScheduleIntoTheSecondAct) {
  const FirstAct act = first_act_play(3, 30);
  ASSERT_EQ(act.lost_round, 0) << "lost round " << act.lost_round;
  EXPECT_EQ(act.schedule, kSchedule);
  EXPECT_EQ(act.final_week, 21);
  EXPECT_EQ(act.final_act, 1);
  ASSERT_EQ(act.rewards.size(), 20u);
  for (size_t i = 0; i < act.rewards.size(); ++i) {
    const double round = static_cast<double>(i + 1);
    SCOPED_TRACE(round);
    const Value r = json_parse(act.rewards[i]);
    EXPECT_TRUE(struct_exists(r, "regular_dude"));
    EXPECT_TRUE(struct_exists(r, "consumables"));
    const bool flyer = round_has_flyer(round);
    EXPECT_EQ(struct_exists(r, "flyers"), flyer);
    EXPECT_EQ(struct_exists(r, "zuvov"), !flyer);
    EXPECT_EQ(struct_exists(r, "relics"), round_has_free_relic(round));
    EXPECT_EQ(struct_exists(r, "trinkets"), round == 20);
    for (const Value& id : array_items(r["consumables"])) EXPECT_TRUE(id.is_string());
    if (round <= 5) {
      EXPECT_EQ(r["regular_dude"], Value(false));  // no free dude before round 6
    }
    if (round < 5) {
      EXPECT_EQ(array_length(r["consumables"]), 0);
    }
    EXPECT_EQ(act.states[i], 3);
    // Every matchup, the boss fight of round 20 too, fields registered enemy types only.
    const Value enemies = json_parse(act.enemies[i]);
    EXPECT_GT(struct_names_count(enemies), 0);
    for (const std::string& type : struct_get_names_list(enemies)) {
      EXPECT_TRUE(animal_type_get(type).is_struct_value()) << type;
    }
  }
  EXPECT_GT(act.cash, 0);
  // The same seed plays the same act.
  const FirstAct again = first_act_play(3, 30);
  EXPECT_EQ(again.schedule, act.schedule);
  EXPECT_EQ(again.rewards, act.rewards);
  EXPECT_EQ(again.cash, act.cash);
  EXPECT_EQ(again.round_frames, act.round_frames);
  EXPECT_EQ(again.frames, act.frames);
}

}  // namespace
