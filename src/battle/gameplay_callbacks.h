#pragma once
// The gameplay callback bus: content hooks by event name, fired by name. The hooks of the roster's
// dude types, the owned relics and the wielded trinkets are collected into one map at each
// rebuild; every list is then shuffled once, so the firing order within an event is a random
// permutation that holds until the next rebuild. The enemy traits append their hooks after the
// shuffle.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Event name -> array of callables, in firing order. Empty when the program loads; every
// rebuild replaces the map and its arrays, so a list taken before a rebuild never changes.
inline engine::Value GAMEPLAY_CALLBACKS = engine::struct_create();

// Makes the definition's `effects` record ready for the bus: every member holding a method is
// bound to the record itself (so a hook reaches its own tuning values whoever calls it), and a
// new array of those members' names, in member order, is returned as its `callback_ids`.
engine::Value gameplay_callbacks_bind_hooks(const engine::Value& effects);
// Rebuilds GAMEPLAY_CALLBACKS: the `callback_ids` hooks of each dude type with a dude on the
// roster (keys of DUDE_IDS_BY_TYPE, in member order), of each owned relic in acquisition order,
// and of each wielded trinket, its first "wearer" replaced by the wielder's type id; then each
// list is shuffled on the engine's generator.
void gameplay_callbacks_refresh();
// Calls every callback listed under the event name, by index, with the one value. The list is
// held for the whole emission (a rebuild meanwhile leaves it intact) and its length is read
// again before each call, so entries appended to it during the emission are called too.
// Nothing happens when no list is registered under the name. Results are ignored.
void gameplay_callback_emit(engine::StrArg event_name,
                            const engine::Value& data = engine::undefined);
// The same for an event named by its name hash (variable_get_hash).
void gameplay_callback_emit_hash(int32_t event_hash, const engine::Value& data = engine::undefined);
// Whether any callback is listed under the event's name hash; an emission of an event that is
// not listened to does nothing.
bool gameplay_callback_listened_hash(int32_t event_hash);

// An event name made of a fixed prefix and a varying suffix ("on_take_damage_" and a fighter
// type): each distinct suffix is joined to the prefix once and kept as the name's hash, so firing
// the event builds no text and allocates nothing. The string values seen last are remembered by
// identity (and held), so the usual call reads no text at all.
class CallbackEventName {
 public:
  explicit CallbackEventName(std::string_view prefix) : prefix_(prefix) {}
  // The hash of the prefix joined with the suffix's text.
  int32_t hash(const engine::Value& suffix) {
    if (suffix.is_string()) {
      const Recent& r = recent_[slot_of(suffix)];
      if (r.suffix.same(suffix)) return r.hash;
    }
    return hash_slow(suffix);
  }
  int32_t hash(std::string_view suffix);

 private:
  struct Recent {
    engine::Value suffix;
    int32_t hash = -1;
  };
  static constexpr size_t kRecent = 16;
  static size_t slot_of(const engine::Value& s) noexcept {
    return (reinterpret_cast<uintptr_t>(s.string_obj()) >> 4) % kRecent;
  }
  int32_t hash_slow(const engine::Value& suffix);
  Recent recent_[kRecent];
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>()(s);
    }
  };
  std::string prefix_;
  std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>> joined_;
};

// "on_recruit" with the dude, then the UI event "dude_roster_change".
void gameplay_callback_recruit_emit(const engine::Value& dude);
// "on_victory" with no data: every hook of that name answers.
void relics_trigger_victory();

}  // namespace skirmada
