#pragma once
// What the creature trait hooks share: the per-fighter trait fields by name, and the set-up of
// the traits that make a creature unmovable.

#include <string_view>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// The hook's first argument (the fighter instance for set-up and step hooks, the record for
// damage hooks), undefined when it has none.
inline engine::Value trait_arg(engine::Args a) { return a.size() > 0 ? a[0] : engine::Value(); }

inline engine::Value trait_var(const engine::Value& inst, std::string_view name) {
  return engine::variable_instance_get(inst, name);
}
inline void trait_set_var(const engine::Value& inst, std::string_view name,
                          const engine::Value& v) {
  engine::variable_instance_set(inst, name, v);
}

// An on_setup_owner hook: the fighter can be neither thrown nor stunned.
engine::Value trait_setup_unmovable(const engine::Value& self, engine::Args a);

}  // namespace skirmada
