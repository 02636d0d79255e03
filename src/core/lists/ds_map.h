#pragma once
// Building an engine map in one call.

#include "engine/core/value.h"

namespace skirmada {

// A new map filled from alternating keys and values (key, value, key, value, ...). A repeated key
// keeps the value of its last pair; with an odd count the last key holds undefined. The caller
// owns the map.
double ds_map_new(engine::Args pairs = {});
template <class... A>
double ds_map_new(const engine::Value& k0, const A&... rest) {
  const engine::Value pairs[] = {k0, engine::Value(rest)...};
  return ds_map_new(engine::Args(pairs, 1 + sizeof...(rest)));
}

}  // namespace skirmada
