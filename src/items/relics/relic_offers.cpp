#include "src/items/relics/relic_offers.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/requirements.h"
#include "src/meta/best_runs.h"
#include "src/run/scavenger_offers.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

bool relic_is_in_scavenger(const Value& relic_id) {
  const Value offers = SCAVENGER_OFFERS_ACCEPTED;
  for (const Value& offer : array_items(offers)) {
    if (offer["relic_to_gain"] == relic_id) return true;
    const Value borrowed = offer["relics_to_borrow"];
    if (borrowed.is_array() && array_contains(borrowed, relic_id)) return true;
  }
  return false;
}

namespace {

// The hash of each relic id of the array, for skipping registry keys.
void add_hashes(std::vector<int32_t>& out, const Value& ids) {
  if (!ids.is_array()) return;
  for (const Value& id : array_items(ids)) {
    if (id.is_string()) out.push_back(variable_get_hash(id.str()));
  }
}

// The offer pool past the early-run set, without the ids whose hashes are listed: the relics
// promised or lent by accepted scavenger offers, and what a stash must leave out. Leaving them
// out while filtering gives what removing them afterwards would.
Value filtered_pool(bool free_only, bool want_promoter, const std::vector<int32_t>& skip) {
  static const int32_t h_id = variable_get_hash("id");
  static const int32_t h_developer = variable_get_hash("developer");
  static const int32_t h_promoter = variable_get_hash("promoter");
  static const int32_t h_free = variable_get_hash("free");
  static const int32_t h_requirements = variable_get_hash("requirements");
  const bool developer_mode = static_cast<bool>(DEVELOPER_MODE);
  const Value ids = array_create(0);
  const Value registry = RELICS;
  const Value owned_record = RELICS_OWNED;
  Struct& owned = owned_record.struct_ref();
  // The registry's own key order; a key's hash serves the ownership test as well.
  registry.struct_ref().for_each([&](int32_t key, const Value& relic) {
    if (!relic.is_struct_value()) return;
    // Registered relics are read through their members; other records by field.
    const RelicInfo* info = struct_cast<RelicInfo>(relic);
    const Struct& r = relic.struct_ref();
    const Value& developer = info ? info->developer : r.get(h_developer);
    if (static_cast<bool>(developer) && !developer_mode) return;
    const Value& promoter_flag = info ? info->promoter : r.get(h_promoter);
    if (static_cast<bool>(promoter_flag) != want_promoter) return;
    if (free_only) {
      const Value& free = info ? info->free : r.get(h_free);
      if (!free.is_undefined() && !static_cast<bool>(free)) return;
    }
    const Value& requirements = info ? info->requirements : r.get(h_requirements);
    if (!requirements.is_undefined() && !requirements_met(requirements)) return;
    if (owned.exists(key)) return;
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) return;
    const Value id = info ? info->id : r.get(h_id);
    // A registered relic's id is its key: reusing its string saves making one.
    array_push(ids, id.is_string() ? id : Value(variable_hash_name(key)));
  });
  return ids;
}

std::vector<int32_t> scavenger_hashes() {
  std::vector<int32_t> out;
  const Value offers = SCAVENGER_OFFERS_ACCEPTED;
  for (const Value& offer : array_items(offers)) {
    const Value gain = offer["relic_to_gain"];
    if (gain.is_string()) out.push_back(variable_get_hash(gain.str()));
    add_hashes(out, offer["relics_to_borrow"]);
  }
  return out;
}

const Value& early_run_set() {
  static const Value ids = array_of({"motivational_poster", "healthcare", "winged_shoes"});
  return ids;
}

bool early_run(const Value& week) { return week <= Value(2) && BEST_RUN < Value(15); }

}  // namespace

Value relics_get_available_ids(const Value& round, const Value& only_free, const Value& promoter) {
  const Value week = round.is_undefined() ? WEEK : round;
  // The early set as it stands, owned relics and all: the stash screen replaces an owned one
  // when it shows the stash.
  if (early_run(week)) return array_clone_shallow(early_run_set());
  return filtered_pool(static_cast<bool>(only_free), static_cast<bool>(promoter),
                       scavenger_hashes());
}

Value relics_stash_pool() {
  if (early_run(WEEK)) return relics_get_available_ids(WEEK, true, false);
  return filtered_pool(true, false, scavenger_hashes());
}

Value relics_draw_stash(const Value& stash_pool, const Value& exclude) {
  // A copy without the excluded ids: the pool is left as it is for the next draw.
  const bool excluding = exclude.is_array() && array_length(exclude) > 0;
  const Value pool = excluding ? array_create(0) : array_clone_shallow(stash_pool);
  if (excluding) {
    for (const Value& id : array_items(stash_pool)) {
      if (!array_contains(exclude, id)) array_push(pool, id);
    }
  }
  const Value stash = array_create(0);
  for (int draw = 0; draw < 3; ++draw) {
    if (array_length(pool) == 0) continue;
    const Value id = array_get_random(pool);
    array_delete_element(pool, id, false);
    array_push(stash, id);
  }
  return stash;
}

Value relics_get_stash_contents(const Value& exclude) {
  return relics_draw_stash(relics_stash_pool(), exclude);
}

bool relic_is_in_run_pool(const Value& relic_id) {
  const Value relic = relic_get(relic_id);
  if (!relic.is_struct_value()) return false;
  if (static_cast<bool>(relic["developer"]) && !static_cast<bool>(DEVELOPER_MODE)) return false;
  if (static_cast<bool>(relic["promoter"])) return false;
  return requirements_met(relic["requirements"], false);
}

}  // namespace skirmada
