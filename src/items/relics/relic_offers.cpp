#include "src/items/relics/relic_offers.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/items/relics.h"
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

Value relics_get_available_ids(const Value& round, const Value& only_free, const Value& promoter) {
  const Value week = round.is_undefined() ? WEEK : round;
  if (week <= Value(2) && BEST_RUN < Value(15)) {
    return array_of({"motivational_poster", "healthcare", "winged_shoes"});
  }
  const bool want_promoter = static_cast<bool>(promoter);
  const bool free_only = static_cast<bool>(only_free);
  const bool developer_mode = static_cast<bool>(DEVELOPER_MODE);
  const Value ids = array_create(0);
  for (const std::string& name : struct_get_names_list(RELICS)) {
    const Value relic = struct_get(RELICS, name);
    if (!relic.is_struct_value()) continue;
    if (static_cast<bool>(relic["developer"]) && !developer_mode) continue;
    if (static_cast<bool>(relic["promoter"]) != want_promoter) continue;
    if (free_only && !static_cast<bool>(relic["free"])) continue;
    if (!requirements_met(relic["requirements"])) continue;
    const Value id(name);
    if (relic_owned(id)) continue;
    array_push(ids, id);
  }
  const Value offers = SCAVENGER_OFFERS_ACCEPTED;
  for (const Value& offer : array_items(offers)) {
    array_delete_element(ids, offer["relic_to_gain"]);
    const Value borrowed = offer["relics_to_borrow"];
    if (!borrowed.is_array()) continue;
    for (const Value& id : array_items(borrowed)) array_delete_element(ids, id);
  }
  return ids;
}

Value relics_get_stash_contents(const Value& exclude) {
  const Value pool = relics_get_available_ids(WEEK, true, false);
  if (exclude.is_array()) {
    for (const Value& id : array_items(exclude)) array_delete_element(pool, id);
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

bool relic_is_in_run_pool(const Value& relic_id) {
  const Value relic = relic_get(relic_id);
  if (!relic.is_struct_value()) return false;
  if (static_cast<bool>(relic["developer"]) && !static_cast<bool>(DEVELOPER_MODE)) return false;
  if (static_cast<bool>(relic["promoter"])) return false;
  return requirements_met(relic["requirements"], false);
}

}  // namespace skirmada
