// The buff registry, applying buffs, and stack changes with damage-over-time merging.

#include "src/combat/buffs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/compare.h"
#include "engine/world/instance.h"
#include "src/combat/applied_buff.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/global_buffs.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/data/text_hash_cache.h"
#include "src/core/patterns/struct_pool.h"
#include "src/meta/collectibles.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

// A record taken from the pool that no fighter keeps: back to the hand-back list at once, so
// that it returns to the pool at the next frame instead of being lost.
void hand_back_unused(const Value& buff) {
  applied_buff_of(buff)->entity_id = "";
  struct_add_to_pool(APPLIED_BUFFS_TO_POOL, buff);
}

// Registers a new applied buff in every table of the fighter's record.
void register_applied_buff(EntityBuffs& record, const Value& buff) {
  // Runs only for a buff that keeps its own record. The merging and folding paths in buff_apply
  // raise the stack total themselves, so also registering a folded buff would count its stacks
  // twice.
  AppliedBuff& b = *applied_buff_of(buff);
  const std::string id = engine::string(b.id);
  entity_buffs_add(record, buff);
  if (b.hp_temporary > Value(0)) {
    array_push(record.temp_hp_buffs_array, buff);
    record.hp_temporary += b.hp_temporary;
    // A high-water mark: it rises to the largest temporary health total a fighter reaches here and
    // is not lowered when a later total is smaller.
    if (record.hp_temporary > TEMP_HEALTH_PER_BATTLE) TEMP_HEALTH_PER_BATTLE = record.hp_temporary;
  }
  // Appending keeps each id's list in order of age. Other functions rely on this: index 0 is the
  // oldest buff and array_last is the newest.
  struct_array_push(record.buffs_lookup, b.id, buff);
  if (!struct_is_empty(b.callbacks)) {
    for (const std::string& name : struct_get_names_list(b.callbacks)) {
      struct_array_push(record.buff_callbacks, Value(name), buff);
    }
  }
  struct_increment(record.buff_stacks, b.id, b.stacks);
  // The effect is tied to the id, not to the single buff: if the fighter already has an entry for
  // this id, a second independent buff spawns nothing.
  if (!b.effect_object.is_undefined() && !struct_exists(record.buff_effect_instances, id)) {
    const Value fighter = combatant_get_instance(record.entity_id);
    if (instance_exists(fighter)) buff_spawn_effect_object_instance(fighter, Value(&record), buff);
  }
}

}  // namespace

// --- Registry ------------------------------------------------------------------------------------

void entity_mark_for_buff_refresh(const Value& entity_id) {
  // A plain struct's field set by the name's hash is the field struct_set sets by the name. The
  // marks of a frame may name every fighter of a large battle: their ids' hashes are remembered
  // in a table of their own, with room for them all.
  static TextHashCache<4096> mark_hashes;
  if (Struct* marks = plain_struct(ENTITIES_NEEDING_BUFF_VALUE_REFRESH);
      marks && entity_id.is_string()) {
    marks->set(mark_hashes.of(entity_id), true);
    return;
  }
  struct_set(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, engine::string(entity_id), true);
}

// Both branches return name hashes, not entity ids, so a caller has to look fighters up by hash.
std::vector<int32_t> entities_marked_for_buff_refresh() {
  const Value& marks = ENTITIES_NEEDING_BUFF_VALUE_REFRESH;
  if (plain_struct(marks)) return marks.struct_obj()->hashes();
  std::vector<int32_t> out;
  for (const std::string& id : struct_get_names_list(marks)) out.push_back(variable_get_hash(id));
  return out;
}

void entity_buffs_register(const Value& entity_id) {
  const std::string id = engine::string(entity_id);
  // Makes repeated calls harmless: a fighter that already has a live record keeps it, and the push
  // at the end cannot list it twice.
  if (struct_exists(ENTITY_BUFFS, id)) return;
  Value record = struct_get(ENTITY_BUFFS_ARCHIVE, id);
  if (record.is_struct_value()) {
    // An archived record is moved back rather than rebuilt, so what it held returns with it,
    // except that the temporary health total restarts from zero.
    struct_set(ENTITY_BUFFS, id, record);
    struct_remove(ENTITY_BUFFS_ARCHIVE, id);
    entity_buffs_of(record)->hp_temporary = 0;
  } else {
    record = Value(struct_new<EntityBuffs>(entity_id));
    struct_set(ENTITY_BUFFS, id, record);
  }
  array_push(ENTITY_BUFFS_ARRAY, record);
}

void entity_buffs_archive(const Value& entity_id) {
  const std::string id = engine::string(entity_id);
  const Value record = struct_get(ENTITY_BUFFS, id);
  if (!record.is_struct_value()) return;
  // The record moves to the archive and leaves both the table and the array. The two must stay in
  // step, since buffs_clear walks the array while lookups by id use the table.
  struct_set(ENTITY_BUFFS_ARCHIVE, id, record);
  struct_remove(ENTITY_BUFFS, id);
  array_delete_element(ENTITY_BUFFS_ARRAY, record);
}

void buffs_clear() {
  // The live records' buffs end with the records and go back to the pool; a tick list or the
  // expiration queue that still names one finds it ended and detached.
  // They go back together, so that the hand-back list is searched once and not once per buff.
  const Value records = ENTITY_BUFFS_ARRAY;
  std::vector<Value> ended;
  for (const Value& record : array_items(records)) {
    for (const Value& buff : array_items(entity_buffs_of(record)->buffs_array)) {
      AppliedBuff& b = *applied_buff_of(buff);
      if (static_cast<bool>(b.expired)) continue;
      // Marking the buff ended before collecting it means that a buff met a second time is skipped
      // by the test above and is handed back only once.
      b.expired = true;
      b.entity_id = "";
      ended.push_back(buff);
    }
  }
  struct_add_all_to_pool(APPLIED_BUFFS_TO_POOL, ended);
  // The tables are replaced, not emptied, so a reference taken to an old one before this call no
  // longer shows the live state. The buffs must be collected first, as they are reached through
  // the old array.
  ENTITY_BUFFS = struct_create();
  ENTITY_BUFFS_ARCHIVE = struct_create();
  ENTITY_BUFFS_ARRAY = array_create(0);
  GLOBAL_BUFFS = struct_create();
  GLOBAL_BUFF_STRUCTS = array_create(0);
  TYPES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
}

bool dude_has_buffs(const Value& dude_id) {
  // Tests for a record, not for its contents: a registered fighter counts even while its buff list
  // is empty. After that come the global buffs for all dudes, then those for this dude's type.
  if (struct_exists(ENTITY_BUFFS, engine::string(dude_id))) return true;
  if (struct_exists(GLOBAL_BUFFS, "dude")) return true;
  const Value dude = dude_get(dude_id);
  return dude.is_struct_value() && struct_exists(GLOBAL_BUFFS, engine::string(dude["type"]));
}

// --- Applying --------------------------------------------------------------------------------

void buff_apply(const Value& entity_id, const Value& definition) {
  // 1-2
  const Value buff_id = struct_get(definition, "id");
  // Damage over time counts as independent here, so it skips the shortcut below. Other buffs first
  // try to add stacks to what the fighter already has, and no pooled record is taken when that
  // works.
  const bool independent = static_cast<bool>(struct_get(definition, "independent")) ||
                           struct_get_default(definition, "damage_over_time", 0) > Value(0);
  if (!independent &&
      buff_add_stacks(entity_id, buff_id, struct_get_default(definition, "stacks", 1)))
    return;
  // 3-4
  const Value buff = constructor_get_pooled<AppliedBuff>(APPLIED_BUFFS_POOL);
  AppliedBuff& b = *applied_buff_of(buff);
  b.reset(buff_id, definition);
  entity_buffs_register(entity_id);
  // Must be set before the merge attempt below, which finds the fighter's record through this
  // field.
  b.entity_id = entity_id;
  // 5
  const std::string id = engine::string(b.id);
  EntityBuffs& record = *entity_buffs_of(struct_get(ENTITY_BUFFS, engine::string(entity_id)));
  const Value existing = struct_get(record.buffs_lookup, id);
  bool refresh = static_cast<bool>(b.requires_stat_refresh);
  if (existing.is_undefined() || static_cast<bool>(b.independent)) {
    // 6
    bool merged = false;
    if (b.damage_over_time > Value(0)) {
      // Raised before the merge is tried, so the damage is counted once whether the buff is merged
      // or gets its own record.
      struct_increment(record.damage_over_time_totals, b.id, b.damage_over_time);
      merged = damage_over_time_buff_attempt_merge(buff);
    } else if (!b.merge_seconds.is_undefined() && !existing.is_undefined()) {
      AppliedBuff& newest = *applied_buff_of(array_last(existing));
      // The timer counts up from zero. With merge_seconds 2, a newest buff at 1.5 with 3 stacks
      // takes 1 more and becomes 4; at 2.5 the new buff is registered separately. Merging does not
      // restart the timer.
      if (newest.timer <= b.merge_seconds) {
        newest.values_changed();
        newest.stacks += b.stacks;
        struct_increment(record.buff_stacks, b.id, b.stacks);
        merged = true;
      }
    }
    if (merged) {
      hand_back_unused(buff);
    } else {
      register_applied_buff(record, buff);
    }
  } else {
    // 7: folded into the oldest buff of the id.
    AppliedBuff& oldest = *applied_buff_of(existing.at(0));
    oldest.timer = 0;
    if (b.stack_max == Value(0)) {
      oldest.values_changed();
      oldest.stacks += b.stacks;
      struct_increment(record.buff_stacks, b.id, b.stacks);
    } else if (oldest.stacks < oldest.stack_max) {
      // Only the room left under the cap is filled. With a cap of 5, 4 stacks present and 3
      // arriving, add is min(3, 1) = 1, and the fighter's total also rises by 1 so that both stay
      // equal.
      const double add = std::min(b.stacks.number(), b.stack_max.number() - oldest.stacks.number());
      oldest.values_changed();
      oldest.stacks += add;
      struct_increment(record.buff_stacks, b.id, add);
    } else {
      // At the cap no stack is added, so the fighter is not marked, even if the buff asks for a
      // stat refresh. The timer has still been restarted.
      refresh = false;
    }
    // Temporary health takes the larger value instead of adding up. From 30, an arriving 50 gives
    // a gain of 20 and the buff holds 50; an arriving 10 gives a gain of 0.
    const double gain = std::max(0.0, b.hp_temporary.number() - oldest.hp_temporary.number());
    oldest.hp_temporary = std::max(oldest.hp_temporary.number(), b.hp_temporary.number());
    record.hp_temporary += gain;
    hand_back_unused(buff);
  }
  // 8
  if (refresh) entity_mark_for_buff_refresh(entity_id);
}

bool buff_refresh_timer(const Value& entity_id, const Value& buff_id) {
  const Value record = entity_get_buffs(entity_id);
  if (!record.is_struct_value()) return false;
  const Value list = struct_get(entity_buffs_of(record)->buffs_lookup, engine::string(buff_id));
  if (!list.is_array()) return false;
  AppliedBuff& newest = *applied_buff_of(array_last(list));
  // Only the newest buff of the id is restarted. An expired one is left as it is, yet the result
  // is still true because the id was found.
  if (!static_cast<bool>(newest.expired)) newest.timer = 0;
  return true;
}

void buff_set_stacks(const Value& entity_id, const Value& definition, const Value& count,
                     const Value& restart) {
  const Value buff_id = struct_get(definition, "id");
  // A target of zero or less removes the buff. Otherwise only the difference is applied: from 3
  // stacks, a target of 5 adds 2 and a target of 1 removes 2.
  if (count <= Value(0)) {
    buff_remove_all_with_id(entity_id, buff_id);
    return;
  }
  const Value total = entity_get_buff_stacks(entity_id, buff_id);
  if (total == Value(0)) {
    // Writes the count into the caller's own definition struct, so it stays there after the call.
    struct_set(definition, "stacks", count);
    buff_apply(entity_id, definition);
  } else if (total < count) {
    buff_add_stacks(entity_id, buff_id, count - total);
  } else if (total > count) {
    buff_remove_stacks(entity_id, buff_id, total - count);
    // Leaving restart out counts as true. It matters only when stacks are lowered; an equal count
    // restarts the timer regardless.
    if (restart.is_undefined() || static_cast<bool>(restart))
      buff_refresh_timer(entity_id, buff_id);
  } else {
    buff_refresh_timer(entity_id, buff_id);
  }
}

// --- Stacks and damage-over-time merging -----------------------------------------------------

bool buff_add_stacks(const Value& entity_id, const Value& buff_id, const Value& count) {
  const Value record = entity_get_buffs(entity_id);
  if (!record.is_struct_value()) return false;
  EntityBuffs& r = *entity_buffs_of(record);
  const Value list = struct_get(r.buffs_lookup, engine::string(buff_id));
  if (!list.is_array()) return false;
  bool took = false, changed = false;
  double left = count.is_undefined() ? 1 : count.number();
  // Fills from newest to oldest. With a cap of 5, 4 stacks on the newest, 2 on the oldest and 3 to
  // add, the newest takes 1 and the oldest takes the other 2.
  for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
    AppliedBuff& b = *applied_buff_of(list.at(i));
    // Independent buffs do not share stacks; returning false makes buff_apply go on to create a
    // separate record.
    if (static_cast<bool>(b.independent)) return false;
    double amount = left;
    if (b.stack_max > Value(0)) {
      amount = std::min(left, b.stack_max.number() - b.stacks.number());
    }
    b.timer = 0;
    if (real_gt(amount, 0)) {
      b.values_changed();
      b.stacks += amount;
      changed = true;
      struct_increment(r.buff_stacks, buff_id, amount, true);
    }
    // A full buff also counts as having taken the stacks: its timer restarts, and buff_apply then
    // makes no new record for stacks that found no room.
    took = true;
    left -= amount;
    if (real_le(left, 0)) break;
  }
  if (changed) entity_mark_for_buff_refresh(entity_id);
  return took;
}

void buff_remove_stacks(const Value& entity_id, const Value& buff_id, const Value& count) {
  const Value record = entity_get_buffs(entity_id);
  if (!record.is_struct_value()) return;
  EntityBuffs& r = *entity_buffs_of(record);
  const Value list = struct_get(r.buffs_lookup, engine::string(buff_id));
  if (!list.is_array()) return;
  double left = count.number();
  for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
    // buff_expire can shorten this list during the walk, so the index is checked again before it
    // is used.
    if (i >= static_cast<int64_t>(array_length(list))) continue;
    const Value buff = list.at(i);
    AppliedBuff& b = *applied_buff_of(buff);
    const double amount = std::min(b.stacks.number(), left);
    b.values_changed();
    b.stacks -= amount;
    // Takes from the newest first: with 2 on the newest, 4 on the oldest and 3 to remove, the
    // newest drops to 0 and expires and the oldest keeps 3. The total is lowered before
    // buff_expire runs, which therefore sees a buff without stacks.
    struct_increment(r.buff_stacks, buff_id, -amount, true);
    if (b.stacks <= Value(0)) buff_expire(record, buff, false);
    left -= amount;
    if (real_le(left, 0)) break;
  }
  entity_mark_for_buff_refresh(entity_id);
}

bool damage_over_time_buff_attempt_merge(const Value& applied_buff) {
  const AppliedBuff& b = *applied_buff_of(applied_buff);
  const Value record = entity_get_buffs(b.entity_id);
  if (!record.is_struct_value()) return false;
  const Value list = struct_get(entity_buffs_of(record)->buffs_lookup, engine::string(b.id));
  if (!list.is_array() || array_length(list) == 0) return false;
  AppliedBuff& newest = *applied_buff_of(array_last(list));
  // Merging is allowed only before the newest buff's first tick. Later applications get their own
  // record, so a run already in progress is not altered.
  if (static_cast<bool>(newest.damage_ticked)) return false;
  // Total, remaining and per-tick damage grow together: 60 at 10 per tick joined by 30 at 5
  // becomes 90 at 15. The passed buff is only read, and the caller still has to hand it back.
  newest.damage_over_time += b.damage_over_time;
  newest.damage_remaining += b.damage_over_time;
  newest.damage_per_tick += b.damage_per_tick;
  return true;
}

double combatant_get_damage_over_time_total(const Value& entity_id, const Value& buff_id) {
  const Value record = entity_get_buffs(entity_id);
  if (!record.is_struct_value()) return 0;
  const Value total =
      struct_get(entity_buffs_of(record)->damage_over_time_totals, engine::string(buff_id));
  // Reads the sum that buff_apply keeps per id; a fighter without a record or an id without an
  // entry gives 0.
  return total.is_undefined() ? 0 : total.number();
}

}  // namespace skirmada
