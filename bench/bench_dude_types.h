#pragma once
// Dude types enough for a long roster: the registered ones, then plain types of bench ids.

#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "src/zuvov/dude_type.h"

namespace bench {

// n dude type ids: the registered ones in order, then "bench_type_<i>" types registered here.
inline std::vector<engine::Value> bench_dude_types(size_t n) {
  using namespace engine;
  std::vector<Value> out;
  for (const std::string& id : struct_get_names_list(skirmada::DUDE_TYPES)) {
    if (out.size() == n) break;
    out.emplace_back(id);
  }
  for (int i = 0; out.size() < n; ++i) {
    const std::string id = "bench_type_" + std::to_string(i);
    if (!struct_exists(skirmada::DUDE_TYPES, id)) {
      struct_new<skirmada::DudeType>(Value(id), Value("Bench Dude " + std::to_string(i)),
                                     struct_create({{"hpmax", 40}}));
    }
    out.emplace_back(id);
  }
  return out;
}

}  // namespace bench
