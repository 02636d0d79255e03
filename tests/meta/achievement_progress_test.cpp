// Achievement progress: the change and set rules, completion, the saved table's loading, and the
// reports to each store through the stores' stand-in.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/meta/achievement_progress.h"
#include "src/platform/o_google_controller.h"
#include "src/platform/store_achievements.h"

using namespace engine;
using namespace skirmada;

namespace {

class AchievementProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    o_google_controller_register();
    game_start(room_register("rm_achievement_progress_test", 64, 64));
    ACHIEVEMENT_INFO = struct_create();
    ACHIEVEMENT_IDS = array_create(0);
    ACHIEVEMENT_PROGRESS = struct_create();
    define("ten", 10, true);
    define("three", 3, true);
    define("once", 1, false);
    define("no_stores", 5, false, false);
    store_achievements_stand_in(StoreAchievementsStandIn{});
  }
  // The invented definitions are removed as well, so they can't mix with the real registries in
  // another test.
  void TearDown() override {
    store_achievements_stand_in(std::nullopt);
    ACHIEVEMENT_INFO = struct_create();
    ACHIEVEMENT_IDS = array_create(0);
    ACHIEVEMENT_PROGRESS = struct_create();
    engine_reset();
  }
  // Store ids are built from the achievement's id: "ten" gets ACH_ten, g_ten, i_ten and the stat
  // S_ten. The stat flag has an effect only when stores is true. The new struct is not kept here,
  // because constructing it is what registers the definition.
  static void define(const char* id, double goal, bool stat, bool stores = true) {
    const Value s = struct_create();
    if (stores) {
      struct_set(s, "steam", struct_create({{"id", std::string("ACH_") + id}}));
      struct_set(s, "google-play", struct_create({{"id", std::string("g_") + id}}));
      struct_set(s, "app-store", struct_create({{"id", std::string("i_") + id}}));
      if (stat) struct_set(s, "steam-stat", struct_create({{"id", std::string("S_") + id}}));
    }
    struct_new<AchievementInfo>(
        struct_create({{"id", id}, {"goal", goal}, {"stores", s}, {"name", struct_create()}}));
  }
  static StoreAchievementsStandIn& store() {
    return const_cast<StoreAchievementsStandIn&>(*store_achievements_stand_in_get());
  }
  static void use(bool steam, bool game_center, bool google) {
    store().steam_stats_ready = steam;
    store().game_center_signed_in = game_center;
    // Play Games is signed in when the Google controller says so.
    instance_destroy(o_google_controller_object());
    // Any controller from an earlier call is already destroyed at this point, so without a new one
    // Google counts as signed out.
    if (google) {
      const Value c = instance_create_depth(0, 0, 0, o_google_controller_object());
      instance_get<o_google_controller>(c)->gpgs_signed_in = true;
    }
    store().sent.clear();
  }
  static std::vector<std::string> sent() { return store().sent; }
  using Sent = std::vector<std::string>;
};

TEST_F(AchievementProgressTest, ChangeRoundsTheAmountHalvesToEvenAndTouchesNothingAtZero) {
  use(true, false, false);
  struct Case {
    double amount;
    bool record;
    double progress;
  };
  // Halves go to the even neighbour: 0.5 becomes 0, while 1.5 and 2.5 both become 2. An amount
  // that rounds to 0 must not even create a record.
  for (const Case& c : {Case{0.4, false, 0}, Case{0.5, false, 0}, Case{1.5, true, 2},
                        Case{2.5, true, 2}, Case{-0.5, false, 0}}) {
    ACHIEVEMENT_PROGRESS = struct_create();
    achievement_progress_change("ten", c.amount);
    // Existence is tested before the value is read, because reading the value would itself create
    // the missing record.
    EXPECT_EQ(struct_exists(ACHIEVEMENT_PROGRESS, "ten"), c.record) << c.amount;
    if (c.record) {
      EXPECT_EQ(achievement_progress_get_value("ten"), c.progress) << c.amount;
    }
  }
  // A number that is none (it would be saved as null) is ignored.
  achievement_progress_change("ten", 2);
  // Progress starts from 2 so that an ignored call can be told from one that resets it to 0.
  achievement_progress_change("ten", std::numeric_limits<double>::quiet_NaN());
  achievement_progress_set("ten", std::numeric_limits<double>::infinity());
  EXPECT_EQ(achievement_progress_get_value("ten"), 2);
}

TEST_F(AchievementProgressTest, ProgressCompletesAtTheGoalStaysCompleteAndReportsEachRealChange) {
  use(true, false, false);
  achievement_progress_change("ten", 9);
  EXPECT_EQ(sent(), (Sent{"stat S_ten 9"}));
  use(true, false, false);
  // 9 + 5 = 14 is cut to the goal of 10. Steam gets the stat first and then the achievement, in
  // that order.
  achievement_progress_change("ten", 5);
  EXPECT_EQ(achievement_progress_get_value("ten"), 10);
  EXPECT_TRUE(achievement_is_complete("ten"));
  EXPECT_EQ(sent(), (Sent{"stat S_ten 10", "set ACH_ten"}));
  use(true, false, false);
  // The value is already at the goal, so the extra 1 changes nothing and no report goes out.
  achievement_progress_change("ten", 1);
  EXPECT_EQ(sent(), Sent{});
  // Falling after completion keeps it complete; Steam has it already, so only the stat goes.
  achievement_progress_change("ten", -3);
  EXPECT_EQ(achievement_progress_get_value("ten"), 7);
  EXPECT_TRUE(achievement_is_complete("ten"));
  EXPECT_EQ(sent(), (Sent{"stat S_ten 7"}));
  use(false, false, true);
  // Google is sent a percentage, and completion overrides the value: progress is 7 of 10, yet 100
  // is sent, not 70.
  achievement_submit_to_platform("ten");
  EXPECT_EQ(sent(), (Sent{"steps g_ten 100"}));
  // Never below 0.
  use(true, false, false);
  // 0 - 4 is held at 0, which is no change from before and so sends nothing.
  achievement_progress_change("three", -4);
  EXPECT_EQ(achievement_progress_get_value("three"), 0);
  EXPECT_EQ(sent(), Sent{});
}

TEST_F(AchievementProgressTest, SetOnlyRaisesUnlessAskedToLower) {
  use(true, false, false);
  achievement_progress_set("ten", 5);
  use(true, false, false);
  // 3 is below the stored 5, so the call is dropped without a report; the same call with true as
  // its last argument goes through.
  achievement_progress_set("ten", 3);
  EXPECT_EQ(achievement_progress_get_value("ten"), 5);
  EXPECT_EQ(sent(), Sent{});
  achievement_progress_set("ten", 3, true);
  EXPECT_EQ(achievement_progress_get_value("ten"), 3);
  EXPECT_EQ(sent(), (Sent{"stat S_ten 3"}));
  achievement_progress_set("ten", 3.4);  // a difference of 0.4 rounds to nothing
  EXPECT_EQ(achievement_progress_get_value("ten"), 3);
}

TEST_F(AchievementProgressTest, EachStoreGetsItsOwnFormOfTheState) {
  struct Case {
    const char* what;
    bool steam, game_center, google;
    const char* id;
    double progress;
    bool complete, reset;
    Sent expected;
  };
  // One store at most gets the report: Google comes before Steam, and Steam before Game Center.
  // Google and Game Center take whole percentages cut down, not rounded, so 2 of 3 is 66. At 0
  // only a reset sends anything, and Google ignores even that. An achievement with a goal of 1 has
  // no partial state worth sending to Game Center.
  const Case cases[] = {
      {"game center, a third", false, true, false, "three", 1, false, false, {"report i_three 33"}},
      {"game center, two thirds",
       false,
       true,
       false,
       "three",
       2,
       false,
       false,
       {"report i_three 66"}},
      {"game center, goal 1 incomplete", false, true, false, "once", 0.0, false, false, {}},
      {"game center, complete",
       false,
       true,
       false,
       "three",
       3,
       true,
       false,
       {"report i_three 100"}},
      {"game center, at 0 reset", false, true, false, "three", 0, false, true, {"reset"}},
      {"google, a third", false, false, true, "three", 1, false, false, {"steps g_three 33"}},
      {"google, at 0 even with reset", false, false, true, "three", 0, false, true, {}},
      {"google first, before steam",
       true,
       true,
       true,
       "three",
       2,
       false,
       false,
       {"steps g_three 66"}},
      {"steam before game center", true, true, false, "three", 2, false, false, {"stat S_three 2"}},
      {"steam, at 0 without reset", true, false, false, "ten", 0, false, false, {}},
      {"steam, at 0 with reset", true, false, false, "ten", 0, false, true, {"clear ACH_ten"}},
      {"steam, no stat name", true, false, false, "once", 1, true, false, {"set ACH_once"}},
      {"no store ids anywhere", true, false, false, "no_stores", 4, false, false, {}},
      {"no store signed in", false, false, false, "three", 2, false, false, {}},
  };
  for (const Case& c : cases) {
    use(c.steam, c.game_center, c.google);
    ACHIEVEMENT_PROGRESS = struct_create();
    const Value r = achievement_progress_get(c.id);
    // The fields are written straight into the live record, past the change and set rules. That
    // permits any pairing of progress and completion, and sends no report before the submit under
    // test.
    r.set("progress", c.progress);
    r.set("complete", c.complete);
    achievement_submit_to_platform(c.id, c.reset);
    EXPECT_EQ(sent(), c.expected) << c.what;
  }
}

TEST_F(AchievementProgressTest, LoadingKeepsKnownRecordsAtOrBelowTheirGoals) {
  define("five", 5, false);
  // Each entry shows one rule. "five" is marked complete at 2, so it is raised to its goal of 5.
  // "three" is at 7, so it is cut to 3 and becomes complete. "ten" is consistent and stays as it
  // is. "gone" has no definition and "once" holds a number instead of a record, so both are
  // dropped.
  achievement_progress_parse(
      json_parse("{\"five\":{\"id\":\"five\",\"progress\":2,\"complete\":true},"
                 "\"three\":{\"id\":\"three\",\"progress\":7,\"complete\":false},"
                 "\"ten\":{\"id\":\"ten\",\"progress\":4,\"complete\":false},"
                 "\"gone\":{\"id\":\"gone\",\"progress\":1,\"complete\":false},\"once\":3}"));
  EXPECT_EQ(json_stringify(ACHIEVEMENT_PROGRESS),
            "{\"five\":{\"id\":\"five\",\"progress\":5,\"complete\":true},"
            "\"three\":{\"id\":\"three\",\"progress\":3,\"complete\":true},"
            "\"ten\":{\"id\":\"ten\",\"progress\":4,\"complete\":false}}");
  // A value that is no record leaves a new empty table.
  const Value before = ACHIEVEMENT_PROGRESS;
  achievement_progress_parse(Value(12));
  EXPECT_EQ(json_stringify(ACHIEVEMENT_PROGRESS), "{}");
  // Matching text would not show this: the table must be a new one, not the old one emptied, so
  // the two are compared by identity.
  EXPECT_FALSE(ACHIEVEMENT_PROGRESS.same(before));
}

TEST_F(AchievementProgressTest, RecordsAreMadeOnFirstQueryAndClearedWithoutAReport) {
  use(true, false, false);
  // Even a plain read adds a record at 0 to the table, as the next line confirms.
  EXPECT_EQ(achievement_progress_get_value("ten"), 0);
  EXPECT_TRUE(struct_exists(ACHIEVEMENT_PROGRESS, "ten"));
  achievement_progress_set("ten", 10);
  // Completing "ten" has just sent reports; emptying the list here lets the check below show that
  // clearing sends none.
  use(true, false, false);
  achievement_progress_clear("ten");
  EXPECT_FALSE(struct_exists(ACHIEVEMENT_PROGRESS, "ten"));
  EXPECT_FALSE(achievement_is_complete("ten"));
  EXPECT_EQ(sent(), Sent{});
  // An id without a definition is skipped by set, change and submit, and makes no record.
  ACHIEVEMENT_PROGRESS = struct_create();
  // None of the three calls may leave a trace. The whole table is compared instead of querying the
  // id, since a query can create a record.
  achievement_progress_change("misspelt", 3);
  achievement_progress_set("misspelt", 3);
  achievement_submit_to_platform("misspelt");
  EXPECT_EQ(json_stringify(ACHIEVEMENT_PROGRESS), "{}");
  EXPECT_EQ(sent(), Sent{});
}

}  // namespace
