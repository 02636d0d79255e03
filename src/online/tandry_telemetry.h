#pragma once
// The client's telemetry state: the queued telemetry documents, by event.

#include "engine/core/value.h"

namespace skirmada {

// Event -> queued documents waiting to be sent in a batch.
inline engine::Value TELEMETRY_BATCHES;

// Creates the empty queue (the client's start-up calls it once).
void tandry_init_telemetry();
// Replaces the queued documents by an empty record.
void telemetry_clear_documents();

}  // namespace skirmada
