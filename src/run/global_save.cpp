/*
 * Gathers the profile's globals into one struct, writes it as global.json, and gives the globals
 * their values for a new profile. save_global_progress builds GlobalSaveContents, whose
 * constructor reads the globals at that moment, turns it into JSON and hands the text to skd_save.
 * A new saved value needs its place in the field list, the constructor and global_progress_reset
 * alike.
 */
#include "src/run/global_save.h"

#include <cstdint>

#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/io/environment.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/platform/platform_checks.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/run/game_modes.h"
#include "src/run/rematch_mode.h"
#include "src/run/save_files.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

// A member set in the constructor but left out of this list would not be a registered field of the
// struct.
const StructType& GlobalSaveContents::type_info() {
  using G = GlobalSaveContents;
  static const StructType t(
      "GlobalSaveContents", nullptr,
      {ENGINE_FIELD(G, version), ENGINE_FIELD(G, follow_beg_dismissed),
       ENGINE_FIELD(G, cloudsave_minutes_played_at_last_upload), ENGINE_FIELD(G, platforms_played),
       ENGINE_FIELD(G, tandry_item_id), ENGINE_FIELD(G, checked_guest_save),
       ENGINE_FIELD(G, dude_juice_used), ENGINE_FIELD(G, ensemble_cache),
       ENGINE_FIELD(G, rematch_dude_types), ENGINE_FIELD(G, achievement_progress),
       ENGINE_FIELD(G, reordered_roster), ENGINE_FIELD(G, saves_manager_viewed),
       ENGINE_FIELD(G, collectibles_by_tier), ENGINE_FIELD(G, collectible_counts_cached),
       ENGINE_FIELD(G, best_runs), ENGINE_FIELD(G, minutes_played), ENGINE_FIELD(G, cohort),
       ENGINE_FIELD(G, gold_pairings)},
      struct_factory<GlobalSaveContents>);
  return t;
}

// The globals are assigned as they are, with no explicit copy of arrays or structs, so the
// snapshot suits immediate writing and not keeping for later. Building one also has a side effect:
// it refreshes the collectible counts.
GlobalSaveContents::GlobalSaveContents() : Struct(type_info()) {
  version = BUILD_VERSION;
  follow_beg_dismissed = FOLLOW_BEG_DISMISSED;
  cloudsave_minutes_played_at_last_upload = CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD;
  platforms_played = PLATFORMS_PLAYED;
  tandry_item_id = CLOUDSAVE_TANDRY_ITEM_ID;
  checked_guest_save = CHECKED_GUEST_SAVE;
  dude_juice_used = DUDE_JUICE_USED;
  ensemble_cache = ENSEMBLE_FLYERS_CACHE_BY_TIER;
  rematch_dude_types = REMATCH_DUDE_TYPES;
  achievement_progress = ACHIEVEMENT_PROGRESS;
  reordered_roster = REORDERED_ROSTER;
  saves_manager_viewed = SAVES_MANAGER_VIEWED;
  collectibles_by_tier = COLLECTIBLES_BY_TIER;
  // The saves screen reads these counts from the file without loading it: a tier left stale by
  // the latest discoveries and stars is recounted before it is written.
  for (double t = 1; t < array_length(TIER_INFO); ++t) collectible_count_refresh(t);
  // Has to stay below the refresh loop, or it could pick up counts from before the recount. That
  // loop starts at 1 because entry 0 is no tier.
  collectible_counts_cached = COLLECTIBLE_COUNTS_CACHED;
  best_runs = BEST_RUNS;
  minutes_played = MINUTES_PLAYED;
  cohort = COHORT;
  gold_pairings = GOLD_PAIRINGS;
}

// Adds the current platform to those already recorded, once each: ["windows"] becomes ["windows",
// "ios"] on an iOS device and stays as it is on Windows. Other systems add nothing, and a value
// that is not an array is replaced by an empty one first.
void platforms_played_refresh() {
  if (!PLATFORMS_PLAYED.is_array()) PLATFORMS_PLAYED = array_create(0);
  const double os = platform_os_type();
  if (os == os_windows) array_push_unique(PLATFORMS_PLAYED, Value("windows"));
  if (os == os_ios) array_push_unique(PLATFORMS_PLAYED, Value("ios"));
  if (os == os_android) array_push_unique(PLATFORMS_PLAYED, Value("android"));
}

std::string global_save_file_location(const Value& backup, const Value& user) {
  const std::string folder = top_level_save_folder(backup.is_undefined() ? false : backup, user);
  // An empty folder gives an empty path; joining it anyway would yield "/global.json", a file at
  // the root.
  return folder.empty() ? "" : folder + "/global.json";
}

bool save_global_progress() {
  // Until the profile is loaded the globals do not hold the player's progress, and writing them
  // would replace the stored profile with them.
  if (!save_files_loaded(SaveKind::global)) {
    echo("save_global_progress: this user's profile was never loaded; nothing is written.");
    return false;
  }
  // Only the JSON is caught: an error the save itself raises ends the game as it says.
  std::string text;
  try {
    // The constructor runs inside the try as well, so an EngineThrow from the count refresh is
    // also reported here and ends in false.
    const Value snapshot(struct_new<GlobalSaveContents>());
    text = json_stringify(snapshot);
  } catch (const EngineThrow& e) {
    echo("save_global_progress: the profile cannot be written as JSON:", e.what());
    return false;
  }
  return skd_save(global_save_file_location(), text);
}

// Changes the globals in memory and writes no file itself; the new state reaches the disk with a
// later save.
void global_progress_reset() {
  collectibles_by_tier_reset();          // 1
  FOLLOW_BEG_DISMISSED = false;          // 2
  PRIOR_VERSION_PLAYED = BUILD_VERSION;  // 3
  // Depends on step 1: taken earlier, entry 1 would still hold the previous profile's
  // collectibles. The length test guards the index, and a new struct stands in when there is no
  // tier 1.
  COLLECTIBLES =
      array_length(COLLECTIBLES_BY_TIER) > 1 ? COLLECTIBLES_BY_TIER.at(1) : struct_create();  // 4
  CLOUDSAVE_TANDRY_ITEM_ID = "";                                                              // 5
  BEST_RUN = 0;                                                                               // 6
  BEST_RUNS = struct_create();                                                                // 7
  if (!BEST_RUNS_ORDERED.is_array()) BEST_RUNS_ORDERED = array_create(0);
  // Emptied here and refilled in the loop below with one empty list per tier.
  array_resize(BEST_RUNS_ORDERED, 0);  // 8
  if (!ENSEMBLE_FLYERS_CACHE_BY_TIER.is_array()) ENSEMBLE_FLYERS_CACHE_BY_TIER = array_create(0);
  if (!TIERS_UNLOCKED.is_array()) TIERS_UNLOCKED = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(TIER_INFO)); ++i) {  // 9
    // Pads each array until index i exists, so the three writes below land on an entry.
    // BEST_RUNS_ORDERED, just emptied, grows by one placeholder per pass, which is overwritten at
    // once; an array that is long enough is left alone.
    for (const Value* a : {&BEST_RUNS_ORDERED, &ENSEMBLE_FLYERS_CACHE_BY_TIER, &TIERS_UNLOCKED}) {
      while (static_cast<int64_t>(array_length(*a)) <= i) array_push(*a, Value());
    }
    array_set(BEST_RUNS_ORDERED, i, array_create(0));
    array_set(ENSEMBLE_FLYERS_CACHE_BY_TIER, i, array_create(0));
    // With 4 entries this gives true, true, false, false: tier 1 is the one playable tier open at
    // the start.
    array_set(TIERS_UNLOCKED, i, i <= 1);
  }
  COMBAT_CONSUMABLE_TUTORIAL_SEEN = false;      // 10
  CHECKED_GUEST_SAVE = false;                   // 11
  SAVES_MANAGER_VIEWED = false;                 // 12
  CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = 0;  // 13
  MINUTES_PLAYED = 0;                           // 14
  REMATCH_DUDE_TYPES = array_create(0);         // 15
  GOLD_PAIRINGS = struct_create();              // 16
  ACHIEVEMENT_PROGRESS = struct_create();       // 17
  REORDERED_ROSTER = false;                     // 18
  DUDE_JUICE_USED = false;                      // 19
  CLOUD_SAVING_PROMPT_SHOWN = false;            // 20
  // Keeps the build on which the profile was reset, whereas the saved version is read afresh from
  // BUILD_VERSION for each snapshot.
  COHORT = BUILD_VERSION;                       // 21
  TANDRY_COHORT_STRING = BUILD_VERSION;         // 22
  platforms_played_refresh();                   // 23
}

}  // namespace skirmada
