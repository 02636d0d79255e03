/*
 * Stores what the player has achieved with each collectible, per tier, and awards stars from the
 * round reached. collectibles_update_best_round passes the round for everything in play to
 * collectible_set_best_round, which raises the record and calls the star setters; these write the
 * tier's record and note new states in this run's change record. Having a record in tier 1 is
 * itself the discovery, so creating one is never neutral. The setters ignore ids not in
 * COLLECTIBLE_IDS_STRUCT, so the registry must be built before progress can be stored.
 */
#include "src/meta/collectibles/collectible_progress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

// The state strings "silver_star" and "gold_star" double as field names: set_star writes to the
// record under the state it is given, so renaming a field means changing those strings too.
const StructType& CollectableInfo::type_info() {
  static const StructType t(
      "CollectableInfo", nullptr,
      {ENGINE_FIELD(CollectableInfo, id), ENGINE_FIELD(CollectableInfo, silver_star),
       ENGINE_FIELD(CollectableInfo, gold_star), ENGINE_FIELD(CollectableInfo, best_round),
       ENGINE_FIELD(CollectableInfo, rounds_played)},
      struct_factory<CollectableInfo>);
  return t;
}

CollectableInfo::CollectableInfo(const Value& collectible_id) : CollectableInfo() {
  id = collectible_id;
}

Value collectable_info_new(const Value& id) { return Value(struct_new<CollectableInfo>(id)); }

Value collectible_get_sprite(const Value& id) {
  if (!id.is_string()) return undefined;
  if (struct_exists(TRINKETS, id.str())) return trinket_get_icon(id);
  if (struct_exists(DUDE_TYPES, id.str())) return dude_type_get_icon(id);
  if (struct_exists(RELICS, id.str())) return relic_get_icon(id);
  return undefined;
}

namespace {

Value tier_or_current(const Value& tier) { return tier.is_undefined() ? TIER : tier; }

bool is_collectible(const Value& id) {
  return id.is_string() && struct_exists(COLLECTIBLE_IDS_STRUCT, id.str());
}

// The id's record in the map, a new CollectableInfo stored first when it has none.
Value record_in(const Value& map, const Value& id) {
  Value record = struct_get(map, id.str());
  if (!record.is_struct_value()) {
    record = collectable_info_new(id);
    struct_set(map, id.str(), record);
  }
  return record;
}

double number_or_zero(const Value& v) { return is_numeric(v) ? real(v) : 0.0; }

}  // namespace

// Does no range check: the tier must be an index of COLLECTIBLE_CHANGES_BY_TIER.
Value collectible_changes_get(const Value& tier) {
  return COLLECTIBLE_CHANGES_BY_TIER.at(tier_or_current(tier).integer());
}

void collectible_change_set_new(const Value& id, const Value& state, const Value& tier) {
  collectible_count_cache_invalidate(tier);
  const Value changes = collectible_changes_get(tier);
  Value entry = struct_get(changes, id.str());
  if (!entry.is_struct_value()) {
    entry = struct_create();
    struct_set(changes, id.str(), entry);
  }
  struct_set(entry, state.str(), true);
}

bool collectible_has_new_state_this_run(const Value& id, const Value& state, const Value& tier) {
  if (!id.is_string() || !state.is_string()) return false;
  // Discoveries are noted in tier 1 only, so the tier asked for is overridden for that state.
  const Value t = state == Value("discovered") ? Value(1) : tier_or_current(tier);
  // Answers false before the registry has filled the array and for a tier outside it: with 4
  // entries, tiers 0 to 3 are looked up and 4 is not.
  if (!COLLECTIBLE_CHANGES_BY_TIER.is_array() || !is_numeric(t) || real(t) < 0 ||
      real(t) >= array_length(COLLECTIBLE_CHANGES_BY_TIER)) {
    return false;
  }
  const Value entry = struct_get(COLLECTIBLE_CHANGES_BY_TIER.at(t.integer()), id.str());
  return entry.is_struct_value() && struct_get(entry, state.str()) == Value(true);
}

bool collectible_is_newly_discovered(const Value& id) {
  return collectible_has_new_state_this_run(id, "discovered", 1);
}
bool collectible_has_new_silver_star(const Value& id) {
  return collectible_has_new_state_this_run(id, "silver_star");
}
bool collectible_has_new_gold_star(const Value& id) {
  return collectible_has_new_state_this_run(id, "gold_star");
}

// Tested from the highest state down. For tier 3 the result can be "discovered" without any record
// in tier 3, since that test looks at tier 1.
Value collectible_get_state(const Value& id, bool excluding_current, const Value& tier) {
  const Value t = tier_or_current(tier);
  if (collectible_has_state(id, "gold_star", excluding_current, t)) return "gold_star";
  if (collectible_has_state(id, "silver_star", excluding_current, t)) return "silver_star";
  if (collectible_is_discovered(id, excluding_current)) return "discovered";
  return "none";
}

// Not a neutral read: asking for a missing id in tier 1 creates its record and so discovers it,
// without noting a change. Use collectible_has_state or collectible_is_discovered for a mere
// question.
Value collectible_get(const Value& id, const Value& tier) {
  const Value t = tier_or_current(tier);
  const Value map = COLLECTIBLES_BY_TIER.at(t.integer());
  const Value record = struct_get(map, id.str());
  if (record.is_struct_value()) return record;
  // A new record in tier 1 is a discovery, and every tier's cache counts tier 1's discoveries: all
  // of them go stale. A record in a higher tier changes that tier and the ones below it.
  int64_t top = t.integer();
  if (top == 1 && COLLECTIBLE_COUNTS_CACHED.is_array()) {
    top = std::max<int64_t>(1, static_cast<int64_t>(array_length(COLLECTIBLE_COUNTS_CACHED)) - 1);
  }
  // A new record in tier 3 marks 3, 2 and 1 stale; one in tier 1, with 6 cached entries, marks 5
  // down to 1. The floor of 1 above keeps tier 1 included when the cache array is shorter than
  // two.
  for (int64_t i = top; i >= 1; --i) collectible_count_cache_invalidate(i);
  return record_in(map, id);
}

Value collectible_get_best_round(const Value& id) {
  const Value record = id.is_string() ? struct_get(COLLECTIBLES, id.str()) : Value();
  return record.is_struct_value() ? Value(number_or_zero(record.get("best_round"))) : Value(0);
}

Value collectible_get_rounds_played(const Value& id) {
  const Value record = id.is_string() ? struct_get(COLLECTIBLES, id.str()) : Value();
  return record.is_struct_value() ? Value(number_or_zero(record.get("rounds_played"))) : Value(0);
}

double collectibles_get_num_ids() { return array_length(COLLECTIBLE_IDS); }

bool collectibles_can_earn_credit() {
  if (room() == room_get_index("rm_battle") || room() == room_get_index("rm_ranch")) {
    // The gold-star round itself still counts, or gold could not be earned in it: with 105, week
    // 105 gives credit and week 106 does not.
    return WEEK <= gold_star_round();
  }
  return true;
}

void collectible_set_discovered(const Value& id) {
  if (!is_collectible(id) || !collectibles_can_earn_credit()) return;
  // Must be asked before collectible_get, which creates the record; asked afterwards, it would be
  // false every time and no discovery would be noted.
  const bool is_new = !collectible_is_discovered(id);
  collectible_get(id, 1);
  if (is_new) collectible_change_set_new(id, "discovered", 1);
}

namespace {

void set_star(const Value& id, const char* state, const Value& tier) {
  // Taken before the field is written, so a star already held is set again without being noted as
  // new.
  const bool is_new = !collectible_has_state(id, state, false, tier);
  struct_set(collectible_get(id, tier), state, true);
  if (is_new) collectible_change_set_new(id, state, tier);
}

}  // namespace

void collectible_set_silver_star(const Value& id, const Value& tier, bool propagated) {
  if (!is_collectible(id) || !collectibles_can_earn_credit()) return;
  const Value t = tier_or_current(tier);
  set_star(id, "silver_star", t);
  if (propagated) return;
  // The flag stops the lower calls from walking down again: from tier 3 this awards tiers 2 and 1
  // once each.
  for (int64_t lower = t.integer() - 1; lower >= 1; --lower) {
    collectible_set_silver_star(id, lower, true);
  }
}

void collectible_set_gold_star(const Value& id, const Value& tier, bool propagated) {
  if (!is_collectible(id) || !collectibles_can_earn_credit()) return;
  const Value t = tier_or_current(tier);
  set_star(id, "gold_star", t);
  if (!propagated) {
    for (int64_t lower = t.integer() - 1; lower >= 1; --lower) {
      collectible_set_gold_star(id, lower, true);
    }
  }
  // Runs for propagated calls too, so no tier gets gold without silver. Gold in tier 3 gives gold
  // in 3, 2 and 1, and silver is awarded again on each level; the repeats note nothing, because
  // set_star checks for newness.
  collectible_set_silver_star(id, t);
}

void collectible_increment_rounds_played(const Value& id) {
  if (!is_collectible(id)) return;
  const Value record = record_in(COLLECTIBLES, id);
  struct_set(record, "rounds_played", number_or_zero(struct_get(record, "rounds_played")) + 1);
}

void collectibles_increment_rounds_played() {
  for (const Value& list : {ROSTER_ORDER, TRINKET_IDS_OWNED, RELIC_ACQUISITION_ORDER}) {
    for (const Value& id : array_items(list)) collectible_increment_rounds_played(id);
  }
}

void collectible_set_best_round(const Value& id, const Value& round) {
  if (!is_collectible(id)) return;
  const Value record = record_in(COLLECTIBLES, id);
  const double best = number_or_zero(struct_get(record, "best_round"));
  // The best round never falls, and it is raised even when no credit can be earned, since that
  // check sits in the star setters.
  struct_set(record, "best_round", std::max(best, real(round)));
  // Also bars gold, whatever gold_star_round gives.
  if (round < SILVER_STAR_ROUND) return;
  bool silver = true, gold = true;
  // Only dude types depend on the roster; relics and trinkets go by the round alone. With 12 of a
  // type, silver is allowed and gold is not.
  if (struct_exists(DUDE_TYPES, id.str())) {
    const double n = roster_get_num_zuvov_of_type(id);
    if (n < real(DUDE_SILVER_ROSTER_REQUIREMENT)) silver = false;
    if (n < real(DUDE_MASTERY_ROSTER_REQUIREMENT)) gold = false;
  }
  if (silver) collectible_set_silver_star(id);
  if (round >= gold_star_round() && gold) collectible_set_gold_star(id);
}

void collectibles_update_best_round() {
  // At WEEK 60 the battle room passes 60, enough for silver, while the ranch passes 59.
  const Value round = room() == room_get_index("rm_battle") ? WEEK : WEEK - 1;
  for (const Value& list : {ROSTER_ORDER, RELIC_ACQUISITION_ORDER, TRINKET_IDS_OWNED}) {
    for (const Value& id : array_items(list)) collectible_set_best_round(id, round);
  }
}

}  // namespace skirmada
