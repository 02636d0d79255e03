#include "src/online/skd_telemetry.h"

namespace skirmada {

void skd_telemetry_record_round_end(const engine::Value& /*won*/) {}

}  // namespace skirmada
