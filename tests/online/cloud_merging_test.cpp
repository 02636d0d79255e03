// Folding this device's achievements, best runs and collectibles into a downloaded cloud copy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/online/cloud_merging.h"

using namespace engine;
using namespace skirmada;

namespace {

// Runs the merge functions against small hand-built records and checks which side's value
// survives. The fixture puts this device's progress into the globals, each test builds the
// downloaded copy as `cloud`, and the merge changes that record in place, so the results are read
// back from `cloud` afterwards. The local figures are chosen to disagree with the cloud's, so a
// wrong choice of side shows up as a wrong number or flag.
Value progress(double p, bool complete) {
  return struct_create({{"progress", p}, {"complete", complete}});
}
// In the best-run tests `pinned` marks the origin: local runs carry false, and the cloud's runs
// carry true when the two sides compete.
Value run(double best_round, bool pinned) {
  return struct_create({{"best_round", best_round}, {"pinned", pinned}});
}
Value thing(bool silver, bool gold, double best_round, double rounds) {
  return struct_create({{"silver_star", silver},
                        {"gold_star", gold},
                        {"best_round", best_round},
                        {"rounds_played", rounds}});
}

// The merges take the local side from globals rather than from arguments, so these must be filled
// before a test calls a merge.
class CloudMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    // "one" has neither a goal nor a local progress record, which makes the merge start a fresh
    // record for it.
    ACHIEVEMENT_INFO = struct_create({{"a", struct_create({{"goal", 10}})},
                                      {"b", struct_create({{"goal", 10}})},
                                      {"c", struct_create({{"goal", 10}})},
                                      {"d", struct_create({{"goal", 10}})},
                                      {"e", struct_create({{"goal", 10}})},
                                      {"one", struct_create()}});
    // Taken from the names of ACHIEVEMENT_INFO, so it has to follow that assignment.
    ACHIEVEMENT_IDS = struct_get_names(ACHIEVEMENT_INFO);
    // "b" is past its goal of 10 yet not complete, and "d" is complete at only 3, so the cap and
    // the completion flag are tested apart from each other.
    ACHIEVEMENT_PROGRESS = struct_create({{"a", progress(7, false)},
                                          {"b", progress(12, false)},
                                          {"c", progress(2, false)},
                                          {"d", progress(3, true)},
                                          {"e", progress(1, false)}});
    BEST_RUNS = struct_create(
        {{"same", run(30, false)}, {"better", run(31, false)}, {"local_only", run(5, false)}});
    // The array index is the tier. Slot 0 holds a conspicuous 99 so that a merge of that slot
    // could not go unnoticed.
    COLLECTIBLES_BY_TIER = array_of({struct_create({{"slot0", thing(true, true, 99, 99)}}),
                                     struct_create({{"dude", thing(false, true, 40, 12)}}),
                                     struct_create({{"relic", thing(true, false, 3, 1)}}),
                                     struct_create({{"trinket", thing(false, false, 7, 2)}})});
  }
  // The globals outlive the fixture object, so they are emptied to keep these records out of later
  // tests.
  void TearDown() override {
    ACHIEVEMENT_INFO = struct_create();
    ACHIEVEMENT_IDS = array_create(0);
    ACHIEVEMENT_PROGRESS = struct_create();
    BEST_RUNS = struct_create();
    COLLECTIBLES_BY_TIER = array_create(0);
  }
};

}  // namespace

TEST_F(CloudMerge, AchievementsKeepTheLargerProgressCappedAtTheGoal) {
  Value cloud =
      struct_create({{"achievement_progress", struct_create({{"a", progress(4, false)},
                                                             {"b", progress(3, false)},
                                                             {"c", progress(15, false)},
                                                             {"d", progress(1, false)},
                                                             {"e", 7},  // not a record
                                                             {"gone", progress(5, true)}})},
                     {"minutes_played", 88}});
  global_progress_merge(cloud);
  struct Case {
    const char* id;
    double progress;
    bool complete;
  };
  const Value c = cloud["achievement_progress"];
  // "b" takes the local 12 over the cloud's 3, and "c" the cloud's 15 over the local 2; both are
  // cut to 10 and become complete. "d" keeps the larger 3 and stays complete although the cloud
  // says otherwise. "e" falls back to the local record because the cloud holds a bare 7.
  for (const Case& k : {Case{"a", 7, false}, Case{"b", 10, true}, Case{"c", 10, true},
                        Case{"d", 3, true}, Case{"e", 1, false}, Case{"one", 0, false}}) {
    EXPECT_EQ(c[k.id]["progress"], Value(k.progress)) << k.id;
    EXPECT_EQ(static_cast<bool>(c[k.id]["complete"]), k.complete) << k.id;
  }
  EXPECT_EQ(c["gone"]["progress"], Value(5));  // not registered: untouched
  EXPECT_EQ(cloud["minutes_played"], Value(88));
  // The fresh local record for "one" was stored, and the cloud holds a copy of it.
  ASSERT_TRUE(is_struct(struct_get(ACHIEVEMENT_PROGRESS, "one")));
  EXPECT_FALSE(c["one"].same(struct_get(ACHIEVEMENT_PROGRESS, "one")));
}

TEST_F(CloudMerge, BestRunsAreReplacedOnlyByAStrictlyHigherLocalRound) {
  Value cloud = struct_create({{"best_runs", struct_create({{"same", run(30, true)},
                                                            {"better", run(30, true)},
                                                            {"cloud_only", run(9, true)}})}});
  best_runs_merge(cloud);
  const Value r = cloud["best_runs"];
  EXPECT_TRUE(static_cast<bool>(r["same"]["pinned"]));     // equal rounds: the cloud's stays
  EXPECT_FALSE(static_cast<bool>(r["better"]["pinned"]));  // 31 > 30: the local one, whole
  EXPECT_EQ(r["better"]["best_round"], Value(31));
  EXPECT_EQ(r["local_only"]["best_round"], Value(5));
  EXPECT_EQ(r["cloud_only"]["best_round"], Value(9));
  EXPECT_FALSE(r["local_only"].same(BEST_RUNS["local_only"]));  // a copy
}

TEST_F(CloudMerge, CollectiblesTakeTheMaximumPerFieldAndSkipSlotZero) {
  // The cloud array has three slots against four local ones, so tier 3 exists only on this device.
  Value cloud = struct_create(
      {{"collectibles_by_tier",
        array_of({struct_create(), struct_create({{"dude", thing(true, false, 55, 9)}}),
                  struct_create({{"other", thing(true, true, 1, 1)}})})}});
  collectibles_merge(cloud);
  const Value t = cloud["collectibles_by_tier"];
  ASSERT_EQ(array_length(t), 4);
  EXPECT_TRUE(struct_get_names(t.at(0)).is_array());
  EXPECT_EQ(array_length(struct_get_names(t.at(0))), 0);  // slot 0 never merged
  const Value dude = t.at(1)["dude"];
  // Each field is decided separately: silver comes from the cloud, gold from this device, round 55
  // from the cloud (55 > 40) and the count 12 from this device (12 > 9).
  EXPECT_EQ(dude["silver_star"], Value(true));
  EXPECT_EQ(dude["gold_star"], Value(true));
  // The merged flag has to stay a boolean and not become a number.
  EXPECT_TRUE(dude["gold_star"].is_bool());
  EXPECT_EQ(dude["best_round"], Value(55));
  EXPECT_EQ(dude["rounds_played"], Value(12));  // the larger count, not the sum
  // A tier ends up with the entries of both sides: "relic" is only local, "other" only in the
  // cloud.
  EXPECT_TRUE(is_struct(t.at(2)["relic"]));
  EXPECT_TRUE(is_struct(t.at(2)["other"]));
  EXPECT_EQ(t.at(3)["trinket"]["best_round"], Value(7));  // a tier appended as a copy
}

TEST_F(CloudMerge, MissingOrMalformedKeysTakeTheLocalValueAndAnythingButARecordIsLeftAlone) {
  Value cloud =
      struct_create({{"best_runs", "broken"},
                     {"collectibles_by_tier", array_of({struct_create(), 5, struct_create()})}});
  global_progress_merge(cloud);
  // A missing key takes a copy of the whole local value, unmerged.
  EXPECT_EQ(array_length(struct_get_names(cloud["achievement_progress"])), 5);
  // Still 12, above the goal of 10, which shows that the copy skipped the cap.
  EXPECT_EQ(cloud["achievement_progress"]["b"]["progress"], Value(12));
  EXPECT_EQ(cloud["best_runs"]["better"]["best_round"], Value(31));
  // Tier 1 held the number 5, so the local tier replaces it.
  EXPECT_EQ(cloud["collectibles_by_tier"].at(1)["dude"]["best_round"], Value(40));
  Value bare = struct_create();
  global_progress_merge(bare);
  EXPECT_EQ(array_length(cloud["collectibles_by_tier"]), 4);
  EXPECT_EQ(array_length(bare["collectibles_by_tier"]), 4);
  EXPECT_FALSE(bare["best_runs"].same(BEST_RUNS));
  Value text = "not a record";
  EXPECT_NO_THROW(global_progress_merge(text));
  // Once every key is there, merging again changes nothing.
  global_progress_merge(bare);
  // The baseline is taken after the second merge because that one still changes `bare`: it cuts
  // "b" from 12 to 10 and adds "one".
  const std::string once = json_stringify(bare);
  global_progress_merge(bare);
  EXPECT_EQ(json_stringify(bare), once);
}

// A record that lacks a field, or holds something else than a number there, still merges: the
// side that has a value gives it, and the other fields merge as usual.
TEST_F(CloudMerge, CollectibleRecordsWithMissingFieldsTakeTheOtherSidesValue) {
  // Changes the fixture's global directly; SetUp builds it anew for the next test.
  COLLECTIBLES_BY_TIER.at(1).set("partial", struct_create({{"silver_star", true}}));
  // The gaps run both ways: the cloud's "dude" has no gold star, an undefined round and text as
  // its count, while the local "partial" has nothing but a silver star.
  Value cloud =
      struct_create({{"collectibles_by_tier",
                      array_of({struct_create(),
                                struct_create({{"dude", struct_create({{"silver_star", true},
                                                                       {"best_round", Value()},
                                                                       {"rounds_played", "many"}})},
                                               {"partial", thing(false, true, 20, 4)}})})}});
  ASSERT_NO_THROW(collectibles_merge(cloud));
  const Value dude = cloud["collectibles_by_tier"].at(1)["dude"];
  EXPECT_EQ(dude["silver_star"], Value(true));
  EXPECT_EQ(dude["gold_star"], Value(true));  // only this device has it
  // Neither the undefined round nor the text "many" competes as a number, so the local 40 and 12
  // stand.
  EXPECT_EQ(dude["best_round"], Value(40));
  EXPECT_EQ(dude["rounds_played"], Value(12));
  const Value partial = cloud["collectibles_by_tier"].at(1)["partial"];
  EXPECT_EQ(partial["silver_star"], Value(true));
  EXPECT_EQ(partial["gold_star"], Value(true));  // only the cloud copy has it
  // The local record has no round or count, so the cloud's 20 and 4 remain.
  EXPECT_EQ(partial["best_round"], Value(20));
  EXPECT_EQ(partial["rounds_played"], Value(4));
}
