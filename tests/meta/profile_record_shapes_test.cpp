// The collection, the achievements and the best runs of a profile in odd shapes, written into the
// profile's file before a launch and read by that launch's real start-up: each odd part reads as
// the nearest sound one (a missing or null member as its default, a slot of another kind as an
// empty one, an old format converted, a best run that is no record dropped and a best run's
// field of another kind kept as stored), and the rest of the profile loads with it. The unlocks,
// which are worked out from the collection's counts, follow what was loaded.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/unlockables.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "tests/run/run_save_fixture.h"
#include "tests/support/case_name.h"

using namespace engine;
using namespace skirmada;

namespace {

// The profile's file: 42 minutes played, and the members the case gives (JSON texts by key).
using Members = std::function<void(const Value& profile)>;

struct ProfileCase {
  const char* what;
  Members members;
};

class ProfileShapes : public skirmada::testing::RunSaveTest {
 protected:
  // Writes the profile and launches the game again, which loads it.
  void launch_with(const Members& members) {
    const Value profile = struct_create({{"minutes_played", 42}});
    members(profile);
    put("Game/global.json", json_stringify(profile));
    crash();
    ASSERT_EQ(real(MINUTES_PLAYED), 42) << "the profile loaded";
  }
};

// A tier's record map holding the first n collectible ids, each with the fields given.
Value records(int n, const char* fields = "{}") {
  const Value map = struct_create();
  for (int i = 0; i < n; ++i) {
    const std::string id = COLLECTIBLE_IDS.at(i).str();
    const Value record = json_parse(fields);
    struct_set(record, "id", id);
    struct_set(map, id, record);
  }
  return map;
}

// Tier 1 with 20 discoveries, tier 2 with 20 silver stars, tier 3 empty.
Value sound_tiers() {
  return array_of(
      {struct_create(), records(20), records(20, R"({"silver_star":true})"), struct_create()});
}

// The sound tiers with the case's edit.
Members tiers_with(const std::function<void(const Value& tiers)>& edit) {
  return [=](const Value& p) {
    const Value tiers = sound_tiers();
    edit(tiers);
    p.set("collectibles_by_tier", tiers);
  };
}

// The first unlock of tier 1 asks for 20 discoveries, the first of tier 2 for 20 silver stars.
bool unlocked(int tier) { return unlockable_item_is_unlocked(UNLOCKABLE_ITEMS.at(tier).at(0)); }

struct CollectionCase : ProfileCase {
  double discovered, silver_2, silver_1;
};

void PrintTo(const CollectionCase& c, std::ostream* os) { *os << c.what; }

class CollectionShapes : public ProfileShapes,
                         public ::testing::WithParamInterface<CollectionCase> {};

TEST_P(CollectionShapes, TheCountsAndUnlocksFollowTheNearestSoundCollection) {
  const CollectionCase& c = GetParam();
  ASSERT_GE(array_length(COLLECTIBLE_IDS), 20);
  ASSERT_NO_FATAL_FAILURE(launch_with(c.members));
  ASSERT_TRUE(COLLECTIBLES_BY_TIER.is_array());
  ASSERT_EQ(array_length(COLLECTIBLES_BY_TIER), 4) << "one slot per tier slot";
  for (int t = 0; t < 4; ++t) {
    EXPECT_TRUE(COLLECTIBLES_BY_TIER.at(t).is_struct_value()) << "slot " << t;
  }
  EXPECT_EQ(COLLECTIBLES, COLLECTIBLES_BY_TIER.at(1));
  EXPECT_EQ(collectibles_get_num_discovered(), c.discovered);
  EXPECT_EQ(collectibles_get_num_silver_stars_tier(false, 1), c.silver_1);
  EXPECT_EQ(collectibles_get_num_silver_stars_tier(false, 2), c.silver_2);
  EXPECT_EQ(collectibles_get_num_gold_stars_tier(false, 1), 0);
  EXPECT_EQ(collectibles_get_total_earned(), 3 * c.discovered + c.silver_1 + c.silver_2);
  EXPECT_EQ(unlocked(1), c.discovered >= 20);
  EXPECT_EQ(unlocked(2), c.silver_2 >= 20);
  // A collectible the file gave no record, or a record of another kind, gets a sound one.
  const Value last = COLLECTIBLE_IDS.at(static_cast<int64_t>(array_length(COLLECTIBLE_IDS)) - 1);
  EXPECT_TRUE(collectible_get(last, 3).is_struct_value());
  EXPECT_TRUE(collectible_get(COLLECTIBLE_IDS.at(0), 1).is_struct_value());
}

INSTANTIATE_TEST_SUITE_P(
    OddShapes, CollectionShapes,
    ::testing::Values(
        CollectionCase{
            {"sound", [](const Value& p) { p.set("collectibles_by_tier", sound_tiers()); }},
            20,
            20,
            0},
        CollectionCase{{"no collection", [](const Value&) {}}, 0, 0, 0},
        CollectionCase{{"an empty list of tiers",
                        [](const Value& p) { p.set("collectibles_by_tier", array_create(0)); }},
                       0,
                       0,
                       0},
        CollectionCase{{"two tier slots",
                        [](const Value& p) {
                          p.set("collectibles_by_tier", array_of({struct_create(), records(20)}));
                        }},
                       20,
                       0,
                       0},
        CollectionCase{{"six tier slots", tiers_with([](const Value& tiers) {
                          array_push(tiers, records(20, R"({"gold_star":true})"));
                          array_push(tiers, records(20));
                        })},
                       20,
                       20,
                       0},
        CollectionCase{{"a tier slot of another kind", tiers_with([](const Value& tiers) {
                          array_set(tiers, 2, Value(5));
                          array_set(tiers, 3, Value("x"));
                        })},
                       20,
                       0,
                       0},
        CollectionCase{{"a null tier slot",
                        tiers_with([](const Value& tiers) { array_set(tiers, 1, Value()); })},
                       0,
                       20,
                       0},
        CollectionCase{{"a record of another kind", tiers_with([](const Value& tiers) {
                          struct_set(tiers.at(1), COLLECTIBLE_IDS.at(0).str(), 5);
                        })},
                       19,
                       20,
                       0},
        CollectionCase{
            {"an id no collectible has", tiers_with([](const Value& tiers) {
               struct_set(tiers.at(1), "no_such_thing", struct_create());
               struct_set(tiers.at(2), "no_such_thing", struct_create({{"silver_star", true}}));
             })},
            20,
            20,
            0},
        CollectionCase{{"an empty tier map", tiers_with([](const Value& tiers) {
                          array_set(tiers, 2, struct_create());
                        })},
                       20,
                       0,
                       0},
        CollectionCase{
            {"the older single map with mastery",
             [](const Value& p) { p.set("collectibles", records(20, R"({"mastered":true})")); }},
            20,
            0,
            20},
        CollectionCase{{"the older map null beside the tiers",
                        [](const Value& p) {
                          p.set("collectibles_by_tier", sound_tiers());
                          p.set("collectibles", Value());
                        }},
                       0,
                       20,
                       0},
        CollectionCase{{"stale saved counts",
                        [](const Value& p) {
                          p.set("collectibles_by_tier", sound_tiers());
                          const Value counts = array_create(0);
                          for (int t = 0; t < 4; ++t) {
                            array_push(counts, json_parse(R"({"tier":0,"needs_refresh":false,
                              "totals":{"total":99,"discovered":99,"silver_star":0,"gold_star":0},
                              "excluding_current":{"total":0,"discovered":0,"silver_star":0,
                              "gold_star":0}})"));
                          }
                          p.set("collectible_counts_cached", counts);
                        }},
                       20,
                       20,
                       0},
        CollectionCase{{"saved counts of another kind",
                        [](const Value& p) {
                          p.set("collectibles_by_tier", sound_tiers());
                          p.set("collectible_counts_cached", "stale");
                        }},
                       20,
                       20,
                       0}),
    skirmada::testing::CaseNamed());

// The achievements: 0 the first one of goal 1, 1 the first one with a higher goal, read after
// the first launch.
Value achievement(int i) {
  for (const Value& id : array_items(ACHIEVEMENT_IDS)) {
    if ((real(achievement_get_goal(id)) > 1) == (i == 1)) return id;
  }
  return undefined;
}
double goal(int i) { return real(achievement_get_goal(achievement(i))); }

struct AchievementCase : ProfileCase {
  // What the first two achievements hold after the load: progress and completion; -1 for a
  // progress of the goal.
  double progress_0;
  bool complete_0;
  double progress_1;
  bool complete_1;
};

void PrintTo(const AchievementCase& c, std::ostream* os) { *os << c.what; }

class AchievementShapes : public ProfileShapes,
                          public ::testing::WithParamInterface<AchievementCase> {};

TEST_P(AchievementShapes, TheProgressKeepsEachSoundEntryWithinItsGoal) {
  const AchievementCase& c = GetParam();
  ASSERT_TRUE(achievement(0).is_string());
  ASSERT_TRUE(achievement(1).is_string()) << "an achievement that counts up to its goal";
  ASSERT_NO_FATAL_FAILURE(launch_with(c.members));
  ASSERT_TRUE(ACHIEVEMENT_PROGRESS.is_struct_value());
  EXPECT_FALSE(struct_exists(ACHIEVEMENT_PROGRESS, "no_such_achievement"));
  EXPECT_EQ(achievement_progress_get_value(achievement(0)),
            c.progress_0 < 0 ? goal(0) : c.progress_0);
  EXPECT_EQ(achievement_is_complete(achievement(0)), c.complete_0);
  EXPECT_EQ(achievement_progress_get_value(achievement(1)),
            c.progress_1 < 0 ? goal(1) : c.progress_1);
  EXPECT_EQ(achievement_is_complete(achievement(1)), c.complete_1);
}

// The progress record with the entries given for the first two achievements (JSON texts).
Members progress(const char* first, const char* second) {
  return [=](const Value& p) {
    const Value record = struct_create();
    if (first) struct_set(record, achievement(0).str(), json_parse(first));
    if (second) struct_set(record, achievement(1).str(), json_parse(second));
    struct_set(record, "no_such_achievement", json_parse(R"({"progress":1,"complete":true})"));
    p.set("achievement_progress", record);
  };
}

INSTANTIATE_TEST_SUITE_P(
    OddShapes, AchievementShapes,
    ::testing::Values(
        AchievementCase{{"sound", progress(R"({"progress":1,"complete":true})",
                                           R"({"progress":1,"complete":false})")},
                        -1,
                        true,
                        1,
                        false},
        AchievementCase{{"no progress", [](const Value&) {}}, 0, false, 0, false},
        AchievementCase{
            {"null progress", [](const Value& p) { p.set("achievement_progress", Value()); }},
            0,
            false,
            0,
            false},
        AchievementCase{{"empty progress", progress(nullptr, nullptr)}, 0, false, 0, false},
        AchievementCase{{"entries of another kind", progress("5", "[1,2]")}, 0, false, 0, false},
        AchievementCase{{"complete without progress", progress(R"({"complete":true})", "{}")},
                        -1,
                        true,
                        0,
                        false},
        AchievementCase{{"progress past the goal",
                         progress(R"({"progress":1})", R"({"progress":1e9,"complete":false})")},
                        -1,
                        true,
                        -1,
                        true},
        AchievementCase{{"progress of another kind",
                         progress(R"({"progress":"lots"})", R"({"progress":null})")},
                        0,
                        false,
                        0,
                        false}),
    skirmada::testing::CaseNamed());

// The best runs.
struct BestRunCase : ProfileCase {
  // Where the run "AAAAA" is listed: its tier, or 0 when no list holds it.
  int listed_in;
  double best_run;
  // Its items after the load, as JSON; "" when it has no record.
  const char* items;
};

void PrintTo(const BestRunCase& c, std::ostream* os) { *os << c.what; }

class BestRunShapes : public ProfileShapes, public ::testing::WithParamInterface<BestRunCase> {};

int listed_tier(const char* id) {
  for (int t = 0; t < static_cast<int>(array_length(BEST_RUNS_ORDERED)); ++t) {
    for (const Value& run : array_items(BEST_RUNS_ORDERED.at(t))) {
      if (run.is_struct_value() && struct_get(run, "id") == Value(id)) return t;
    }
  }
  return 0;
}

TEST_P(BestRunShapes, EachStoredRunIsListedInItsTierAndOldRecordsAreConverted) {
  const BestRunCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(launch_with(c.members));
  ASSERT_TRUE(BEST_RUNS.is_struct_value());
  ASSERT_EQ(array_length(BEST_RUNS_ORDERED), array_length(TIER_INFO));
  EXPECT_EQ(listed_tier("AAAAA"), c.listed_in);
  EXPECT_EQ(real(BEST_RUN), c.best_run);
  const Value run = struct_get(BEST_RUNS, "AAAAA");
  if (run.is_struct_value()) {
    EXPECT_FALSE(struct_exists(run, "relics"));
    EXPECT_EQ(json_stringify(struct_get(run, "items")), c.items);
  } else {
    EXPECT_STREQ(c.items, "");
    EXPECT_FALSE(struct_exists(BEST_RUNS, "AAAAA")) << "a run that is no record is not kept";
  }
  // A sound run beside it is always listed.
  EXPECT_EQ(listed_tier("BBBBB"), 3);
}

// The best runs with the run "AAAAA" given as JSON text (nullptr for none) beside a sound tier-3
// run of round 12.
Members runs(const char* run) {
  return [=](const Value& p) {
    const Value record =
        struct_create({{"BBBBB", json_parse(R"({"id":"BBBBB","best_round":12,"rank":3,
           "dude_type_roster":["knight"],"dude_counts":{"knight":2},"items":[]})")}});
    if (run) struct_set(record, "AAAAA", json_parse(run));
    p.set("best_runs", record);
  };
}

INSTANTIATE_TEST_SUITE_P(
    OddShapes, BestRunShapes,
    ::testing::Values(
        BestRunCase{{"sound", runs(R"({"id":"AAAAA","best_round":50,"rank":2,
                       "dude_type_roster":["knight"],"items":["x"]})")},
                    2,
                    50,
                    R"(["x"])"},
        BestRunCase{{"no rank", runs(R"({"id":"AAAAA","best_round":30,"items":[]})")}, 1, 30, "[]"},
        BestRunCase{
            {"older relics list", runs(R"({"id":"AAAAA","best_round":30,"rank":1,"relics":["a","b"],
                       "items":["gone"]})")},
            1,
            30,
            R"(["a","b"])"},
        BestRunCase{{"older relics of another kind",
                     runs(R"({"id":"AAAAA","best_round":30,"rank":1,"relics":5})")},
                    1,
                    30,
                    "[]"},
        BestRunCase{{"no round", runs(R"({"id":"AAAAA","rank":1,"items":[]})")}, 1, 12, "[]"},
        BestRunCase{{"a run that is no record", runs("5")}, 0, 12, ""},
        BestRunCase{{"a roster of another kind",
                     runs(R"({"id":"AAAAA","best_round":70,"rank":1,"dude_type_roster":"knight",
                       "items":[]})")},
                    1,
                    70,
                    "[]"},
        BestRunCase{{"dude counts of another kind",
                     runs(R"({"id":"AAAAA","best_round":30,"rank":2,"dude_type_roster":["knight"],
                       "dude_counts":[2],"items":["x"]})")},
                    2,
                    30,
                    R"(["x"])"},
        BestRunCase{{"a round of another kind",
                     runs(R"({"id":"AAAAA","best_round":"thirty","rank":2,"items":[]})")},
                    2,
                    12,
                    "[]"},
        BestRunCase{{"only the sound run", runs(nullptr)}, 0, 12, ""}),
    skirmada::testing::CaseNamed());

TEST_F(ProfileShapes, NoOrNullOrEmptyBestRunsLeaveTheListsEmpty) {
  const Members cases[] = {[](const Value&) {}, [](const Value& p) { p.set("best_runs", Value()); },
                           [](const Value& p) { p.set("best_runs", struct_create()); }};
  for (const Members& members : cases) {
    ASSERT_NO_FATAL_FAILURE(launch_with(members));
    EXPECT_EQ(real(BEST_RUN), 0);
    ASSERT_EQ(array_length(BEST_RUNS_ORDERED), array_length(TIER_INFO));
    for (const Value& list : array_items(BEST_RUNS_ORDERED)) EXPECT_EQ(array_length(list), 0);
  }
}

}  // namespace
