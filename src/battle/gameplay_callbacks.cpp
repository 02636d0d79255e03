/*
 * Collects content hooks into one map from event name to an array of callables, and fires them by
 * name or by name hash. Definitions first pass through the binding step, which gives them the
 * `callback_ids` list that the refresh reads. The refresh then builds a fresh map from the roster,
 * the relics and the trinkets, and the emitters look lists up in whatever map is current. A change
 * to any of those three sources reaches the bus at the next refresh.
 */
#include "src/battle/gameplay_callbacks.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/log/echo.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ui/core/trellane_events.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// The first hook under a key creates its array. The array goes into the map before the push, and
// both names refer to the same array, so the hook arrives in the map without a second store.
void register_hook(const Value& map, const std::string& key, const Value& hook) {
  Value list = struct_get(map, key);
  if (!list.is_array()) {
    list = array_create(0);
    struct_set(map, key, list);
  }
  array_push(list, hook);
}

// Every `callback_ids` member of the owner's `effects`, under its own name.
void register_owner(const Value& map, const Value& owner) {
  if (!owner.is_struct_value()) return;
  const Value effects = owner["effects"];
  const Value ids = owner["callback_ids"];
  if (!effects.is_struct_value() || !ids.is_array()) return;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const std::string name = engine::string(ids.at(i));
    register_hook(map, name, struct_get(effects, name));
  }
}

}  // namespace

Value gameplay_callbacks_bind_hooks(const Value& effects) {
  const Value ids = array_create(0);
  for (const std::string& key : struct_get_names_list(effects)) {
    const Value v = struct_get(effects, key);
    if (!v.is_method()) continue;
    // The member is replaced by its bound form under the same key, so `effects` itself changes.
    // The names were listed beforehand, which keeps the loop independent of these writes.
    struct_set(effects, key, method(effects, v));
    array_push(ids, Value(key));
  }
  return ids;
}

void gameplay_callbacks_refresh() {
  const Value map = struct_create();
  GAMEPLAY_CALLBACKS = map;
  for (const std::string& type_id : struct_get_names_list(DUDE_IDS_BY_TYPE)) {
    register_owner(map, dude_type_get(Value(type_id)));
  }
  const Value order = RELIC_ACQUISITION_ORDER;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(order)); ++i) {
    const Value relic_id = order.at(i);
    // The acquisition order may still name a relic that is not owned now, so ownership is asked
    // again here.
    if (relic_owned(relic_id)) register_owner(map, relic_get(relic_id));
  }
  for (const std::string& trinket_id : struct_get_names_list(TRINKETS_EQUIPPED)) {
    const Value wielder = struct_get(TRINKETS_EQUIPPED, trinket_id);
    // A trinket can keep its key with an undefined wielder; it then adds no hooks.
    if (wielder.is_undefined()) continue;
    const Value info = trinket_get_info(Value(trinket_id));
    if (!info.is_struct_value()) {
      // A save of another version may bind a trinket this one lacks: its hooks are unknown.
      echo("Trinkets: bound trinket", Value(trinket_id), "is not registered, skipped");
      continue;
    }
    const Value effects = info["effects"];
    const Value ids = info["callback_ids"];
    if (!effects.is_struct_value() || !ids.is_array()) continue;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      const std::string name = engine::string(ids.at(i));
      std::string key = name;
      // Only the event key is rewritten, six letters being the length of "wearer". A hook
      // "on_take_damage_wearer" wielded by type "intern" is listed under "on_take_damage_intern",
      // while the callable is still fetched from `effects` by its original name.
      const size_t at = key.find("wearer");
      if (at != std::string::npos) key.replace(at, 6, engine::string(wielder));
      register_hook(map, key, struct_get(effects, name));
    }
  }
  // Shuffling waits until all three sources are in, so that no source keeps a fixed place ahead of
  // another.
  for (const std::string& name : struct_get_names_list(map)) {
    array_shuffle_ext(struct_get(map, name));
  }
}

namespace {

// Calls the callbacks of one event's list. The list is held here: a rebuild by a hook replaces
// the map, never this array.
void fire(const Value& list, const Value& data) {
  if (!list.is_array()) return;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
    const Value callback = list.at(i);
    // An id whose `effects` member is no method leaves an entry that cannot be called; it is
    // passed over and the rest still run.
    if (callback.is_method()) callback(data);
  }
}

}  // namespace

void gameplay_callback_emit(StrArg event_name, const Value& data) {
  fire(struct_get(GAMEPLAY_CALLBACKS, event_name.view()), data);
}

void gameplay_callback_emit_hash(int32_t event_hash, const Value& data) {
  fire(struct_get_from_hash(GAMEPLAY_CALLBACKS, event_hash), data);
}

bool gameplay_callback_listened_hash(int32_t event_hash) {
  // A plain map's list is looked at in place, with no copy of it.
  if (const Struct* map = plain_struct(GAMEPLAY_CALLBACKS)) {
    const Value* list = map->peek(event_hash);
    return list && list->is_array() && !list->array_obj()->items.empty();
  }
  const Value list = struct_get_from_hash(GAMEPLAY_CALLBACKS, event_hash);
  return list.is_array() && array_length(list) > 0;
}

// The lookup takes the suffix as a view, so a suffix seen before costs no new string. On a miss
// the full name is built once: "on_take_damage_" and "intern" are hashed as
// "on_take_damage_intern".
int32_t CallbackEventName::hash(std::string_view suffix) {
  auto it = joined_.find(suffix);
  if (it == joined_.end()) {
    std::string name = prefix_;
    name += suffix;
    it = joined_.emplace(std::string(suffix), variable_get_hash(name)).first;
  }
  return it->second;
}

// Reached when the inline lookup finds no match. A suffix that is not a string is turned into text
// each time and takes no slot. A string takes over the slot its address maps to, and storing the
// value keeps that string alive, so its address cannot come back with another text and match
// wrongly.
int32_t CallbackEventName::hash_slow(const Value& suffix) {
  if (!suffix.is_string()) return hash(std::string_view(engine::string(suffix)));
  Recent& r = recent_[slot_of(suffix)];
  r.hash = hash(std::string_view(suffix.str()));
  r.suffix = suffix;
  return r.hash;
}

void gameplay_callback_recruit_emit(const Value& dude) {
  gameplay_callback_emit("on_recruit", dude);
  tl_event_emit("dude_roster_change");
}

void relics_trigger_victory() { gameplay_callback_emit("on_victory"); }

}  // namespace skirmada
