/*
 * Keeps a board of run snapshots per tier in two linked shapes: BEST_RUNS, keyed by run id, is the
 * store, and BEST_RUNS_ORDERED holds the same records sorted for display. Saving a run builds a
 * BestRunInfo from the run's globals, weighs it against its tier's list, writes it to the store
 * and then rebuilds a list from the store. Because the record objects are shared, a change such as
 * a pin shows in both. The tier lists exist only after best_runs_ordered_refresh; until then a
 * save finds no list and applies no cap.
 */
#include "src/meta/best_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/core/log/echo.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/core/text/numberstring.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievements.h"
#include "src/run/game_modes.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/run_stats.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/version.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// Rounds and builds are compared as doubles; values closer than this count as equal.
constexpr double kEpsilon = 0.00001;

// A missing or non-numeric field counts as 0, so a loaded record without a round can still be
// compared.
double number_of(const Value& v) { return v.is_numeric() ? real(v) : 0; }

// The record's tier: its rank, 1 when it has none.
Value tier_of(const Value& record) {
  const Value rank = record.is_struct_value() ? struct_get(record, "rank") : Value();
  return rank.is_undefined() ? Value(1) : rank;
}

// Never lowers BEST_RUN, so displacing or cutting the record that set it leaves the highest round
// standing.
void raise_best_run(const Value& record) {
  const double round = number_of(struct_get(record, "best_round"));
  if (round > number_of(BEST_RUN) + kEpsilon) BEST_RUN = round;
}

// The stored records in struct order.
std::vector<Value> stored_records() {
  std::vector<Value> out;
  if (!BEST_RUNS.is_struct_value()) return out;
  for (const std::string& id : struct_get_names_list(BEST_RUNS)) {
    out.push_back(struct_get(BEST_RUNS, id));
  }
  return out;
}

// Sorts the list by sort_string, descending as text.
void sort_descending(const Value& list) {
  std::vector<Value> records;
  for (size_t i = 0; i < array_length(list); ++i) records.push_back(list.at(int64_t(i)));
  // Text order matches numeric order because both parts of the key are zero-padded: "001000_0057"
  // comes before "001000_0009". The sort is stable, so records with equal keys stay in the order
  // they had in the list.
  std::stable_sort(records.begin(), records.end(), [](const Value& a, const Value& b) {
    return engine::string(struct_get(a, "sort_string")) >
           engine::string(struct_get(b, "sort_string"));
  });
  // The list is emptied and refilled instead of replaced, so BEST_RUNS_ORDERED and other holders
  // keep the same object.
  array_resize(list, 0);
  for (const Value& r : records) array_push(list, r);
}

// Gives undefined for a tier that is not a number, is negative, has a fraction or lies past the
// last list; callers test is_array before using the result.
Value tier_list(const Value& tier) {
  if (!BEST_RUNS_ORDERED.is_array() || !tier.is_numeric()) return undefined;
  const double t = real(tier);
  if (t < 0 || t >= array_length(BEST_RUNS_ORDERED) || t != std::floor(t)) return undefined;
  return BEST_RUNS_ORDERED.at(static_cast<int64_t>(t));
}

}  // namespace

// The fields are registered under the same names as the keys of a loaded plain record, so the
// functions below read both kinds through struct_get.
const StructType& BestRunInfo::type_info() {
  static const StructType t(
      "BestRunInfo", nullptr,
      {ENGINE_FIELD(BestRunInfo, id), ENGINE_FIELD(BestRunInfo, best_round),
       ENGINE_FIELD(BestRunInfo, pinned), ENGINE_FIELD(BestRunInfo, rank),
       ENGINE_FIELD(BestRunInfo, version_string), ENGINE_FIELD(BestRunInfo, version_sort_string),
       ENGINE_FIELD(BestRunInfo, sort_string), ENGINE_FIELD(BestRunInfo, game_mode),
       ENGINE_FIELD(BestRunInfo, money_spent), ENGINE_FIELD(BestRunInfo, money_earned),
       ENGINE_FIELD(BestRunInfo, dude_type_roster), ENGINE_FIELD(BestRunInfo, items),
       ENGINE_FIELD(BestRunInfo, trinkets_equipped), ENGINE_FIELD(BestRunInfo, dude_counts)},
      struct_factory<BestRunInfo>);
  return t;
}

BestRunInfo::BestRunInfo() : Struct(type_info()) {
  id = CURRENT_RUN_ID;
  best_round = WEEK;
  // Reads the pin from the record stored under the same id; the new snapshot will replace that
  // record, and the pin would be lost otherwise.
  pinned = best_run_is_pinned(CURRENT_RUN_ID);
  rank = TIER;
  const Value parts = game_version_to_array(BUILD_VERSION);
  // Only the first two parts of the build count, and a missing one is 0. Major 1 and minor 12 give
  // 1012 and so "001012", which sorts above "001009" for minor 9.
  const double major = array_length(parts) > 0 ? real(parts.at(0)) : 0;
  const double minor = array_length(parts) > 1 ? real(parts.at(1)) : 0;
  version_string = "v" + engine::string(major) + "." + engine::string(minor);
  version_sort_string = numberstring_prefix_zeroes(major * 1000 + minor, 6);
  sort_string = "";
  game_mode = GAME_MODE;
  money_spent = run_stat_get_value("money_spent");
  money_earned = run_stat_get_value("total_earnings");
  // A copy, so later changes to the roster do not reach into the stored snapshot.
  dude_type_roster = variable_clone(ROSTER_ORDER);
  items = array_create(0);
  for (size_t i = 0; i < array_length(ITEM_ACQUISITION_ORDER); ++i) {
    const Value entry = ITEM_ACQUISITION_ORDER.at(int64_t(i));
    const Value type = entry.is_struct_value() ? struct_get(entry, "type") : Value();
    if (type == Value("relic") || type == Value("trinket")) {
      array_push(items, struct_get(entry, "id"));
    } else if (type == Value("food")) {
      array_push(items, variable_clone(struct_get(entry, "food")));
    } else {
      // The 0 holds the place of an acquisition of another kind, so positions in items keep
      // matching those in ITEM_ACQUISITION_ORDER.
      array_push(items, 0);
    }
  }
  trinkets_equipped = variable_clone(TRINKETS_EQUIPPED);
  dude_counts = struct_create();
  for (size_t i = 0; i < array_length(ROSTER_ORDER); ++i) {
    const Value type = ROSTER_ORDER.at(int64_t(i));
    struct_set(dude_counts, engine::string(type), roster_get_num_zuvov_of_type(type));
  }
}

void best_run_save_current() {
  // The id must be settled before the snapshot is built, since the constructor copies it and looks
  // up the pin with it. Later saves of the same run reuse it and so meet their own earlier record.
  if (CURRENT_RUN_ID == Value("")) CURRENT_RUN_ID = run_generate_random_id();
  best_run_save(Value(struct_new<BestRunInfo>()));
  best_runs_check_achievements();
}

void best_run_save(const Value& record) {
  const std::string id = engine::string(struct_get(record, "id"));
  const Value stored = struct_exists(BEST_RUNS, id) ? struct_get(BEST_RUNS, id) : Value();
  const Value list = tier_list(tier_of(record));
  const double round = number_of(struct_get(record, "best_round"));
  if (stored.is_struct_value()) {
    // A run already stored needs no free place, so only its rounds are compared. With 40 stored, a
    // new 40 replaces it and brings its items and money up to date, while 39 is dropped.
    if (number_of(struct_get(stored, "best_round")) > round + kEpsilon) return;
  } else if (list.is_array() && array_length(list) >= number_of(NUM_BEST_RUNS_TO_SAVE)) {
    Value weakest;
    int64_t at = -1;
    // The list is in best-first order, so the first unpinned record met from the end is the
    // weakest one that may go.
    for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
      const Value r = list.at(i);
      if (!best_run_is_pinned(struct_get(r, "id"))) {
        weakest = r;
        at = i;
        break;
      }
    }
    // Every place is pinned, so the new run is not stored.
    if (at < 0) return;
    const double weakest_round = number_of(struct_get(weakest, "best_round"));
    // The padded key is read back as a number, "001000" as 1000; a weakest record without a key
    // counts as build 0.
    const double build =
        std::atof(engine::string(struct_get(record, "version_sort_string")).c_str());
    const Value weakest_key = struct_get(weakest, "version_sort_string");
    const double weakest_build =
        weakest_key.is_undefined() ? 0 : std::atof(engine::string(weakest_key).c_str());
    // Against a weakest record of round 20 and build 1000, round 20 of the same build gets in,
    // round 19 does not, and round 5 of build 1001 does.
    const bool by_round = round > weakest_round - kEpsilon;
    const bool by_build = build > weakest_build + kEpsilon;
    if (!by_round && !by_build) return;
    // Removal from the store is what counts for good, since the lists are rebuilt from it.
    struct_remove(BEST_RUNS, engine::string(struct_get(weakest, "id")));
    array_delete(list, static_cast<double>(at), 1);
  }
  raise_best_run(record);
  // Must come before the rebuild, which reads BEST_RUNS and would otherwise miss the new record.
  struct_set(BEST_RUNS, id, record);
  best_runs_ordered_refresh_tier(TIER);
}

bool best_run_is_pinned(const Value& id) {
  if (!id.is_string() || !BEST_RUNS.is_struct_value() || !struct_exists(BEST_RUNS, id.str())) {
    return false;
  }
  // A record without the key counts as unpinned.
  const Value pinned = struct_get(struct_get(BEST_RUNS, id.str()), "pinned");
  return !pinned.is_undefined() && static_cast<bool>(pinned);
}

void best_run_toggle_pinned(const Value& id) {
  if (!id.is_string() || !BEST_RUNS.is_struct_value() || !struct_exists(BEST_RUNS, id.str())) {
    return;
  }
  // Writes into the shared record, so the tier list shows the new pin at once; the pin is no part
  // of the sort key, so no new sort is needed.
  struct_set(struct_get(BEST_RUNS, id.str()), "pinned", !best_run_is_pinned(id));
}

// Does nothing once "relics" is gone, so it can be run again on a converted record. A "relics"
// value that is not an array leaves an empty items list.
void best_run_validate_data(const Value& record) {
  if (!record.is_struct_value() || !struct_exists(record, "relics")) return;
  const Value relics = struct_get(record, "relics");
  const Value items = array_create(0);
  if (relics.is_array()) {
    for (size_t i = 0; i < array_length(relics); ++i) array_push(items, relics.at(int64_t(i)));
  }
  struct_set(record, "items", items);
  struct_remove(record, "relics");
}

// The build defaults have to be written first, because the key is put together from them. "000000"
// places such a record below those of numbered builds.
void best_run_set_sort_string(const Value& record) {
  if (struct_get(record, "version_sort_string").is_undefined()) {
    struct_set(record, "version_string", "v0.0");
    struct_set(record, "version_sort_string", "000000");
  }
  struct_set(record, "sort_string",
             engine::string(struct_get(record, "version_sort_string")) + "_" +
                 numberstring_prefix_zeroes(struct_get(record, "best_round"), 4));
}

void best_runs_ordered_refresh() {
  const size_t tiers = TIER_INFO.is_array() ? array_length(TIER_INFO) : 0;
  if (!BEST_RUNS_ORDERED.is_array()) BEST_RUNS_ORDERED = array_create(0);
  // The outer array is kept, but each tier gets a new list object, so a list fetched before this
  // call is no longer the one in use.
  array_resize(BEST_RUNS_ORDERED, 0);
  for (size_t t = 0; t < tiers; ++t) array_push(BEST_RUNS_ORDERED, array_create(0));
  for (const Value& record : stored_records()) {
    if (!record.is_struct_value()) continue;
    const Value list = tier_list(tier_of(record));
    if (!list.is_array()) {
      echo("best_runs_ordered_refresh: a best run of a tier without a list stays unlisted:",
           struct_get(record, "id"), tier_of(record));
      continue;
    }
    array_push(list, record);
  }
  for (size_t t = 0; t < array_length(BEST_RUNS_ORDERED); ++t) {
    const Value list = BEST_RUNS_ORDERED.at(int64_t(t));
    for (size_t i = 0; i < array_length(list); ++i) {
      // BEST_RUN is raised before the cut so that a record about to drop off the list still
      // counts, and the keys are filled in before the sort reads them.
      raise_best_run(list.at(int64_t(i)));
      best_run_set_sort_string(list.at(int64_t(i)));
    }
    sort_descending(list);
    const double cap = number_of(NUM_BEST_RUNS_TO_SAVE);
    if (array_length(list) > cap) array_resize(list, cap);
  }
}

// Rebuilds from the store alone, leaving the other tiers' lists as they are; a tier without a list
// is ignored.
void best_runs_ordered_refresh_tier(const Value& tier) {
  const Value list = tier_list(tier);
  if (!list.is_array()) return;
  array_resize(list, 0);
  for (const Value& record : stored_records()) {
    // Goes through tier_of, so records without a rank are gathered under tier 1 here just as in
    // the full refresh.
    if (!record.is_struct_value() || !(tier_of(record) == tier)) continue;
    best_run_set_sort_string(record);
    raise_best_run(record);
    array_push(list, record);
  }
  sort_descending(list);
}

Value run_generate_random_id() {
  for (;;) {
    const std::string id = generate_consonumeric_string(5, true);
    if (!BEST_RUNS.is_struct_value() || !struct_exists(BEST_RUNS, id)) return Value(id);
  }
}

}  // namespace skirmada
