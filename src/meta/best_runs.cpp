#include "src/meta/best_runs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "src/run/tiers.h"

namespace skirmada {

using namespace engine;

void best_run_validate_data(const Value& record) {
  if (!record.is_struct_value() || !struct_exists(record, "relics")) return;
  const Value relics = struct_get(record, "relics");
  const Value items = array_create(0);
  if (relics.is_array()) {
    for (double i = 0; i < array_length(relics); ++i) array_push(items, relics.at(int64_t(i)));
  }
  struct_set(record, "items", items);
  struct_remove(record, "relics");
}

void best_runs_ordered_refresh() {
  const double tiers = TIER_INFO.is_array() ? array_length(TIER_INFO) : 0;
  if (!BEST_RUNS_ORDERED.is_array()) BEST_RUNS_ORDERED = array_create(0);
  array_resize(BEST_RUNS_ORDERED, 0);
  for (double t = 0; t < tiers; ++t) {
    std::vector<std::pair<std::string, Value>> runs;
    for (const std::string& id : struct_get_names_list(BEST_RUNS)) {
      const Value run = struct_get(BEST_RUNS, id);
      if (run.is_struct_value() && run.get("rank") == Value(t)) {
        const Value key = run.get("sort_string");
        runs.push_back({key.is_string() ? key.str() : std::string(), run});
      }
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const Value ordered = array_create(0);
    for (const auto& [key, run] : runs) {
      if (array_length(ordered) >= real(NUM_BEST_RUNS_TO_SAVE)) break;
      array_push(ordered, run);
      const Value round = run.get("best_round");
      if (round.is_numeric() && real(round) > real(BEST_RUN)) BEST_RUN = round;
    }
    array_push(BEST_RUNS_ORDERED, ordered);
  }
}

Value run_generate_random_id() {
  static constexpr char kChars[] = "BCDFGHJKLMNPQRSTVWXZ0123456789";
  constexpr int n = sizeof(kChars) - 1;
  for (;;) {
    std::string id;
    for (int i = 0; i < 5; ++i) id += kChars[static_cast<int>(irandom(n - 1))];
    if (!struct_exists(BEST_RUNS, id)) return Value(id);
  }
}

}  // namespace skirmada
