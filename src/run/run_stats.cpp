#include "src/run/run_stats.h"

namespace skirmada {

using namespace engine;

void init_run_stats() { RUN_STAT_INFO = struct_create(); }

}  // namespace skirmada
