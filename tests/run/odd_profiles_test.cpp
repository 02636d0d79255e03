// Global saves of odd shapes from the real start-up: a key missing, null, empty or of another
// kind takes its default and the rest of the profile loads; a profile that names none of its
// keys, or whose play time or lists a cloud sync or a screen could not use, is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/core/data/struct_fields.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/game_modes.h"
#include "src/run/global_save.h"
#include "src/run/rematch_mode.h"
#include "src/run/save_checks.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"
#include "tests/run/odd_shapes.h"
#include "tests/run/run_save_fixture.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;
using skirmada::testing::json_of;
using skirmada::testing::OddShape;

namespace {

// Saves one good profile, damages a fresh copy of it in one way per table entry, and starts the
// game on the result. Each entry says whether the profile should still load and checks the globals
// afterwards. The checks pair the damaged key's default with a neighbouring value that must
// survive, so a loader that gave up halfway would be noticed. The entries share one set of globals
// and one save folder, so the loop resets both the files and the list of refusals before each
// restart.
class OddProfiles : public skirmada::testing::RunSaveTest {};

// A list of n distinct names.
Value names(int n) {
  const Value out = array_create(0);
  for (int i = 0; i < n; ++i) array_push(out, Value("type_" + std::to_string(i)));
  return out;
}

}  // namespace

TEST_F(OddProfiles, EachShapeTakesItsDefaultOrIsRefusedFromTheStartUp) {
  // A profile of 42 minutes with its flags raised, a cohort of its own and a gold star.
  MINUTES_PLAYED = 42;
  // The saved values differ from the defaults, true against false and 42 against 0, so a value
  // that was loaded can be told from one that was dropped.
  FOLLOW_BEG_DISMISSED = true;
  DUDE_JUICE_USED = true;
  COHORT = "0.9.1";
  struct_set(COLLECTIBLES_BY_TIER.at(1), "helmet", struct_create({{"gold_star", true}}));
  ASSERT_TRUE(save_global_progress());
  // Kept as text: each entry parses its own record from it, and no damage carries over to the
  // next.
  const std::string good = read("Game/global.json");
  const auto minutes_kept = [] { EXPECT_EQ(MINUTES_PLAYED, Value(42)); };
  // The star was stored in the record at index 1 of the tiers and is read back through
  // COLLECTIBLES, so this also covers the way from one to the other.
  const auto star_kept = [] {
    EXPECT_EQ(json_of(struct_get(COLLECTIBLES, "helmet")), "{\"gold_star\":true}");
  };
  // Each entry holds a name, the change made to the parsed profile, whether the profile is still
  // accepted, and the check run after the restart. An entry that damages the minutes looks at the
  // star instead, and one that damages the tiers looks at the minutes.
  const OddShape shapes[] = {
      {"minutes that are a text", [](const Value& f) { f.set("minutes_played", "lots"); }, true,
       [&] {
         EXPECT_EQ(MINUTES_PLAYED, Value(0));
         star_kept();
       }},
      {"null minutes", [](const Value& f) { f.set("minutes_played", undefined); }, true,
       [] { EXPECT_EQ(MINUTES_PLAYED, Value(0)); }},
      {"a flag that is a text", [](const Value& f) { f.set("follow_beg_dismissed", "yes"); }, true,
       [&] {
         EXPECT_EQ(FOLLOW_BEG_DISMISSED, Value(false));
         minutes_kept();
       }},
      {"no flag", [](const Value& f) { struct_remove(f, "follow_beg_dismissed"); }, true,
       [&] {
         EXPECT_EQ(FOLLOW_BEG_DISMISSED, Value(false));
         minutes_kept();
       }},
      {"best runs that are a list", [](const Value& f) { f.set("best_runs", json_parse("[1]")); },
       true,
       [&] {
         EXPECT_EQ(json_of(BEST_RUNS), "{}");
         minutes_kept();
       }},
      {"a cohort that is a number", [](const Value& f) { f.set("cohort", 5); }, true,
       [&] {
         // The default is the running build's version, neither the saved "0.9.1" nor a text made
         // from the 5.
         EXPECT_EQ(COHORT, BUILD_VERSION);
         minutes_kept();
       }},
      {"an empty cohort", [](const Value& f) { f.set("cohort", ""); }, true,
       [] { EXPECT_EQ(COHORT, Value("")); }},
      {"played platforms that are a text", [](const Value& f) { f.set("platforms_played", "ios"); },
       true,
       [&] {
         // A failed ASSERT leaves this lambda alone, so the remaining entries still run. The bound
         // leaves room for one platform in the list, yet a text taken apart into "i", "o" and "s"
         // would give three and fail.
         ASSERT_TRUE(PLATFORMS_PLAYED.is_array());
         EXPECT_LE(array_length(PLATFORMS_PLAYED), 1);
         minutes_kept();
       }},
      {"collectibles by tier that are a record",
       [](const Value& f) {
         f.set("collectibles_by_tier", struct_create({{"helmet", 1}}));
       },
       true,
       [&] {
         // The default is four empty records and not an empty list, so indexing by tier still
         // works. The star is lost with them, hence the check on the minutes.
         EXPECT_EQ(json_of(COLLECTIBLES_BY_TIER), "[{},{},{},{}]");
         minutes_kept();
       }},
      {"the older collectibles that are a text, beside the tiers' records",
       [](const Value& f) { f.set("collectibles", "helmet"); }, true,
       [] { EXPECT_EQ(json_of(COLLECTIBLES), "{}"); }},
      {"achievements that are a list",
       [](const Value& f) { f.set("achievement_progress", json_parse("[1,2]")); }, true,
       [&] {
         EXPECT_EQ(json_of(ACHIEVEMENT_PROGRESS), "{}");
         star_kept();
       }},
      {"a rematch roster that is a text", [](const Value& f) { f.set("rematch_dude_types", "x"); },
       true,
       [&] {
         EXPECT_EQ(json_of(REMATCH_DUDE_TYPES), "[]");
         star_kept();
       }},
      {"gold pairings that are a number", [](const Value& f) { f.set("gold_pairings", 3); }, true,
       [&] {
         EXPECT_EQ(json_of(GOLD_PAIRINGS), "{}");
         star_kept();
       }},
      {"gold pairings with a member that is no array",
       [](const Value& f) {
         f.set("gold_pairings", json_parse("{\"knight\":3,\"medic\":[\"knight\"]}"));
       },
       true,
       [&] {
         // The kind is checked for the whole record and not for its members: the 3 under "knight"
         // comes through as saved. Code that reads GOLD_PAIRINGS can't count on each member being
         // an array.
         EXPECT_EQ(json_of(GOLD_PAIRINGS), "{\"knight\":3,\"medic\":[\"knight\"]}");
         star_kept();
       }},
      {"an ensemble cache that is a record",
       [](const Value& f) {
         f.set("ensemble_cache", struct_create({{"a", 1}}));
       },
       true,
       [&] {
         EXPECT_EQ(json_of(ENSEMBLE_FLYERS_CACHE_BY_TIER), "[[],[],[],[]]");
         star_kept();
       }},
      // A value no save holds is dropped alone: it takes its default, the rest loads.
      {"minutes below zero", [](const Value& f) { f.set("minutes_played", -1); }, true,
       [&] {
         // A number of the right kind can still be out of range: -1 becomes 0 and the profile is
         // kept.
         EXPECT_EQ(MINUTES_PLAYED, Value(0));
         star_kept();
       }},
      {"gold pairings of 2,000 names",
       [](const Value& f) {
         f.set("gold_pairings", struct_create({{"knight", names(2000)}}));
       },
       true,
       [&] {
         const Value knight = struct_get(GOLD_PAIRINGS, "knight");
         // Passes whether "knight" is gone or its list was shortened; what must not come through
         // is the full list of 2,000. The kind is tested first, so the length is taken of an array
         // alone.
         EXPECT_FALSE(knight.is_array() && array_length(knight) >= 2000);
         star_kept();
       }},
      // Refused: a new player's profile stands.
      {"none of the profile's keys",
       [](const Value& f) {
         for (const std::string& key : struct_get_names_list(f)) struct_remove(f, key);
         // One unknown key keeps the record from being empty, so the refusal comes from the
         // missing names and not from an empty file.
         f.set("only", 1);
       },
       false, [] { EXPECT_EQ(json_of(BEST_RUNS), "{}"); }},
  };
  for (const OddShape& s : shapes) {
    SCOPED_TRACE(s.name);
    const Value file = json_parse(good);
    s.change(file);
    // Whatever the previous start-up left in the folder goes first, so the damaged profile is the
    // one file there to load.
    fs::remove_all(dir_);
    put("Game/global.json", json_stringify(file));
    // Refusals add up across start-ups, so the list is emptied just before the restart it is meant
    // to count.
    save_refusals_clear();
    crash();  // the start-up loads the global save
    // Falling back to a default for one key is no refusal; turning the whole profile down counts
    // as exactly one.
    EXPECT_EQ(save_refusals().size(), s.kept ? 0u : 1u);
    EXPECT_EQ(DUDE_JUICE_USED, Value(s.kept));  // no shape touches it
    s.check();
  }
}
