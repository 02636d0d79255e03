#pragma once
// The game's telemetry records. The service's telemetry queue is not wired to the game yet:
// until it is, a record asked for is left out.

#include "engine/core/value.h"

namespace skirmada {

// The round-end record of a battle won (true) or not; queued once telemetry is wired.
void skd_telemetry_record_round_end(const engine::Value& won);

}  // namespace skirmada
