// Buff expiry, the expiration queue, the per-frame processing and the raising of buff
// callbacks.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/compare.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/log/echo.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

void report_negative_total(const Value& total, const Value& per_tick, const Value& entity_id) {
  echo("ERROR! Damage over time total went negative! New value:", total, "with tick damage",
       per_tick);
  echo("Buff expiring on entity", entity_id, " - source:", debug_get_callstack());
}

// The pass reads the records and their arrays, spread over the heap, and the clocks. Each stage
// of the walk from one record to the next is asked for a few records ahead, each ask reading
// only lines that an earlier one brought in: the record's lines that hold its clocks and buffs
// arrays, then the clocks list and the buffs array's object. The clocks themselves lie together
// in the store, in the order the buffs were made, and asking for them costs more than it saves.
constexpr int64_t kRecordAhead = 12, kArraysAhead = 8;

// A record of ENTITY_BUFFS_ARRAY, which holds only the records that registration put there:
// known by the value's kind alone. Debug builds check the type as well.
const EntityBuffs* listed_record(const Value& record) {
#if defined(SKIRMADA_DEBUG_MODE)
  const EntityBuffs* checked = entity_buffs_of(record);
  if (!checked) show_error("The buff records hold a value that is no fighter's record.", true);
  return checked;
#else
  if (!record.is_struct_value()) [[unlikely]] {
    show_error("The buff records hold a value that is no fighter's record.", true);
  }
  return static_cast<const EntityBuffs*>(record.struct_obj());
#endif
}

// Inlined from the start: a function that only asks for memory looks free of effects to the
// optimiser, which would drop its calls.
[[gnu::always_inline]] inline void prefetch_ahead(const ArrayItems& records, int64_t r) {
  const Value* at = records.data();
  if (r >= kRecordAhead) {
    if (const Value& far = at[r - kRecordAhead]; far.is_struct_value()) {
      const auto* record = static_cast<const EntityBuffs*>(far.struct_obj());
      __builtin_prefetch(&record->clocks);
      __builtin_prefetch(&record->buffs_array);
    }
  }
  if (r >= kArraysAhead) {
    if (const Value& mid = at[r - kArraysAhead]; mid.is_struct_value()) {
      const auto* record = static_cast<const EntityBuffs*>(mid.struct_obj());
      if (!record->clocks.empty()) __builtin_prefetch(record->clocks.data());
      if (record->buffs_array.is_array()) {
        __builtin_prefetch(&record->buffs_array.array_obj()->items);
      }
    }
  }
}

// A buff of a record's buffs array, which holds only the applied buffs that the application put
// there: known by the value's kind alone. Debug builds check the type as well.
AppliedBuff* record_buff(const Value& buff) {
#if defined(SKIRMADA_DEBUG_MODE)
  AppliedBuff* checked = applied_buff_of(buff);
  if (!checked) show_error("A fighter's buffs array holds a value that is no applied buff.", true);
  return checked;
#else
  if (!buff.is_struct_value()) [[unlikely]] {
    show_error("A fighter's buffs array holds a value that is no applied buff.", true);
  }
  return static_cast<AppliedBuff*>(buff.struct_obj());
#endif
}

// The items of a buffs array (the engine's error for a value that is no array).
const ArrayItems& buffs_items(const Value& buffs) {
  return buffs.is_array() ? buffs.array_obj()->items : array_items(buffs);
}

}  // namespace

void buff_expire(const Value& entity_buffs, const Value& applied_buff, const Value& refresh_now) {
  // 1
  EntityBuffs* record = entity_buffs_of(entity_buffs);
  AppliedBuff* b = applied_buff_of(applied_buff);
  if (!record || !b) return;
  const std::string id = engine::string(b->id);
  if (!struct_exists(record->buffs_lookup, id) || static_cast<bool>(b->expired)) return;
  // 2-3
  b->expired = true;
  const Value entity_id = b->entity_id;
  if (b->hp_temporary > Value(0)) combatant_set_hp_changed(entity_id);
  record->hp_temporary -= b->hp_temporary;
  // 4
  if (b->damage_remaining > Value(0)) {
    struct_increment(record->damage_over_time_totals, b->id, -b->damage_remaining, true);
    const Value total = struct_get(record->damage_over_time_totals, id);
    if (!total.is_undefined() && total < Value(0)) {
      report_negative_total(total, b->damage_per_tick, record->entity_id);
    }
  }
  // 5-7
  array_delete_element(record->temp_hp_buffs_array, applied_buff);
  entity_buffs_delete(*record, applied_buff);
  struct_array_delete_element(record->buffs_lookup, b->id, applied_buff, true);
  if (!struct_is_empty(b->callbacks)) {
    for (const std::string& name : struct_get_names_list(b->callbacks)) {
      struct_array_delete_element(record->buff_callbacks, Value(name), applied_buff, true);
    }
  }
  struct_increment(record->buff_stacks, b->id, -b->stacks, true);
  // 8
  if (!struct_exists(record->buffs_lookup, id)) {
    const Value effect = struct_get(record->buff_effect_instances, id);
    if (!effect.is_undefined()) {
      if (instance_exists(effect)) instance_destroy(effect);
      struct_remove(record->buff_effect_instances, id);
    }
  }
  // 9-11
  if (array_length(record->buffs_array) == 0) entity_buffs_archive(entity_id);
  if (static_cast<bool>(b->requires_stat_refresh)) {
    if (static_cast<bool>(refresh_now)) {
      entity_refresh_buff_values(entity_id);
    } else {
      entity_mark_for_buff_refresh(entity_id);
    }
  }
  struct_add_to_pool(APPLIED_BUFFS_TO_POOL, applied_buff);
}

void applied_buff_expire(const Value& applied_buff) {
  const AppliedBuff* b = applied_buff_of(applied_buff);
  if (!b || b->entity_id == Value("")) return;
  buff_expire(entity_get_buffs(b->entity_id), applied_buff, false);
}

void buff_queue_for_expiration(const Value& applied_buff) {
  if (ds_list_find_index(BUFF_EXPIRATION_QUEUE, applied_buff) < 0) {
    ds_list_add(BUFF_EXPIRATION_QUEUE, applied_buff);
  }
}

void buff_remove_all_with_id(const Value& entity_id, const Value& buff_id) {
  const Value record = entity_get_buffs(entity_id);
  if (!record.is_struct_value()) return;
  const Value list = struct_get(entity_buffs_of(record)->buffs_lookup, engine::string(buff_id));
  if (!list.is_array()) return;
  for (int64_t i = static_cast<int64_t>(array_length(list)) - 1; i >= 0; --i) {
    if (i >= static_cast<int64_t>(array_length(list))) continue;
    buff_expire(record, list.at(i), false);
  }
}

void buffs_trigger_callback(const Value& callback_name, const Value& info) {
  const o_combatant* fighter = self_instance_as<o_combatant>("buffs_trigger_callback");
  if (!fighter) return;
  const Value record = entity_get_buffs(fighter->combatant_id);
  if (!record.is_struct_value()) return;
  // The name's hash once for every look-up of the call.
  const int32_t name = callback_name.is_string() ? variable_get_hash(callback_name.str())
                                                 : variable_get_hash(engine::string(callback_name));
  const Value list = struct_get_from_hash(entity_buffs_of(record)->buff_callbacks, name);
  if (!list.is_array()) return;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
    const Value callback = struct_get_from_hash(applied_buff_of(list.at(i))->callbacks, name);
    if (callback.is_method()) callback(info);
  }
}

void buffs_process() {
  // 1-2
  if (GAMEPLAY_STATE != Value(1)) return;
  for (double i = 0; i < ds_list_size(BUFF_EXPIRATION_QUEUE); ++i) {
    applied_buff_expire(ds_list_find_value(BUFF_EXPIRATION_QUEUE, i));
  }
  ds_list_clear(BUFF_EXPIRATION_QUEUE);
  // 3-4: advance every timer, collecting the ticks that fall due.
  std::vector<Value> ticks;
  const double step = SLOMO_SECONDS.number();
  // The arrays are walked by index from the last element and re-read at each step: a callback
  // or an expiry may shorten them, never move the elements still to be visited. An element is
  // only copied (and so kept alive) when code that may change the arrays runs for it.
  const Value records = ENTITY_BUFFS_ARRAY;
  const ArrayItems& record_items = array_items(records);
  for (int64_t r = static_cast<int64_t>(record_items.size()) - 1; r >= 0; --r) {
    if (r >= static_cast<int64_t>(record_items.size())) continue;
    const Value& record = record_items[static_cast<size_t>(r)];
    // The record's buffs array is held by the record, which the registry holds: it stays alive
    // until an expiry runs, and the branch that runs one copies both first.
    const EntityBuffs& rec = *listed_record(record);
    const Value& buffs = rec.buffs_array;
    prefetch_ahead(record_items, r);
    const ArrayItems& items = buffs_items(buffs);
    // Only an expiry (and the callback before it) may change the arrays: their sizes and the
    // clocks are read again after one, and the walk goes on below the buff, skipping places
    // the arrays no longer reach.
    size_t n = items.size();
    // Held from the first expiry on, for the rest of the record's walk. The record itself, not
    // its place in the list: a callback that ends or applies other fighters' buffs moves the
    // list's elements, or the list's storage.
    Value keep_record;
    for (size_t below = n; below > 0;) {
      unsigned due = 0;
      size_t at;
      if (rec.clocks.size() == n) [[likely]] {
        at = buff_clocks_advance(rec.clocks.data(), below, step, due);
      } else {
        BuffClock* const c = &record_buff(items[below - 1])->clock();
        at = buff_clocks_advance(&c, 1, step, due) == 0 ? 0 : below;
        if (at == 0) {
          --below;
          continue;
        }
      }
      if (at == 0) break;
      const size_t k = at - 1;
      if (due & kBuffClockTick) {
        record_buff(items[k])->damage_ticked = true;
        ticks.push_back(items[k]);
      }
      if (due & kBuffClockExpiry) {
        if (keep_record.is_undefined()) keep_record = Value(const_cast<EntityBuffs*>(&rec));
        const Value keep_buffs = buffs;
        const Value buff = items[k];
        const AppliedBuff& b = *record_buff(buff);
        if (b.on_expiration.is_method()) b.on_expiration();
        buff_expire(keep_record, buff, false);
        n = items.size();
      }
      below = std::min(k, n);
    }
  }
  // 5: deal the ticks.
  for (const Value& buff : ticks) {
    AppliedBuff& b = *applied_buff_of(buff);
    const Value fighter = combatant_get_instance(b.entity_id);
    take_damage(fighter, fighter, b.damage_per_tick, false, b.relic, false,
                b.scoreboard_source_info, undefined);
    b.damage_remaining -= b.damage_per_tick;
    if (static_cast<bool>(b.expired)) continue;
    const Value record = entity_get_buffs(b.entity_id);
    if (!record.is_struct_value()) continue;
    EntityBuffs& r = *entity_buffs_of(record);
    struct_increment(r.damage_over_time_totals, b.id, -b.damage_per_tick);
    const Value total = struct_get(r.damage_over_time_totals, engine::string(b.id));
    if (total < Value(0)) report_negative_total(total, b.damage_per_tick, r.entity_id);
  }
}

}  // namespace skirmada
