/*
 * Edits and queries one shared array, ROSTER_ORDER. The refresh first removes stale types, then
 * sends each dude's type through the same insertion a single new type uses, which picks its slot
 * with the neighbour-effect test. It reads DUDE_TALLY and DUDE_IDS, so both must be current before
 * it runs. The queries go from a type to its position, to the neighbouring type and, through
 * ids_of, to that type's dude ids; a missing neighbour is undefined as a type and an empty array
 * as ids.
 */
#include "src/zuvov/roster_order.h"

#include <string>

#include "engine/core/array.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/run/game_modes.h"
#include "src/run/tiers.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

int64_t position_of(const Value& type_id) {
  return static_cast<int64_t>(array_get_index(ROSTER_ORDER, type_id));
}

// Signed, so that length() - 1 is -1 on an empty line and the backward loop ends at once.
int64_t length() { return static_cast<int64_t>(array_length(ROSTER_ORDER)); }

Value ids_of(const Value& type_id) {
  return type_id.is_undefined() ? array_create(0) : dude_type_get_dude_ids(type_id);
}

}  // namespace

void roster_order_refresh() {
  const bool classic = engine::string(GAME_MODE) == "classic";
  // Runs from the end, so a deletion shifts only positions already visited.
  for (int64_t i = length() - 1; i >= 0; --i) {
    const Value type = ROSTER_ORDER.at(i);
    const bool temporary = dude_type_is_temporary(type);
    if (!classic && type != Value("basic") && !temporary) continue;
    // A temporary type goes even while it has a tally entry.
    if (!struct_exists(DUDE_TALLY, engine::string(type)) || temporary) {
      array_delete(ROSTER_ORDER, static_cast<double>(i), 1);
    }
  }
  // Several dudes of one type are harmless: after the first, the insertion finds the type present
  // and returns.
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) {
    dude_type_add_to_roster(dude_get(id)["type"]);
  }
}

void dude_type_add_to_roster(const Value& type_id) {
  if (dude_type_is_temporary(type_id) || array_contains(ROSTER_ORDER, type_id)) return;
  if (length() <= 2) {
    array_push(ROSTER_ORDER, type_id);
    return;
  }
  // With three types the search starts at slot 2, between the last two. It ends at slot 0 at the
  // latest, which never counts as taken. With no trinkets bound, basic, time, knight blocks slots
  // 2 and 1 because time acts both ways, so the new type goes to the front.
  int64_t slot = length() - 1;
  while (roster_slot_has_neighbor_effect(static_cast<double>(slot))) --slot;
  array_insert(ROSTER_ORDER, static_cast<double>(slot), type_id);
}

bool roster_slot_has_neighbor_effect(const Value& slot_value) {
  const int64_t s = static_cast<int64_t>(slot_value.number());
  // A slot may be at most length(): there it has no type after it, and a larger one would read
  // past the end.
  if (s <= 0) return false;
  const Value laser_pointer = trinket_get_dude_type("tr_laser_pointer");
  const Value rizz = trinket_get_dude_type("tr_rizz");
  // The type before the slot, on its next neighbour.
  const Value before = ROSTER_ORDER.at(s - 1);
  const std::string b = engine::string(before);
  if (b == "general" || b == "time" || b == "lich" ||
      (b == "alien" && relic_owned_or_loaned("r_dissection_kit")) ||
      (b == "finance" && relic_owned_or_loaned("r_life_insurance")) ||
      (b == "manager" && relic_owned_or_loaned("r_employee_award")) || before == rizz ||
      before == laser_pointer) {
    return true;
  }
  // The type after the slot, on its prior neighbour.
  if (s < length()) {
    const Value after = ROSTER_ORDER.at(s);
    const std::string a = engine::string(after);
    // The conditions differ by side: alien needs its relic only when before the slot, lich only
    // when after it.
    if (a == "time" || a == "alien" || (a == "lich" && relic_owned_or_loaned("r_unholy_grail")) ||
        after == rizz) {
      return true;
    }
  }
  return false;
}

Value roster_get_nth_dude_type(const Value& n) {
  const double i = n.number();
  if (!n.is_numeric() || i < 0 || i >= static_cast<double>(length())) return undefined;
  // A fraction is cut off, so 1.9 gives position 1.
  return ROSTER_ORDER.at(static_cast<int64_t>(i));
}

Value roster_get_first_dude_type() { return length() > 0 ? ROSTER_ORDER.at(0) : undefined; }

Value roster_get_last_dude_type() {
  return length() > 0 ? ROSTER_ORDER.at(length() - 1) : undefined;
}

Value roster_get_prior_dude_type(const Value& type_id) {
  const int64_t i = position_of(type_id);
  return i > 0 ? ROSTER_ORDER.at(i - 1) : undefined;
}

Value roster_get_next_dude_type(const Value& type_id) {
  const int64_t i = position_of(type_id);
  // Without the i >= 0 test, an absent type at -1 would get position 0 as its next.
  return i >= 0 && i + 1 < length() ? ROSTER_ORDER.at(i + 1) : undefined;
}

Value roster_get_adjacent_dude_types(const Value& type_id) {
  const Value out = array_create(0);
  const Value prior = roster_get_prior_dude_type(type_id);
  const Value next = roster_get_next_dude_type(type_id);
  if (!prior.is_undefined()) array_push(out, prior);
  if (!next.is_undefined()) array_push(out, next);
  return out;
}

Value roster_get_first_dude_ids() { return ids_of(roster_get_first_dude_type()); }
Value roster_get_last_dude_ids() { return ids_of(roster_get_last_dude_type()); }
Value roster_get_prior_dude_ids(const Value& type_id) {
  return ids_of(roster_get_prior_dude_type(type_id));
}
Value roster_get_next_dude_ids(const Value& type_id) {
  return ids_of(roster_get_next_dude_type(type_id));
}

Value roster_get_adjacent_dude_ids(const Value& type_id) {
  const Value out = array_create(0);
  const Value prior = roster_get_prior_dude_ids(type_id);
  const Value next = roster_get_next_dude_ids(type_id);
  // Copied into a new array, since pushing onto prior could alter the registry's own list.
  for (const Value& id : array_items(prior)) array_push(out, id);
  for (const Value& id : array_items(next)) array_push(out, id);
  return out;
}

}  // namespace skirmada
