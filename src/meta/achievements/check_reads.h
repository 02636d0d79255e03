#pragma once
// What the achievement checks read of the registries, tolerant of what this build lacks.

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/items/relics/relic_groups.h"

namespace skirmada::achievement_checks {

inline int64_t length_of(const engine::Value& a) {
  return static_cast<int64_t>(engine::array_length(a));
}

inline double number_of(const engine::Value& v) { return v.is_numeric() ? v.number() : 0; }

// The relic ids of a group; none for a group this build does not have (a family or class
// without relics yet).
inline engine::Value group_relic_ids(const engine::Value& group_id) {
  const engine::Value group = relic_group_get(group_id);
  const engine::Value ids = group.is_struct_value() ? group.get("relic_ids") : engine::Value();
  return ids.is_array() ? ids : engine::array_create(0);
}

}  // namespace skirmada::achievement_checks
