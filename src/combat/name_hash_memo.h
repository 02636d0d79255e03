#pragma once
// NameHashMemo: the engine name hash of a text that a hot loop looks up by again and again (a
// fighter's id as a key of the buffs table), hashed only when the text differs from the one it
// was last asked for.

#include <cstdint>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

struct NameHashMemo {
  int32_t hash = -1;
  // The hash of a string value; -1 for any other value.
  int32_t of(const engine::Value& text) {
    if (!text.is_string()) return -1;
    if (hash < 0 || engine::variable_hash_name(hash) != text.str()) {
      hash = engine::variable_get_hash(text.str());
    }
    return hash;
  }
};

}  // namespace skirmada
