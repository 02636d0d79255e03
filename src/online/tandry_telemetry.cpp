#include "src/online/tandry_telemetry.h"

#include "engine/core/struct.h"

namespace skirmada {

void tandry_init_telemetry() { TELEMETRY_BATCHES = engine::struct_create(); }

void telemetry_clear_documents() { TELEMETRY_BATCHES = engine::struct_create(); }

}  // namespace skirmada
