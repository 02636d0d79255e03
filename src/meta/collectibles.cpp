/*
 * Builds the per-tier tables of what the player has collected and answers questions about them.
 * init_collectibles reads the tier, dude type, trinket and relic registries, so those must be
 * filled before it runs. The star and discovery queries come down to collectible_has_state, which
 * looks at one tier's record and can leave out what the current run added. The current run's
 * changes sit in a parallel array, also indexed by tier, that can be reset without touching the
 * records.
 */
#include "src/meta/collectibles.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/io/file.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/files/json_files.h"
#include "src/graphics/resolution.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles/class_relic_rows.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/game_modes.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

// Starts every tier with an empty struct, so records held in these tables before the call are
// dropped.
void init_collectibles() {
  collectible_changes_reset();
  COLLECTIBLES_BY_TIER = array_create(0);
  COLLECTIBLE_COUNTS_CACHED = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(TIER_INFO)); ++i) {
    array_push(COLLECTIBLES_BY_TIER, struct_create());
    array_push(COLLECTIBLE_COUNTS_CACHED, collectible_count_cache_new(i));
  }
  // COLLECTIBLES is the current tier's entry of the array, not a separate store. A TIER past the
  // last entry gets a loose empty struct that belongs to no tier.
  COLLECTIBLES = TIER.integer() < static_cast<int64_t>(array_length(COLLECTIBLES_BY_TIER))
                     ? COLLECTIBLES_BY_TIER.at(TIER.integer())
                     : struct_create();
  COLLECTIBLE_IDS = array_create(0);
  COLLECTIBLE_IDS_STRUCT = struct_create();
  COLLECTIBLE_CHANGE_ROWS = struct_create();
  COLLECTIBLE_CLASS_RELIC_ROWS = struct_create();
  // Marks the definition itself as collectible and enters the id twice: in an array for ordered
  // walks and in a struct for quick membership tests.
  const auto admit = [](const Value& definition, const Value& id) {
    struct_set(definition, "collectible", true);
    array_push(COLLECTIBLE_IDS, id);
    struct_set(COLLECTIBLE_IDS_STRUCT, id.str(), true);
  };
  // Dude types have to be admitted before relics, because the relic loop tests whether a relic's
  // group is an admitted type.
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    const Value type = dude_type_get(id);
    if (!type.is_struct_value() || static_cast<bool>(type.get("hidden"))) continue;
    const Value tags = type.get("tags");
    // Types without tags and temporary ones are left out just like hidden ones, so they get no row
    // either.
    if (!tags.is_array() || array_length(tags) == 0 || dude_type_is_temporary(id)) continue;
    admit(type, id);
    struct_set(COLLECTIBLE_CHANGE_ROWS, id.str(), array_of({array_of({id})}));
  }
  for (const Value& id : array_items(TRINKET_IDS)) {
    const Value info = trinket_get_info(id);
    if (!info.is_struct_value() || static_cast<bool>(info.get("hidden"))) continue;
    admit(info, id);
  }
  for (const Value& id : array_items(RELIC_IDS)) {
    const Value info = relic_get(id);
    if (!info.is_struct_value() || static_cast<bool>(info.get("hidden"))) continue;
    admit(info, id);
    const Value groups = info.get("groups");
    if (!groups.is_array() || array_length(groups) == 0) continue;
    const std::string group = engine::string(groups.at(0));
    // A class relic's first group is its dude type's id, whose row holds the type alone.
    const bool class_relic =
        struct_exists(DUDE_TYPES, group) && struct_exists(COLLECTIBLE_IDS_STRUCT, group);
    // Relics of an admitted dude type go to a table of their own; in the shared table they would
    // be appended to the row that holds the type. Other relics, such as those of a family, are
    // filed under their first group only.
    const Value& table = class_relic ? COLLECTIBLE_CLASS_RELIC_ROWS : COLLECTIBLE_CHANGE_ROWS;
    Value rows = struct_get(table, group);
    if (!rows.is_array()) {
      rows = array_of({array_create(0)});
      struct_set(table, group, rows);
    }
    Value row = rows.at(static_cast<int64_t>(array_length(rows)) - 1);
    // A row holds at most eight ids and only the last one is filled: a group of ten relics gives a
    // row of eight and a row of two.
    if (array_length(row) >= 8) {
      row = array_create(0);
      array_push(rows, row);
    }
    array_push(row, id);
  }
}

void collectible_changes_reset() {
  // Emptied in place: whoever holds the record sees the reset.
  if (!COLLECTIBLE_CHANGES_BY_TIER.is_array()) COLLECTIBLE_CHANGES_BY_TIER = array_create(0);
  array_resize(COLLECTIBLE_CHANGES_BY_TIER, 0);
  // The array object survives a reset, but the struct of each tier is a new one, so it should be
  // fetched again after this call.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(TIER_INFO)); ++i) {
    array_push(COLLECTIBLE_CHANGES_BY_TIER, struct_create());
  }
}

namespace {

// The entry of a per-tier array at the tier, undefined outside it.
Value tier_entry(const Value& per_tier, const Value& tier) {
  // The range test comes before the index is taken, so a negative tier or one past the end gives
  // undefined instead of an outside read.
  if (!per_tier.is_array() || !is_numeric(tier) || real(tier) < 0 ||
      real(tier) >= array_length(per_tier)) {
    return undefined;
  }
  return per_tier.at(tier.integer());
}

}  // namespace

// Without a tier the current one is used. Non-string arguments and ids without a record in that
// tier give false.
bool collectible_has_state(const Value& id, const Value& state, bool excluding_current,
                           const Value& tier) {
  if (!id.is_string() || !state.is_string()) return false;
  const Value t = tier.is_undefined() ? TIER : tier;
  const Value record = struct_get(tier_entry(COLLECTIBLES_BY_TIER, t), id.str());
  if (!record.is_struct_value()) return false;
  // With excluding_current, a state first reached in this run counts as not yet held, which lets
  // callers ask how things stood before the run.
  if (excluding_current && collectible_has_new_state_this_run(id, state, t)) return false;
  // Having a record at all means discovered; the other states are flags inside the record.
  if (state == Value("discovered")) return true;
  return static_cast<bool>(struct_get(record, state.str()));
}

bool collectible_has_gold_star(const Value& thing_id, bool exclude_this_run, const Value& tier) {
  return collectible_has_state(thing_id, "gold_star", exclude_this_run,
                               tier.is_undefined() ? TIER : tier);
}

bool collectible_has_silver_star(const Value& thing_id, bool exclude_this_run, const Value& tier) {
  return collectible_has_state(thing_id, "silver_star", exclude_this_run,
                               tier.is_undefined() ? TIER : tier);
}

bool collectible_is_discovered(const Value& thing_id, bool exclude_this_run) {
  // Discovery is looked up in tier 1 whatever tier is being played, unlike the stars, which
  // default to the current tier.
  return collectible_has_state(thing_id, "discovered", exclude_this_run, 1);
}

// Gives 0 for a dude type, 1 for a trinket, 2 for a relic and undefined for anything else. The
// registries are tried in that order, so an id found in more than one takes the first.
Value collectible_id_get_type(const Value& collectible_id) {
  if (!collectible_id.is_string()) return undefined;
  const std::string id = collectible_id.str();
  if (struct_exists(DUDE_TYPES, id)) return 0;
  if (struct_exists(TRINKETS, id)) return 1;
  if (struct_exists(RELICS, id)) return 2;
  return undefined;
}

bool collectible_shows_as_discovered_in_collections_ui(const Value& collectible_id) {
  // The override is tested first and makes even unknown ids show as discovered.
  if (static_cast<bool>(COLLECTIBLES_FORCE_VISIBLE)) return true;
  return collectible_is_discovered(collectible_id, false);
}

// Looks at the current tier only; changes noted under another tier do not count.
bool run_has_collectible_changes() {
  const Value changes = tier_entry(COLLECTIBLE_CHANGES_BY_TIER, TIER);
  return changes.is_struct_value() && struct_names_count(changes) > 0;
}

// Without a tier the current one is used; when no winning_round is found for it, the round is 105.
Value gold_star_round(const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  const bool listed =
      TIER_INFO.is_array() && is_numeric(t) && real(t) >= 0 && real(t) < array_length(TIER_INFO);
  const Value info = listed ? TIER_INFO.at(t.integer()) : Value();
  const Value round = info.get("winning_round");
  return round.is_undefined() ? Value(105) : round;
}

}  // namespace skirmada
