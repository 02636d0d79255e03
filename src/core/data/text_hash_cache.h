#pragma once
// TextHashCache: the engine name hashes (or another hash) of the string values a hot path asks for
// again and again (a fighter's type, a stat's key), remembered by the identity of the string
// object. Each remembered value is held, so no other text can take its object's place while it is
// remembered, and a string never changes: a value found by identity has the hash it had.

#include <cstddef>
#include <cstdint>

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
    Entry& e = entries_[(reinterpret_cast<uintptr_t>(text.string_obj()) >> 4) % N];
    if (!e.text.same(text)) {
      e.hash = hash(text);
      e.text = text;
    }
    return e.hash;
  }

 private:
  struct Entry {
    engine::Value text;
    int32_t hash = -1;
  };
  Entry entries_[N];
};

}  // namespace skirmada
