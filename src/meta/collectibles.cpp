#include "src/meta/collectibles.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/io/file.h"
#include "src/files/json_files.h"
#include "src/items/relics.h"
#include "src/items/trinkets.h"
#include "src/run/tiers.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

void init_collectibles() {
  COLLECTIBLES = struct_create();
  COLLECTIBLE_IDS = array_create(0);
  for (const Value& ids : {DUDE_TYPE_IDS, RELIC_IDS, TRINKET_IDS}) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      const Value id = ids.at(i);
      struct_set(COLLECTIBLES, engine::string(id), struct_create({{"id", id}}));
      array_push(COLLECTIBLE_IDS, id);
    }
  }
}

void init_unlocks() { UNLOCKABLE_ITEMS = array_create(0); }

void init_skd_achievements() {
  const char* file = "achievements/achievements.json";
  ACHIEVEMENT_INFO = file_exists(file) ? json_load(Value(file)) : struct_create();
  ACHIEVEMENT_TEAMS = struct_create();
}

Value gold_star_round(const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  const bool listed =
      TIER_INFO.is_array() && is_numeric(t) && real(t) >= 0 && real(t) < array_length(TIER_INFO);
  const Value info = listed ? TIER_INFO.at(t.integer()) : Value();
  const Value round = info.get("winning_round");
  return round.is_undefined() ? Value(105) : round;
}

void collectible_set_discovered(const Value& /*thing_id*/) {}

void base_stat_achievements_refresh() {}

void collectible_changes_reset() {
  if (!COLLECTIBLE_CHANGES_BY_TIER.is_array()) COLLECTIBLE_CHANGES_BY_TIER = array_create(0);
  array_resize(COLLECTIBLE_CHANGES_BY_TIER, 0);
  const double tiers = TIER_INFO.is_array() ? array_length(TIER_INFO) : 0;
  for (double i = 0; i < tiers; ++i) array_push(COLLECTIBLE_CHANGES_BY_TIER, struct_create());
}

bool collectible_has_gold_star(const Value& thing_id, bool exclude_this_run, const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  if (!thing_id.is_string() || !t.is_numeric() || real(t) < 0) return false;
  const int64_t i = static_cast<int64_t>(real(t));
  // The tier's entry of a per-tier array, or undefined.
  auto entry = [i, &thing_id](const Value& per_tier) {
    const bool listed = per_tier.is_array() && i < static_cast<int64_t>(array_length(per_tier));
    const Value e = listed ? per_tier.at(i) : Value();
    return e.is_struct_value() ? struct_get(e, thing_id.str()) : Value();
  };
  const Value record = entry(COLLECTIBLES_BY_TIER);
  if (!record.is_struct_value() || !static_cast<bool>(record.get("gold_star"))) return false;
  const Value change = entry(COLLECTIBLE_CHANGES_BY_TIER);
  return !exclude_this_run || !change.is_struct_value() ||
         !static_cast<bool>(change.get("gold_star"));
}

}  // namespace skirmada
