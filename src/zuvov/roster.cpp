#include "src/zuvov/roster.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/data/struct_inherit.h"
#include "src/screens/roster_sidebar.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

double roster_get_num_zuvov_of_type(const Value& type_id) {
  const Value n = struct_get(DUDE_TALLY, engine::string(type_id));
  return n.is_undefined() ? 0 : n.number();
}

double roster_get_num_zuvov_excluding_types(const Value& type_ids) {
  const Value excluded = to_array(type_ids);
  double n = 0;
  for (const Value& id : array_items(DUDE_IDS)) {
    if (!array_contains(excluded, dude_get(id)["type"])) n += 1;
  }
  return n;
}

Value dude_type_get_dude_ids(const Value& type_id) {
  const Value ids = type_id.is_string() ? struct_get(DUDE_IDS_BY_TYPE, type_id.str()) : undefined;
  return ids.is_array() ? ids : array_create(0);
}

Value dude_types_get_dude_ids(const Value& type_ids) {
  const Value out = array_create(0);
  const Value type_list = to_array(type_ids);
  for (const Value& type : array_items(type_list)) {
    const Value id_list = dude_type_get_dude_ids(type);
    for (const Value& id : array_items(id_list)) array_push(out, id);
  }
  array_remove_duplicates(out);
  return out;
}

double dude_type_get_num_conscious(const Value& type_id) {
  double n = 0;
  const Value id_list = dude_type_get_dude_ids(type_id);
  for (const Value& id : array_items(id_list)) {
    if (!dude_is_knocked_out(id)) n += 1;
  }
  return n;
}

bool dude_is_knocked_out(const Value& dude_id) {
  return dude_get(dude_id)["knockout_rounds"] > Value(0);
}

namespace {

// The name hash of each DUDE_IDS entry, remembered by its place in the list beside the id value
// it was made from (held, so that no other string can take its memory), and the place where its
// dude was found last among ZUVOV's fields. An id is hashed again only when its place in the
// list holds another string than it did. The same goes for the type of the dude found there: its
// hash is kept beside the type's value (held as well).
struct RosterIdMemo {
  Value id;
  int32_t hash = 0;
  int32_t place = -1;
  Value type;
  int32_t type_hash = 0;

  // The record of the dude of this place's id (a string) among ZUVOV's fields, or nullptr.
  Combatant* dude(const Value& of_id, Struct& zuvov) {
    if (!id.same(of_id)) {
      id = of_id;
      hash = variable_get_hash(of_id.str());
    }
    const Value* record = struct_find_in_place(zuvov, hash, place);
    return record ? combatant_of(*record) : nullptr;
  }
  // The hash of that dude's type (a string).
  int32_t hash_of_type(const Value& of_type) {
    if (!type.same(of_type)) {
      type = of_type;
      type_hash = variable_get_hash(of_type.str());
    }
    return type_hash;
  }
};

std::vector<RosterIdMemo>& roster_id_memo(size_t count) {
  static std::vector<RosterIdMemo> memo;
  if (memo.size() < count) memo.resize(count);
  return memo;
}

struct RosterHashes {
  int32_t knockout_rounds = variable_get_hash("knockout_rounds");
  int32_t type = variable_get_hash("type");
};
const RosterHashes& roster_hashes() {
  static const RosterHashes h;
  return h;
}

// ko > 0 as the engine compares them, a real's compared in place.
bool knocked_out_rounds(const Value& ko) {
  static const Value zero(0);
  return ko.is_real() ? compare_reals(ko.raw_real(), 0) == 1 : ko > zero;
}

// The battle counters' structs, each a plain struct made new for the rebuild.
struct RosterCounters {
  Struct* active;
  Struct* remaining;
  Struct* unconscious;
};

// One dude of the rebuild by name hashes, as dude_is_knocked_out and dude_set_active count it by
// name: false, with nothing done, for an id or a dude of a kind that only the named path takes.
bool count_dude(const Value& id, RosterIdMemo& m, Struct& zuvov, const RosterCounters& c) {
  if (!id.is_string()) return false;
  Combatant* dude = m.dude(id, zuvov);
  if (!dude) return false;
  const RosterHashes& h = roster_hashes();
  const Value* ko = std::as_const(*dude).peek(h.knockout_rounds);
  if (ko && knocked_out_rounds(*ko)) {
    c.unconscious->set(m.hash, true);
    if (!dude_is_temporary(id)) NUM_REVIVABLE_ZUVOV += 1;
    return true;
  }
  const Value* type = std::as_const(*dude).peek(h.type);
  if (!type || !type->is_string()) return false;
  if (c.active->exists(m.hash)) return true;
  c.active->set(m.hash, true);
  NUM_ZUVOV_ACTIVE += 1;
  const int32_t type_hash = m.hash_of_type(*type);
  Value* n = c.remaining->find(type_hash);
  if (n) {
    *n = *n + Value(1);
  } else {
    c.remaining->set(type_hash, Value(1));
  }
  c.unconscious->remove(m.hash);
  return true;
}

// What follows a rebuild of the battle counters.
void roster_counters_refreshed() {
  if (room() == room_battle()) {
    gameplay_callback_emit("on_unconscious_change", undefined);
    healthbar_specials_refresh();
  }
}

// Marks by name hash (a small number: its place in the engine's name table), each a place in a
// list or -1, kept from one rebuild to the next and emptied after each.
class HashMarks {
 public:
  int32_t get(int32_t hash) const {
    const auto at = static_cast<size_t>(hash);
    return hash >= 0 && at < marks_.size() ? marks_[at] : -1;
  }
  void set(int32_t hash, int32_t mark) {
    const auto at = static_cast<size_t>(hash);
    if (at >= marks_.size()) marks_.resize(std::max(at + 1, marks_.size() * 2), -1);
    marks_[at] = mark;
  }
  void clear(const std::vector<int32_t>& hashes) {
    for (int32_t h : hashes) marks_[static_cast<size_t>(h)] = -1;
  }

 private:
  std::vector<int32_t> marks_;
};

// What the hashed rebuild leaves, worked out before any counter changes: the fields of the three
// structs in the order they are added, the counts of the types, and the revivable dudes.
struct RosterOutcome {
  std::vector<int32_t> active, unconscious, types;
  std::vector<double> type_counts;
  double revivable = 0;
  HashMarks active_marks, unconscious_marks, type_marks;

  void clear_marks() {
    active_marks.clear(active);
    unconscious_marks.clear(unconscious);
    type_marks.clear(types);
  }
};

RosterOutcome& roster_outcome() {
  static RosterOutcome o;
  return o;
}

// count_dude for every id of the list into the outcome, which it fills as the counters would be
// filled: false when an id or a dude needs the named path, or when an active dude would take a
// dude out of the unconscious ones (a list that names a dude twice while it changes).
bool roster_outcome_fill(const ArrayItems& ids, std::vector<RosterIdMemo>& memo, Struct& zuvov,
                         RosterOutcome& o) {
  const RosterHashes& h = roster_hashes();
  for (size_t i = 0; i < ids.size(); ++i) {
    const Value& id = ids[i];
    if (!id.is_string()) return false;
    RosterIdMemo& m = memo[i];
    Combatant* dude = m.dude(id, zuvov);
    if (!dude) return false;
    const Value* ko = std::as_const(*dude).peek(h.knockout_rounds);
    if (ko && knocked_out_rounds(*ko)) {
      if (o.unconscious_marks.get(m.hash) < 0) {
        o.unconscious_marks.set(m.hash, static_cast<int32_t>(o.unconscious.size()));
        o.unconscious.push_back(m.hash);
      }
      if (!dude_is_temporary(id)) o.revivable += 1;
      continue;
    }
    const Value* type = std::as_const(*dude).peek(h.type);
    if (!type || !type->is_string()) return false;
    if (o.active_marks.get(m.hash) >= 0) continue;
    o.active_marks.set(m.hash, static_cast<int32_t>(o.active.size()));
    o.active.push_back(m.hash);
    const int32_t type_hash = m.hash_of_type(*type);
    const int32_t at = o.type_marks.get(type_hash);
    if (at >= 0) {
      o.type_counts[static_cast<size_t>(at)] += 1;
    } else {
      o.type_marks.set(type_hash, static_cast<int32_t>(o.types.size()));
      o.types.push_back(type_hash);
      o.type_counts.push_back(1);
    }
    if (o.unconscious_marks.get(m.hash) >= 0) return false;
  }
  return true;
}

// Gives a counters' struct the fields of a rebuild, each value(i) under hashes[i] in order: in
// place when the struct is a plain one that nothing else holds and that has those fields in that
// order already (the last rebuild's, when the roster kept its state), else in a new struct.
template <class V>
void roster_counter_assign(Value& counter, const std::vector<int32_t>& hashes, V&& value) {
  // The fields are given their values as they are found: a struct that turns out to differ is
  // one that nothing else holds, and is let go for the new one.
  Struct* s = plain_struct(counter);
  if (s && s->strong_count() == 1 && s->count() == hashes.size()) {
    size_t i = 0;
    for (Value* slot; i < hashes.size() && (slot = s->dynamic_at(i, hashes[i])); ++i) {
      *slot = value(i);
    }
    if (i == hashes.size()) return;
  }
  counter = struct_create();
  Struct& fresh = *counter.struct_obj();
  for (size_t i = 0; i < hashes.size(); ++i) fresh.set(hashes[i], value(i));
}

// The rebuild by name hashes, its outcome worked out first and then given to the counters (their
// structs reused when nothing else holds them): false, with nothing changed, when the roster
// needs the named path.
bool roster_rebuild_hashed() {
  Struct* zuvov = plain_struct(ZUVOV);
  if (!zuvov) return false;
  const ArrayItems& ids = array_items(DUDE_IDS);
  std::vector<RosterIdMemo>& memo = roster_id_memo(ids.size());
  RosterOutcome& o = roster_outcome();
  o.active.clear();
  o.unconscious.clear();
  o.types.clear();
  o.type_counts.clear();
  o.revivable = 0;
  // The walk runs no game code, so the list of ids stays the one there is now.
  const bool hashed = roster_outcome_fill(ids, memo, *zuvov, o);
  o.clear_marks();
  if (!hashed) return false;
  NUM_ZUVOV_ACTIVE = static_cast<double>(o.active.size());
  roster_counter_assign(ZUVOV_ACTIVE, o.active, [](size_t) { return Value(true); });
  roster_counter_assign(UNCONSCIOUS_ZUVOV_BY_ID, o.unconscious, [](size_t) { return Value(true); });
  roster_counter_assign(NUM_ZUVOV_REMAINING_BY_TYPE, o.types,
                        [&o](size_t i) { return Value(o.type_counts[i]); });
  NUM_UNCONSCIOUS_ZUVOV = static_cast<double>(o.unconscious.size());
  NUM_REVIVABLE_ZUVOV = o.revivable;
  return true;
}

}  // namespace

void roster_refresh_num_unconscious_zuvov() {
  if (roster_rebuild_hashed()) {
    roster_counters_refreshed();
    return;
  }
  NUM_ZUVOV_ACTIVE = 0;
  ZUVOV_ACTIVE = struct_create();
  UNCONSCIOUS_ZUVOV_BY_ID = struct_create();
  NUM_ZUVOV_REMAINING_BY_TYPE = struct_create();
  NUM_UNCONSCIOUS_ZUVOV = 0;
  NUM_REVIVABLE_ZUVOV = 0;
  // The walk runs no game code, so the list of ids and the counters' structs stay the ones
  // there are now, and the ids are read in place; a dude that the hashed path cannot take is
  // counted by name.
  const RosterCounters counters{ZUVOV_ACTIVE.struct_obj(), NUM_ZUVOV_REMAINING_BY_TYPE.struct_obj(),
                                UNCONSCIOUS_ZUVOV_BY_ID.struct_obj()};
  Struct* zuvov = plain_struct(ZUVOV);
  const ArrayItems& ids = array_items(DUDE_IDS);
  std::vector<RosterIdMemo>& memo = roster_id_memo(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    const Value& id = ids[i];
    if (zuvov && count_dude(id, memo[i], *zuvov, counters)) continue;
    if (dude_is_knocked_out(id)) {
      struct_set(UNCONSCIOUS_ZUVOV_BY_ID, id.str(), true);
      if (!dude_is_temporary(id)) NUM_REVIVABLE_ZUVOV += 1;
    } else {
      dude_set_active(id);
    }
  }
  const Struct* unconscious = plain_struct(UNCONSCIOUS_ZUVOV_BY_ID);
  NUM_UNCONSCIOUS_ZUVOV = unconscious ? static_cast<double>(unconscious->count())
                                      : struct_names_count(UNCONSCIOUS_ZUVOV_BY_ID);
  roster_counters_refreshed();
}

void zuvov_purge_temporary() {
  for (int64_t i = static_cast<int64_t>(array_length(DUDE_IDS)) - 1; i >= 0; --i) {
    if (i >= static_cast<int64_t>(array_length(DUDE_IDS))) continue;
    const Value id = DUDE_IDS.at(i);
    if (dude_is_temporary(id)) dude_delete(id);
  }
}

void dude_delete(const Value& dude_id) {
  // 1-2
  const Value dude = dude_get(dude_id);
  if (!dude.is_struct_value()) return;
  const Value type = dude["type"];
  const bool temporary = dude_type_is_temporary(type);
  array_delete_element(DUDE_IDS, dude_id);
  // 3
  if (dude["knockout_rounds"] > Value(0)) {
    NUM_UNCONSCIOUS_ZUVOV = std::max(0.0, NUM_UNCONSCIOUS_ZUVOV.number() - 1);
    if (!temporary) NUM_REVIVABLE_ZUVOV = std::max(0.0, NUM_REVIVABLE_ZUVOV.number() - 1);
  } else {
    dude_unset_active(dude_id);
  }
  // 4-6
  struct_increment(DUDE_TALLY, type, -1, true);
  struct_array_delete_element(DUDE_IDS_BY_TYPE, type, dude_id, true);
  struct_remove(ZUVOV, engine::string(dude_id));
  // 7
  if (!temporary && real_eq(roster_get_num_zuvov_of_type(type), 0)) {
    array_delete_element(ROSTER_ORDER, type);
    ranch_roster_repopulate_zuvov();
  }
}

void ranch_roster_repopulate_zuvov() {
  if (!tl_exists("dude_list")) return;
  tl_destroy_cells("dude_list");
  tl_add_cells("dude_list", dude_roster_cells());
}

}  // namespace skirmada
