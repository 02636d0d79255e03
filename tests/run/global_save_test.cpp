// The global save: its eighteen keys, the profile reset, loading with defaults, older records
// converted, derived state rebuilt, and a profile never written before it was loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/platform/platform_checks.h"
#include "src/run/game_modes.h"
#include "src/run/global_save.h"
#include "src/run/rematch_mode.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"
#include "tests/run/save_fixture.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

// Checks how the player's global profile travels between the game's globals and Game/global.json.
// Tests set globals, save, and read the JSON back, or put a stored text on disk, load it and look
// at the globals. Saving is refused until a profile has been loaded or marked as loaded for the
// current user, so the order of those calls matters throughout. Derived values such as unlocked
// tiers, collectible counts and the best round are rebuilt on load from the stored records. The
// setup registers a small set of dude types and one achievement, which decide which stored ids
// count as known.
class GlobalSave : public skirmada::testing::SaveArea {
 protected:
  void launch() override {
    SaveArea::launch();
    init_tiers();
    // The tests expect this version wherever a profile has no version or cohort of its own.
    BUILD_VERSION = "1.2.3";
    DUDE_TYPES = struct_create();
    // Empty records are enough here, since the rematch checks depend only on which ids are
    // registered. An id such as zz, which is not in this list, is the unknown case.
    for (const char* id : {"basic", "a", "b", "c", "d", "e", "f"}) {
      struct_set(DUDE_TYPES, id, struct_create());
    }
    DUDE_TYPE_IDS = array_of({"basic", "a", "b", "c", "d", "e", "f"});
    // The goal of 10 is the cap used by the achievements case, where a stored progress of 50 comes
    // back as 10.
    ACHIEVEMENT_INFO = struct_create({{"ach_win", struct_create({{"goal", 10}})}});
    // With no platform set, a load adds nothing to PLATFORMS_PLAYED. Tests that want an entry set
    // the platform themselves.
    platform_set_os_type(undefined);
  }
  void TearDown() override {
    // These globals outlive the test, so they are emptied before the base class takes down its own
    // state.
    DUDE_TYPES = struct_create();
    DUDE_TYPE_IDS = array_create(0);
    platform_set_os_type(undefined);
    SaveArea::TearDown();
  }
  Value file(const std::string& name = "Game/global.json") { return json_parse(read(name)); }
};

TEST_F(GlobalSave, AResetProfileIsWrittenWithEveryKey) {
  // The platform is set before the reset because the file is expected to list windows after ios.
  // The platforms played survive a reset, unlike the dismissed flag and the minutes set below.
  platform_set_os_type(os_windows);
  PLATFORMS_PLAYED = array_of({"ios"});
  FOLLOW_BEG_DISMISSED = true;
  MINUTES_PLAYED = 55;
  global_progress_reset();
  // A reset alone does not permit saving. Without this mark the save below would return false and
  // write nothing.
  save_files_mark_loaded(SaveKind::global);
  ASSERT_TRUE(save_global_progress());
  const Value f = file();
  // Comparing the names as one string checks the key set and the order in which the keys are
  // written.
  EXPECT_EQ(json_stringify(struct_get_names(f)),
            "[\"version\",\"follow_beg_dismissed\",\"cloudsave_minutes_played_at_last_upload\","
            "\"platforms_played\",\"tandry_item_id\",\"checked_guest_save\",\"dude_juice_used\","
            "\"ensemble_cache\",\"rematch_dude_types\",\"achievement_progress\","
            "\"reordered_roster\",\"saves_manager_viewed\",\"collectibles_by_tier\","
            "\"collectible_counts_cached\",\"best_runs\",\"minutes_played\",\"cohort\","
            "\"gold_pairings\"]");
  EXPECT_EQ(f["version"], Value("1.2.3"));
  EXPECT_EQ(f["cohort"], Value("1.2.3"));
  for (const char* flag : {"follow_beg_dismissed", "checked_guest_save", "dude_juice_used",
                           "reordered_roster", "saves_manager_viewed"}) {
    EXPECT_EQ(f[flag], Value(false)) << flag;
  }
  EXPECT_EQ(f["minutes_played"], Value(0));
  EXPECT_EQ(f["cloudsave_minutes_played_at_last_upload"], Value(0));
  EXPECT_EQ(f["tandry_item_id"], Value(""));
  EXPECT_EQ(json_stringify(f["rematch_dude_types"]), "[]");
  for (const char* record : {"best_runs", "gold_pairings", "achievement_progress"}) {
    EXPECT_EQ(json_stringify(f[record]), "{}") << record;
  }
  // The per-tier lists have four entries, for tier indexes 0 to 3, and stay full length even when
  // there is nothing in them.
  EXPECT_EQ(json_stringify(f["ensemble_cache"]), "[[],[],[],[]]");
  EXPECT_EQ(json_stringify(f["collectibles_by_tier"]), "[{},{},{},{}]");
  EXPECT_EQ(json_stringify(f["platforms_played"]), "[\"ios\",\"windows\"]");
  // With no gold stars, tier indexes 0 and 1 are open and 2 and 3 are closed.
  EXPECT_EQ(json_stringify(TIERS_UNLOCKED), "[true,true,false,false]");
  EXPECT_EQ(COLLECTIBLES, COLLECTIBLES_BY_TIER.at(1));  // the same record
  EXPECT_EQ(TANDRY_COHORT_STRING, Value("1.2.3"));
  // windows is already in the list, so a second refresh must not add it again.
  platforms_played_refresh();
  EXPECT_EQ(json_stringify(PLATFORMS_PLAYED), "[\"ios\",\"windows\"]");
}

TEST_F(GlobalSave, PathsDifferOnlyInTheFolder) {
  EXPECT_EQ(global_save_file_location(), "Game/global.json");
  EXPECT_EQ(global_save_file_location(true), "Backup/Game/global.json");
  // A folder given by the caller takes the place of Game. One that climbs out with two dots yields
  // an empty path.
  EXPECT_EQ(global_save_file_location(false, Value("U")), "U/global.json");
  EXPECT_EQ(global_save_file_location(false, Value("../U")), "");
}

TEST_F(GlobalSave, AProfileRoundTripsAndTheLastWriteWins) {
  load_global_progress();  // no file: a new player's profile
  // Loading with no file present sets up defaults in memory only and must not create a file.
  EXPECT_FALSE(any_file());
  EXPECT_EQ(PRIOR_VERSION_PLAYED, Value("1.2.3"));
  FOLLOW_BEG_DISMISSED = true;
  MINUTES_PLAYED = 12.5;
  CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = 3;
  CLOUDSAVE_TANDRY_ITEM_ID = "item9";
  SAVES_MANAGER_VIEWED = true;
  CHECKED_GUEST_SAVE = true;
  REORDERED_ROSTER = true;
  DUDE_JUICE_USED = true;
  REMATCH_DUDE_TYPES = array_of({"a", "b", "c", "d", "e", "f"});
  // Only tier index 2 gets flyers, so a round trip that mixed up the tiers would change the
  // written JSON.
  array_set(ENSEMBLE_FLYERS_CACHE_BY_TIER, 2, array_of({"a", "b"}));
  ACHIEVEMENT_PROGRESS = struct_create(
      {{"ach_win", struct_create({{"id", "ach_win"}, {"progress", 4}, {"complete", false}})}});
  struct_set(COLLECTIBLES_BY_TIER.at(1), "a",
             struct_create({{"id", "a"}, {"silver_star", true}, {"gold_star", true}}));
  // Kept in a local and assigned to COLLECTIBLE_IDS only after the crash, so the reloaded counts
  // go over a and b.
  const Value ids = array_of({"a", "b"});  // the collectibles the counts go over
  BEST_RUNS = struct_create({{"R1", struct_create({{"id", "R1"},
                                                   {"best_round", 40},
                                                   {"rank", 1},
                                                   {"sort_string", "x"},
                                                   {"dude_type_roster", array_of({"a", "b"})}})}});
  ASSERT_TRUE(save_global_progress());
  // The text of the first write is kept to be compared with the backup after the second.
  const std::string first = read("Game/global.json");
  // The whole record is replaced, R1 by R2. A save that merged with the file on disk would leave
  // R1 in it.
  BEST_RUNS = struct_create({{"R2", struct_create({{"id", "R2"},
                                                   {"best_round", 7},
                                                   {"rank", 2},
                                                   {"version_string", "v1.2"},
                                                   {"version_sort_string", "001002"},
                                                   {"sort_string", "001002_0007"}})}});
  ASSERT_TRUE(save_global_progress());
  // The second save leaves the file it replaced in the backup folder, byte for byte.
  EXPECT_EQ(read("Backup/Game/global.json"), first);
  const std::string second = read("Game/global.json");
  EXPECT_EQ(second.find("R1"), std::string::npos);  // nothing of the first write is merged in

  crash();
  init_tiers();
  COLLECTIBLE_IDS = ids;
  load_global_progress();
  save_files_mark_loaded(SaveKind::global);
  ASSERT_TRUE(save_global_progress());
  // Loaded back whole and written again the same; only the counts are recomputed.
  const Value again = file(), before = json_parse(second);
  // Of the ids a and b only a has a gold star, so the recomputed total is 1. The counts are then
  // removed from both sides, because those in the earlier file were not made over this id list.
  EXPECT_EQ(again["collectible_counts_cached"].at(1)["totals"]["gold_star"], Value(1));
  struct_remove(again, "collectible_counts_cached");
  struct_remove(before, "collectible_counts_cached");
  EXPECT_EQ(json_stringify(again), json_stringify(before));
  // BEST_RUN is not a key of the file. It is worked out from the loaded runs, and R2 with its best
  // round of 7 is the only one.
  EXPECT_EQ(BEST_RUN, Value(7));
  EXPECT_EQ(json_stringify(REMATCH_DUDE_TYPES), "[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\"]");
  EXPECT_EQ(MINUTES_PLAYED, Value(12.5));
  EXPECT_EQ(TANDRY_COHORT_STRING, Value("1.2.3"));
  EXPECT_EQ(json_stringify(COLLECTIBLES),
            "{\"a\":{\"id\":\"a\",\"silver_star\":true,\"gold_star\":true}}");
}

TEST_F(GlobalSave, NothingIsWrittenBeforeTheProfileWasLoaded) {
  put("Game/global.json", "{\"minutes_played\":99}");
  crash();
  // A reset fills the globals with defaults but does not count as a load. Were the save let
  // through here, the stored 99 minutes would be replaced by 0.
  global_progress_reset();
  EXPECT_FALSE(save_global_progress());
  EXPECT_EQ(read("Game/global.json"), "{\"minutes_played\":99}");
  load_global_progress();
  EXPECT_EQ(MINUTES_PLAYED, Value(99));
  TANDRY_CURRENT_USER = "someone";  // a change of user clears the mark
  EXPECT_FALSE(save_global_progress());
  EXPECT_FALSE(on_disk("someone/global.json"));
  TANDRY_CURRENT_USER = "";
  // Back on the user whose profile was loaded, saving works again without another load.
  EXPECT_TRUE(save_global_progress());
}

// What a load makes of stored files, older ones and broken ones among them.
TEST_F(GlobalSave, LoadingGivesDefaultsAndConvertsOlderRecords) {
  // Each case is a stored text and a check that runs on the globals straight after loading it.
  struct Case {
    const char* name;
    const char* stored;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"no version or cohort", "{\"minutes_played\":1}",
       [] {
         // With nothing stored, the running build stands in for both the prior version and the
         // cohort.
         EXPECT_EQ(PRIOR_VERSION_PLAYED, Value("1.2.3"));
         EXPECT_EQ(COHORT, Value("1.2.3"));
         EXPECT_EQ(TANDRY_COHORT_STRING, COHORT);
       }},
      {"an older version", "{\"version\":\"0.9\",\"cohort\":\"0.5\"}",
       [] {
         // Stored values win over the running build. The cohort keeps the version it was first
         // given, apart from the last version played.
         EXPECT_EQ(PRIOR_VERSION_PLAYED, Value("0.9"));
         EXPECT_EQ(COHORT, Value("0.5"));
         EXPECT_EQ(TANDRY_COHORT_STRING, Value("0.5"));
       }},
      {"only the old collectibles", "{\"collectibles\":{\"a\":{\"id\":\"a\",\"mastered\":true}}}",
       [] {
         // The old mastered flag becomes silver_star and is dropped, and gold_star is added as
         // false. The converted records go to tier 1, leaving tiers 2 and 3 empty.
         EXPECT_EQ(json_stringify(COLLECTIBLES),
                   "{\"a\":{\"id\":\"a\",\"silver_star\":true,"
                   "\"gold_star\":false}}");
         EXPECT_EQ(COLLECTIBLES, COLLECTIBLES_BY_TIER.at(1));
         EXPECT_EQ(json_stringify(COLLECTIBLES_BY_TIER.at(2)), "{}");
         EXPECT_EQ(json_stringify(COLLECTIBLES_BY_TIER.at(3)), "{}");
       }},
      {"both collectible keys",
       "{\"collectibles_by_tier\":[{},{\"x\":{}},{\"y\":{}}],\"collectibles\":{\"z\":{}}}",
       [] {
         // When both keys are present, the old collectibles replace tier 1, so x gives way to z.
         // Tier 2 keeps y, and the three stored tiers are extended to four.
         EXPECT_EQ(json_stringify(COLLECTIBLES_BY_TIER),
                   "[{},{\"z\":{\"gold_star\":false}},{\"y\":{}},{}]");  // padded with records
       }},
      {"a rematch roster with an unknown type",
       "{\"rematch_dude_types\":[\"a\",\"b\",\"c\",\"d\",\"e\",\"zz\"]}",
       [] { EXPECT_EQ(json_stringify(REMATCH_DUDE_TYPES), "[]"); }},
      {"a known rematch roster", "{\"rematch_dude_types\":[\"f\",\"a\",\"b\",\"c\",\"d\",\"e\"]}",
       [] {
         // Six known ids are kept in their stored order. In the case above, the single unknown id
         // empties the whole roster instead of leaving five.
         EXPECT_EQ(json_stringify(REMATCH_DUDE_TYPES), "[\"f\",\"a\",\"b\",\"c\",\"d\",\"e\"]");
       }},
      {"a best run with relics, no pairings",
       "{\"best_runs\":{\"R\":{\"id\":\"R\",\"best_round\":105,\"rank\":1,\"relics\":[\"r1\"],"
       "\"dude_type_roster\":[\"basic\",\"a\",\"b\"]}}}",
       [] {
         const Value run = struct_get(BEST_RUNS, "R");
         // An older run keeps its relics under another key. The list moves to items and the old
         // key goes, so later code has one place to look.
         EXPECT_EQ(json_stringify(run["items"]), "[\"r1\"]");
         EXPECT_FALSE(struct_exists(run, "relics"));
         EXPECT_EQ(BEST_RUN, Value(105));
         EXPECT_EQ(array_length(BEST_RUNS_ORDERED.at(1)), 1);
         // The missing pairings are rebuilt from the run's roster. Leaving basic out, a and b
         // remain, and each is listed under the other.
         EXPECT_EQ(json_stringify(GOLD_PAIRINGS), "{\"a\":[\"b\"],\"b\":[\"a\"]}");
       }},
      {"achievements",
       "{\"achievement_progress\":{\"ach_win\":{\"progress\":50},"
       "\"ach_gone\":{\"progress\":1},\"ach_bad\":3}}",
       // Capped at its goal, the record is complete: else it could never complete.
       [] {
         // min(50, 10) gives 10. The entries ach_gone and ach_bad have no registered achievement,
         // and ach_bad is not even a record, so both are dropped.
         EXPECT_EQ(json_stringify(ACHIEVEMENT_PROGRESS),
                   "{\"ach_win\":{\"progress\":10,\"complete\":true}}");
       }},
      {"wrong kinds: the file is refused, a new player's profile stands",
       "{\"minutes_played\":\"lots\",\"best_runs\":[1],\"platforms_played\":7,"
       "\"follow_beg_dismissed\":\"yes\",\"collectibles_by_tier\":{\"a\":1}}",
       [] {
         // The loop sets 77 minutes before loading, so 0 shows that a refused file still resets
         // the profile and does not leave the earlier values standing.
         EXPECT_EQ(MINUTES_PLAYED, Value(0));
         EXPECT_EQ(json_stringify(BEST_RUNS), "{}");
         EXPECT_EQ(json_stringify(PLATFORMS_PLAYED), "[]");
         EXPECT_EQ(FOLLOW_BEG_DISMISSED, Value(false));
         EXPECT_EQ(json_stringify(COLLECTIBLES_BY_TIER), "[{},{},{},{}]");
       }},
      {"null keys take the defaults", "{\"minutes_played\":null,\"cohort\":null,\"x\":1}",
       [] {
         // A null is treated like a missing key, and the unknown key x does not cause the file to
         // be refused.
         EXPECT_EQ(MINUTES_PLAYED, Value(0));
         EXPECT_EQ(COHORT, Value("1.2.3"));
       }},
      {"five gold stars in tier 1",
       "{\"collectibles_by_tier\":[{},{\"a\":{\"gold_star\":true},\"b\":{\"gold_star\":true},"
       "\"c\":{\"gold_star\":true},\"d\":{\"gold_star\":true},\"e\":{\"gold_star\":true}}],"
       "\"collectible_counts_cached\":[{},{\"totals\":{\"gold_star\":99}}]}",
       [] {
         // Five gold stars in tier 1 open tier index 2. Index 3 stays closed, as tier 2 has no
         // stars.
         EXPECT_EQ(json_stringify(TIERS_UNLOCKED), "[true,true,true,false]");
         // The stored total of 99 is ignored. The count is taken again from the records of a to e,
         // which gives 5.
         EXPECT_EQ(COLLECTIBLE_COUNTS_CACHED.at(1)["totals"]["gold_star"], Value(5));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting with no files keeps a case from reading a main or backup file left by the one
    // before.
    fs::remove_all(dir_);
    crash();
    init_tiers();
    // Set after the crash and before the load, since the load counts collectibles over this list.
    COLLECTIBLE_IDS = array_of({"a", "b", "c", "d", "e"});
    put("Game/global.json", c.stored);
    // A value no stored text contains, so a check that finds 0 or 1 minutes knows the load put it
    // there.
    MINUTES_PLAYED = 77;
    load_global_progress();
    c.check();
  }
}

TEST_F(GlobalSave, APlatformIsRecordedOnce) {
  platform_set_os_type(os_windows);
  put("Game/global.json", "{\"platforms_played\":[\"ios\"]}");
  load_global_progress();
  // The current platform is added behind the stored ones during the load itself, with no separate
  // refresh.
  EXPECT_EQ(json_stringify(PLATFORMS_PLAYED), "[\"ios\",\"windows\"]");
  platform_set_os_type(os_linux);
  PLATFORMS_PLAYED = array_create(0);
  platforms_played_refresh();
  // Linux is not among the recorded platforms, so the refresh leaves the list empty.
  EXPECT_EQ(json_stringify(PLATFORMS_PLAYED), "[]");
}

}  // namespace
