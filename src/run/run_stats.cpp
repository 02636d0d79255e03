#include "src/run/run_stats.h"

#include <string>

#include "src/core/data/struct_fields.h"

namespace skirmada {

using namespace engine;

void init_run_stats() { RUN_STAT_INFO = struct_create(); }

void run_stat_increment(const Value& stat_id, const Value& amount) {
  Value id = stat_id;
  // A definition naming itself (or a loop of parents) must not stall the run.
  for (int depth = 0; id.is_string() && depth < 32; ++depth) {
    struct_increment(RUN_STATS, id, amount);
    const Value info = struct_get(RUN_STAT_INFO, id.str());
    id = info.is_struct_value() ? info["parent"] : Value();
  }
}

}  // namespace skirmada
