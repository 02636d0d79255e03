// Loading the global save: the profile reset, the stored keys with their defaults, the older
// records converted, and the derived state rebuilt.

#include <cstdint>
#include <string>

#include "src/core/log/echo.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/run/game_modes.h"
#include "src/run/global_save.h"
#include "src/run/rematch_mode.h"
#include "src/run/save_files.h"
#include "src/run/tier_availability.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

using Kind = SaveValueKind;

bool of_kind(const Value& v, Kind kind) { return save_value_is(v, kind); }

// The key's value; the default when it is absent, null or of another kind (logged).
Value read(const Value& data, std::string_view key, const Value& fallback, Kind kind) {
  const Value v = struct_get(data, key);
  if (v.is_undefined()) return fallback;
  if (!of_kind(v, kind)) {
    echo("load_global_progress: \"" + std::string(key) +
         "\" is of the wrong kind; its default is used.");
    return fallback;
  }
  return kind == Kind::boolean ? Value(static_cast<bool>(v)) : v;
}

// The per-tier array made as long as TIER_INFO, each entry that is not of the kind replaced by
// a new empty one of it.
void pad_per_tier(const Value& array, Kind kind) {
  const double tiers = array_length(TIER_INFO);
  array_resize(array, tiers);
  for (int64_t i = 0; i < static_cast<int64_t>(tiers); ++i) {
    if (!of_kind(array.at(i), kind)) {
      array_set(array, i, kind == Kind::array ? array_create(0) : struct_create());
    }
  }
}

}  // namespace

void load_global_progress(const Value& user) {
  global_progress_reset();  // 1
  save_files_mark_loaded(SaveKind::global);
  const Value data = skd_json_load(global_save_file_location(false, user));     // 2
  if (!data.is_struct_value()) return;                                          // 3
  achievement_progress_parse(struct_get(data, "achievement_progress"));         // 4
  const Value ensemble = read(data, "ensemble_cache", undefined, Kind::array);  // 5
  if (ensemble.is_array()) {
    ENSEMBLE_FLYERS_CACHE_BY_TIER = ensemble;
    pad_per_tier(ENSEMBLE_FLYERS_CACHE_BY_TIER, Kind::array);
  }
  PLATFORMS_PLAYED = read(data, "platforms_played", array_create(0), Kind::array);  // 6
  platforms_played_refresh();
  GOLD_PAIRINGS = read(data, "gold_pairings", struct_create(), Kind::record);  // 7
  FOLLOW_BEG_DISMISSED = read(data, "follow_beg_dismissed", false, Kind::boolean);
  PRIOR_VERSION_PLAYED = read(data, "version", BUILD_VERSION, Kind::string);
  CLOUDSAVE_TANDRY_ITEM_ID = read(data, "tandry_item_id", "", Kind::string);
  SAVES_MANAGER_VIEWED = read(data, "saves_manager_viewed", false, Kind::boolean);
  CHECKED_GUEST_SAVE = read(data, "checked_guest_save", false, Kind::boolean);
  CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD =
      read(data, "cloudsave_minutes_played_at_last_upload", 0, Kind::number);
  REMATCH_DUDE_TYPES = read(data, "rematch_dude_types", array_create(0), Kind::array);
  BEST_RUNS = read(data, "best_runs", struct_create(), Kind::record);
  COHORT = read(data, "cohort", BUILD_VERSION, Kind::string);
  TANDRY_COHORT_STRING = COHORT;
  REORDERED_ROSTER = read(data, "reordered_roster", false, Kind::boolean);
  DUDE_JUICE_USED = read(data, "dude_juice_used", false, Kind::boolean);
  const Value by_tier = read(data, "collectibles_by_tier", undefined, Kind::array);  // 8
  if (by_tier.is_array()) COLLECTIBLES_BY_TIER = by_tier;
  pad_per_tier(COLLECTIBLES_BY_TIER, Kind::record);
  if (struct_exists(data, "collectibles")) {  // 9
    const Value old = read(data, "collectibles", struct_create(), Kind::record);
    if (array_length(COLLECTIBLES_BY_TIER) > 1) array_set(COLLECTIBLES_BY_TIER, 1, old);
  }
  COLLECTIBLES =
      array_length(COLLECTIBLES_BY_TIER) > 1 ? COLLECTIBLES_BY_TIER.at(1) : struct_create();  // 10
  MINUTES_PLAYED = read(data, "minutes_played", 0, Kind::number);                             // 11
  for (const std::string& id : struct_get_names_list(COLLECTIBLES)) {                         // 12
    const Value record = struct_get(COLLECTIBLES, id);
    if (!record.is_struct_value()) continue;
    if (struct_exists(record, "mastered")) {
      struct_set(record, "silver_star", struct_get(record, "mastered"));
      struct_remove(record, "mastered");
    }
    if (!struct_exists(record, "gold_star")) struct_set(record, "gold_star", false);
  }
  for (const std::string& id : struct_get_names_list(BEST_RUNS)) {  // 13
    best_run_validate_data(struct_get(BEST_RUNS, id));
  }
  best_runs_ordered_refresh();  // 14
  tiers_refresh_unlocked();     // 15
  for (int64_t i = static_cast<int64_t>(array_length(REMATCH_DUDE_TYPES)) - 1; i >= 0; --i) {
    const Value type = REMATCH_DUDE_TYPES.at(i);  // 16
    if (!type.is_string() || !struct_exists(DUDE_TYPES, type.str())) {
      echo("load_global_progress: the rematch roster names", type,
           "which is no dude type; the roster is dropped.");
      array_resize(REMATCH_DUDE_TYPES, 0);
      break;
    }
  }
  for (double t = 1; t < array_length(TIER_INFO); ++t) collectible_count_refresh(t);  // 17
  gold_pairings_backfill_best_runs();                                                 // 18
}

}  // namespace skirmada
