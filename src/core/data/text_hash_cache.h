#pragma once
// TextHashCache: the engine name hashes (or another hash) of the string values a hot path asks for
// again and again (a fighter's type, a stat's key), remembered by the identity of the string
// object. Each remembered value is held, so no other text can take its object's place while it is
// remembered, and a string never changes: a value found by identity has the hash it had.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

template <size_t N>
class TextHashCache {
 public:
  // The name hash of a string value's text.
  int32_t of(const engine::Value& text) {
    return of(text, [](const engine::Value& t) { return engine::variable_get_hash(t.str()); });
  }
  // What `hash` gives for a string value, asked again only for a string not remembered.
  template <class Hash>
  int32_t of(const engine::Value& text, Hash&& hash) {
    // Each string has two places: its own and the next. A string new to the cache takes its own
    // and moves the one there to the next, so that two strings whose places meet are both kept.
    const size_t at = place(text);
    Entry& first = entries_[at];
    if (first.text.same(text)) return first.hash;
    Entry& second = entries_[(at + 1) % N];
    if (second.text.same(text)) return second.hash;
    second = std::move(first);
    first.hash = hash(text);
    first.text = text;
    return first.hash;
  }

 private:
  // The place of a string object: its address mixed, since objects from the allocator lie at
  // multiples of their size and would crowd a few places of the table by their low bits.
  static size_t place(const engine::Value& text) {
    const auto a = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text.string_obj()) >> 4);
    return static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) >> 32) % N;
  }

  struct Entry {
    engine::Value text;
    int32_t hash = -1;
  };
  Entry entries_[N];
};

// The name hash of a fighter's id, which the tables of fighters are keyed by and many paths ask
// for again and again: one cache of the ids for all of them.
inline int32_t combatant_id_hash(const engine::Value& id) {
  static TextHashCache<1024> cache;
  return cache.of(id);
}

}  // namespace skirmada
