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
#include "src/run/save_checks.h"
#include "src/run/save_files.h"
#include "src/run/save_limits.h"
#include "src/run/tier_availability.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

using Kind = SaveValueKind;

// The keys of a profile, "version" aside (other JSON files hold one too), with the older
// "collectibles".
constexpr const char* kProfileKeys[] = {"follow_beg_dismissed",
                                        "cloudsave_minutes_played_at_last_upload",
                                        "platforms_played",
                                        "tandry_item_id",
                                        "checked_guest_save",
                                        "dude_juice_used",
                                        "ensemble_cache",
                                        "rematch_dude_types",
                                        "achievement_progress",
                                        "reordered_roster",
                                        "saves_manager_viewed",
                                        "collectibles_by_tier",
                                        "collectible_counts_cached",
                                        "best_runs",
                                        "minutes_played",
                                        "cohort",
                                        "gold_pairings",
                                        "collectibles"};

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

// At most `max` members, each that is an array of at most `max` entries. A member of another
// kind costs the profile nothing: the recording makes it an array again when it next pairs.
void check_id_lists(SaveShape& shape, const Value& record, std::string_view what, double max) {
  if (!record.is_struct_value()) return;
  shape.at_most(what, save_count(record), max);
  for (const std::string& id : struct_get_names_list(record)) {
    const Value list = struct_get(record, id);
    if (!list.is_array()) continue;
    shape.at_most(std::string(what) + " of " + id, save_count(list), max);
  }
}

// Restores an accepted file (steps 4 to 18).
void restore(const Value& data);

}  // namespace

std::string global_save_refusal(const Value& data) {
  SaveShape shape(data);
  bool profile = false;
  for (const char* key : kProfileKeys) profile = profile || struct_exists(data, key);
  if (!profile) shape.fail("it holds none of the profile's keys");
  return shape.reason();
}

void global_save_drop_unsound_values(const Value& data) {
  const auto drop = [](const Value& record, const std::string& key, const std::string& why) {
    echo("load_global_progress: " + why + "; it is dropped.");
    struct_remove(record, key);
  };
  // A key of another kind is no reason either: the restore gives it its default. The minutes
  // decide which profile a cloud sync keeps, so a count no play gives is dropped to 0 and the
  // other copy wins.
  for (const char* key : {"minutes_played", "cloudsave_minutes_played_at_last_upload"}) {
    SaveShape one(data);
    if (!one.within(key, 0, 1e12).ok()) drop(data, key, one.reason());
  }
  const double types = save_roster_types_max();
  // A best run of another kind, or with a field of another kind, is left to the restore (which
  // drops a run that is no record) and the screens. Its counts and its round are bounded: the
  // roster's types are paired with each other into the gold pairings.
  const Value runs = struct_get(data, "best_runs");
  for (const std::string& id : struct_get_names_list(runs)) {
    const Value run = struct_get(runs, id);
    if (!run.is_struct_value()) continue;
    SaveShape one(run, "the best run " + id + " ");
    one.within("best_round", 0, SAVE_ROUND_MAX)
        .at_most("roster", save_count(run.get("dude_type_roster")), types)
        .at_most("dude counts", save_count(run.get("dude_counts")), types);
    if (!one.ok()) drop(runs, id, one.reason());
  }
  SaveShape pairings(data);
  check_id_lists(pairings, struct_get(data, "gold_pairings"), "the gold pairings", types);
  if (!pairings.ok()) drop(data, "gold_pairings", pairings.reason());
  SaveShape rematch(data);
  rematch.at_most("the rematch roster", save_count(struct_get(data, "rematch_dude_types")),
                  save_dudes_max());
  if (!rematch.ok()) drop(data, "rematch_dude_types", rematch.reason());
}

void load_global_progress(const Value& user) {
  global_progress_reset();  // 1
  save_files_mark_loaded(SaveKind::global);
  skd_json_load_checked(global_save_file_location(false, user), "load_global_progress",  // 2, 3
                        [](const Value& data) -> std::string {
                          const std::string why = global_save_refusal(data);
                          if (!why.empty()) return why;
                          global_save_drop_unsound_values(data);
                          restore(data);
                          return why;
                        });
}

namespace {

void restore(const Value& data) {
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
    const Value run = struct_get(BEST_RUNS, id);
    if (!run.is_struct_value()) {
      // Nothing can list, show or pair it, and it would keep the best-runs button showing.
      echo("load_global_progress: the best run", Value(id), "is no record; it is dropped.");
      struct_remove(BEST_RUNS, id);
      continue;
    }
    best_run_validate_data(run);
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
  // The selected tier's records, which a tier other than the first may be: a profile loaded with
  // no run after it keeps the tier chosen before.
  tier_set(TIER);
}

}  // namespace

}  // namespace skirmada
