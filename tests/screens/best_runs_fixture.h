#pragma once
// Best-run records made for tests: a snapshot of the running game with the fields a case sets
// (id, tier, round, build, items), stored as the store keeps them.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/meta/best_runs.h"

namespace skirmada::testing {

struct BestRunCase {
  std::string id;
  double tier = 1;
  double round = 10;
  double major = 1, minor = 0;
  engine::Value items = engine::array_create(0);
  bool pinned = false;
};

// A record of the case: the current run's snapshot with the case's fields over it.
inline engine::Value best_run_record(const BestRunCase& s) {
  const engine::Value r(engine::struct_new<BestRunInfo>());
  r.set("id", s.id);
  r.set("rank", s.tier);
  r.set("best_round", s.round);
  r.set("pinned", s.pinned);
  r.set("version_string", "v" + engine::string(engine::Value(s.major)) + "." +
                              engine::string(engine::Value(s.minor)));
  const int sort = static_cast<int>(s.major * 1000 + s.minor);
  std::string digits = std::to_string(sort);
  r.set("version_sort_string", std::string(6 - digits.size(), '0') + digits);
  r.set("items", s.items);
  best_run_set_sort_string(r);
  return r;
}

// BEST_RUNS holds exactly these records; every tier list rebuilt.
inline void best_runs_store_only(std::initializer_list<BestRunCase> specs) {
  BEST_RUNS = engine::struct_create();
  for (const BestRunCase& s : specs) engine::struct_set(BEST_RUNS, s.id, best_run_record(s));
  best_runs_ordered_refresh();
}

}  // namespace skirmada::testing
