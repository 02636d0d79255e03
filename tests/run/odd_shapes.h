#pragma once
// One row of a loader's table of odd shapes: how the file on disk differs from a good one,
// whether the loader keeps the player's data (repairing the odd key) or refuses the file, and
// what holds afterwards.

#include <functional>
#include <string>

#include "engine/core/json.h"
#include "engine/core/value.h"

namespace skirmada::testing {

struct OddShape {
  const char* name;
  std::function<void(const engine::Value& file)> change;  // the good file, changed in place
  bool kept;  // the data loads; otherwise the file is refused
  std::function<void()> check;
};

inline std::string json_of(const engine::Value& v) { return engine::json_stringify(v); }

}  // namespace skirmada::testing
