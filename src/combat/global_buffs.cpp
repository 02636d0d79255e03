// Global buffs: records, application, expiry, per-frame processing and refresh marks.

#include "src/combat/global_buffs.h"

#include <algorithm>
#include <string>

#include "engine/core/compare.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

// Sets a key rather than adding to a list, so a type marked many times still has one entry.
void mark_type(const Value& global_type) {
  struct_set(TYPES_NEEDING_BUFF_VALUE_REFRESH, engine::string(global_type), true);
}

// Null when the type has no record, which is the case until a buff is first applied and again
// after its last one ends, and also when global_type is not a string.
GlobalBuffs* record_of(const Value& global_type) {
  return struct_cast<GlobalBuffs>(global_buffs_get(global_type));
}

// The applications of the id on the type, or undefined.
Value applications(const GlobalBuffs* record, const Value& buff_id) {
  return record ? struct_get(record->buffs_lookup, engine::string(buff_id)) : undefined;
}

}  // namespace

const StructType& GlobalBuffs::type_info() {
  static const StructType t(
      "GlobalBuffs", nullptr,
      {ENGINE_FIELD(GlobalBuffs, type), ENGINE_FIELD(GlobalBuffs, buffs_array),
       ENGINE_FIELD(GlobalBuffs, buffs_lookup), ENGINE_FIELD(GlobalBuffs, buff_stacks)},
      struct_factory<GlobalBuffs>);
  return t;
}

GlobalBuffs::GlobalBuffs() : Struct(type_info()) {
  buffs_array = array_create(0);
  buffs_lookup = struct_create();
  buff_stacks = struct_create();
}

GlobalBuffs::GlobalBuffs(const Value& global_type) : GlobalBuffs() { type = global_type; }

const StructType& AppliedGlobalBuff::type_info() {
  static const StructType t("AppliedGlobalBuff", nullptr,
                            {ENGINE_FIELD(AppliedGlobalBuff, id),
                             ENGINE_FIELD(AppliedGlobalBuff, global_type),
                             ENGINE_FIELD(AppliedGlobalBuff, dude_synergy),
                             ENGINE_FIELD(AppliedGlobalBuff, alpha),
                             ENGINE_FIELD(AppliedGlobalBuff, icon),
                             ENGINE_FIELD(AppliedGlobalBuff, name),
                             ENGINE_FIELD(AppliedGlobalBuff, relic),
                             ENGINE_FIELD(AppliedGlobalBuff, trinket_id),
                             ENGINE_FIELD(AppliedGlobalBuff, color),
                             ENGINE_FIELD(AppliedGlobalBuff, duration),
                             ENGINE_FIELD(AppliedGlobalBuff, stacks),
                             ENGINE_FIELD(AppliedGlobalBuff, stack_max),
                             ENGINE_FIELD(AppliedGlobalBuff, sprite),
                             ENGINE_FIELD(AppliedGlobalBuff, timer),
                             ENGINE_FIELD(AppliedGlobalBuff, expired),
                             ENGINE_FIELD(AppliedGlobalBuff, underfoot),
                             ENGINE_FIELD(AppliedGlobalBuff, incapacitated),
                             ENGINE_FIELD(AppliedGlobalBuff, invulnerable),
                             ENGINE_FIELD(AppliedGlobalBuff, invisible),
                             ENGINE_FIELD(AppliedGlobalBuff, stats),
                             ENGINE_FIELD(AppliedGlobalBuff, stat_ids),
                             ENGINE_FIELD(AppliedGlobalBuff, num_stats)},
                            struct_factory<AppliedGlobalBuff>);
  return t;
}

AppliedGlobalBuff::AppliedGlobalBuff(const Value& d) : Struct(type_info()) {
  id = struct_get(d, "id");
  global_type = struct_get(d, "global_type");
  dude_synergy = struct_get_default(d, "dude_synergy");
  alpha = struct_get_default(d, "alpha", 1);
  icon = struct_get_default(d, "icon");
  name = struct_get_default(d, "name");
  relic = struct_get_default(d, "relic");
  trinket_id = struct_get_default(d, "trinket_id");
  color = struct_get_default(d, "color");
  duration = struct_get_default(d, "duration", 0);
  stacks = struct_get_default(d, "stacks", 1);
  stack_max = struct_get_default(d, "stack_max", 1);
  sprite = struct_get_default(d, "sprite");
  timer = 0;
  expired = false;
  underfoot = struct_get_default(d, "underfoot", false);
  incapacitated = struct_get_default(d, "incapacitated", false);
  invulnerable = struct_get_default(d, "invulnerable", false);
  invisible = struct_get_default(d, "invisible", false);
  stats = struct_get_default(d, "stats");
  if (!stats.is_struct_value()) stats = struct_create();
  // Names, count and hashes are taken once here, so a stat added to stats later is in none of
  // them.
  stat_ids = struct_get_names(stats);
  num_stats = array_length(stat_ids);
  for (const Value& stat : array_items(stat_ids))
    stat_hashes.push_back(variable_get_hash(stat.str()));
  // A stack_max of 0 or less means no cap: 5 stacks with a cap of 3 become 3, with a cap of 0 they
  // stay 5.
  if (stack_max > Value(0)) stacks = std::min(stacks.number(), stack_max.number());
}

void global_buffs_register_type(const Value& global_type) {
  const std::string type = engine::string(global_type);
  if (struct_exists(GLOBAL_BUFFS, type)) return;
  const Value record(struct_new<GlobalBuffs>(global_type));
  struct_set(GLOBAL_BUFFS, type, record);
  array_push(GLOBAL_BUFF_STRUCTS, record);
}

Value global_buffs_get(const Value& global_type) {
  if (!global_type.is_string()) return undefined;
  return struct_get(GLOBAL_BUFFS, global_type.str());
}

void global_buff_apply(const Value& definition) {
  const Value count = struct_get_default(definition, "stacks", 1);
  if (global_buff_add_stacks(definition, count)) return;
  const Value global_type = struct_get(definition, "global_type");
  global_buffs_register_type(global_type);
  const Value buff(struct_new<AppliedGlobalBuff>(definition));
  const AppliedGlobalBuff& b = *struct_cast<AppliedGlobalBuff>(buff);
  // The record exists because the type was registered just above; global_type has to be a string
  // for the lookup to find it.
  GlobalBuffs& record = *record_of(global_type);
  array_push(record.buffs_array, buff);
  struct_array_push(record.buffs_lookup, b.id, buff);
  // Uses the new buff's stacks, already capped by its constructor, and not the definition's count,
  // so the total matches what is applied.
  struct_increment(record.buff_stacks, b.id, b.stacks);
  mark_type(global_type);
}

bool global_buff_add_stacks(const Value& definition, const Value& count) {
  const double add = count.is_undefined() ? 1 : count.number();
  const Value global_type = struct_get(definition, "global_type");
  GlobalBuffs* record = record_of(global_type);
  const Value buff_id = struct_get(definition, "id");
  const Value list = applications(record, buff_id);
  if (!list.is_array()) return false;
  bool found = false, added = false;
  for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
    AppliedGlobalBuff& b = *struct_cast<AppliedGlobalBuff>(list.at(i));
    const double before = b.stacks.number();
    found = true;
    // Restarted even when the cap leaves no room for more stacks.
    b.timer = 0;
    double now = before + add;
    if (b.stack_max > Value(0)) now = std::min(b.stack_max.number(), now);
    b.stacks = now;
    if (real_gt(now, before)) {
      // Only the real gain goes into the total: 2 stacks plus 2 under a cap of 3 gives 3, so the
      // total grows by 1.
      struct_increment(record->buff_stacks, buff_id, now - before);
      added = true;
    }
  }
  if (added) mark_type(global_type);
  // Reports that an application exists, not that it grew; at the cap this still stops
  // global_buff_apply from making a second one.
  return found;
}

double global_buff_get_stacks(const Value& global_type, const Value& buff_id) {
  const GlobalBuffs* record = record_of(global_type);
  if (!record) return 0;
  const Value n = struct_get(record->buff_stacks, engine::string(buff_id));
  return n.is_undefined() ? 0 : n.number();
}

void global_buff_refresh_timer(const Value& global_type, const Value& buff_id) {
  const Value list = applications(record_of(global_type), buff_id);
  if (!list.is_array()) return;
  // Only the elapsed time changes, not the buff's values, so the type is not marked for a refresh.
  for (const Value& buff : array_items(list)) struct_cast<AppliedGlobalBuff>(buff)->timer = 0;
}

// Takes the buff out of the record's array, its id list and its stack total together, and drops
// the record itself with its last buff, so global_buffs_process no longer visits it.
void global_buff_expire(const Value& applied_global_buff) {
  AppliedGlobalBuff& b = *struct_cast<AppliedGlobalBuff>(applied_global_buff);
  // A second call for the same buff would subtract its stacks twice; the flag makes it do nothing.
  if (static_cast<bool>(b.expired)) return;
  GlobalBuffs* record = record_of(b.global_type);
  if (!record || !struct_exists(record->buffs_lookup, engine::string(b.id))) return;
  b.expired = true;
  array_delete_element(record->buffs_array, applied_global_buff);
  struct_array_delete_element(record->buffs_lookup, b.id, applied_global_buff, true);
  struct_increment(record->buff_stacks, b.id, -b.stacks, true);
  const Value global_type = b.global_type;
  if (array_length(record->buffs_array) == 0) {
    // Made before GLOBAL_BUFFS lets go of the record, so there is still a value to look for in
    // GLOBAL_BUFF_STRUCTS.
    const Value keep(record);
    struct_remove(GLOBAL_BUFFS, engine::string(global_type));
    array_delete_element(GLOBAL_BUFF_STRUCTS, keep);
  }
  mark_type(global_type);
}

void global_buff_expire_id(const Value& global_type, const Value& buff_id) {
  const Value list = applications(record_of(global_type), buff_id);
  if (!list.is_array()) return;
  // Goes backwards because each expiry takes an entry out of the id's list; the index is checked
  // again before each access for the same reason.
  for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
    if (i < static_cast<int64_t>(array_length(list))) global_buff_expire(list.at(i));
  }
}

// Spreads the count over the applications from the newest back: with a list of 2 and 3 stacks and
// a count of 4, the 3 is used up and ends, then 1 comes off the 2, leaving a total of 1.
void global_buff_remove_stacks(const Value& global_type, const Value& buff_id, const Value& count) {
  double left = count.is_undefined() ? 1 : count.number();
  GlobalBuffs* record = record_of(global_type);
  const Value list = applications(record, buff_id);
  if (!list.is_array()) return;
  // Held as its own value, because ending the last buff drops the record from both registries and
  // the loop should not reach through record after that.
  const Value stacks_table = record->buff_stacks;
  for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
    if (i >= static_cast<int64_t>(array_length(list))) continue;
    const Value buff = list.at(i);
    AppliedGlobalBuff& b = *struct_cast<AppliedGlobalBuff>(buff);
    const double removed = std::min(b.stacks.number(), left);
    b.stacks -= removed;
    // Taken off the total before the buff can expire. By then b.stacks is down to 0, so
    // global_buff_expire does not subtract the same stacks again.
    struct_increment(stacks_table, buff_id, -removed, true);
    if (b.stacks <= Value(0)) global_buff_expire(buff);
    left -= removed;
    if (real_le(left, 0)) break;
  }
  mark_type(global_type);
}

void global_buff_set_stacks(const Value& definition, const Value& count, const Value& restart) {
  const Value global_type = struct_get(definition, "global_type");
  const Value buff_id = struct_get(definition, "id");
  if (count <= Value(0)) {
    global_buff_expire_id(global_type, buff_id);
    return;
  }
  const Value current = global_buff_get_stacks(global_type, buff_id);
  if (current == Value(0)) {
    // Writes the count into the definition passed in, which keeps it afterwards, because
    // global_buff_apply reads its stacks from there.
    struct_set(definition, "stacks", count);
    global_buff_apply(definition);
  } else if (current < count) {
    // Adding restarts the timers itself, so this branch needs no refresh. From 2 to 5 it adds 3,
    // or less where stack_max stops it.
    global_buff_add_stacks(definition, count - current);
  } else if (current > count) {
    global_buff_remove_stacks(global_type, buff_id, current - count);
    // Removing stacks leaves the timers running, so they are restarted here unless the caller
    // passes a false restart; leaving it out counts as true.
    if (restart.is_undefined() || static_cast<bool>(restart)) {
      global_buff_refresh_timer(global_type, buff_id);
    }
  } else {
    global_buff_refresh_timer(global_type, buff_id);
  }
}

void global_buffs_process() {
  if (GAMEPLAY_STATE != Value(1)) return;
  const double step = SLOMO_SECONDS.number();
  const Value records = GLOBAL_BUFF_STRUCTS;
  // Records and buffs are both walked backwards with each index checked again, since an expiry
  // shortens the buffs array and may remove the whole record.
  for (int64_t r = static_cast<int64_t>(array_length(records)) - 1; r >= 0; --r) {
    if (r >= static_cast<int64_t>(array_length(records))) continue;
    // Held as a value, so the inner loop does not go back to a record that its last buff has taken
    // with it.
    const Value buffs = struct_cast<GlobalBuffs>(records.at(r))->buffs_array;
    for (int64_t i = static_cast<int64_t>(array_length(buffs)) - 1; i >= 0; --i) {
      if (i >= static_cast<int64_t>(array_length(buffs))) continue;
      const Value buff = buffs.at(i);
      AppliedGlobalBuff& b = *struct_cast<AppliedGlobalBuff>(buff);
      // A duration of 0, the default, never runs out. One of 2 with steps of 0.5 ends on the
      // fourth call.
      if (!real_gt(b.duration.number(), 0)) continue;
      b.timer += step;
      if (b.timer >= b.duration) global_buff_expire(buff);
    }
  }
}

void _global_buff_ids_struct_mark_for_refresh(const Value& combatant_id, const Value&) {
  entity_mark_for_buff_refresh(combatant_id);
}

void global_buff_type_mark_entities_for_refresh(const Value& global_type, const Value&) {
  const std::string type = engine::string(global_type);
  if (type == "dude" || type == "enemy") {
    for (const std::string& id : struct_get_names_list(type == "dude" ? ZUVOV : ANIMALS)) {
      _global_buff_ids_struct_mark_for_refresh(Value(id));
    }
    return;
  }
  Value ids = struct_get(ANIMAL_IDS_BY_TYPE, type);
  // The dudes are tried only when the type has no entry among the enemies; an entry with an empty
  // list still counts and marks no one.
  if (ids.is_undefined()) ids = struct_get(DUDE_IDS_BY_TYPE, type);
  if (!ids.is_array()) return;
  for (const Value& id : array_items(ids)) _global_buff_ids_struct_mark_for_refresh(id);
}

}  // namespace skirmada
