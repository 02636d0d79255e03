#pragma once
// Telemetry documents, collected per event and posted to the service one batch at a time: a
// batch leaves as soon as it reaches its event's size, the rest when the main menu opens. The
// batches belong to the current user's file, so documents collected offline survive a restart.
// Sending is fire-and-forget.

#include "engine/core/value.h"

namespace skirmada {

// Event -> documents waiting to be sent, oldest first.
inline engine::Value TELEMETRY_BATCHES;
// Event -> the number of documents at which adding one sends the batch.
inline engine::Value TELEMETRY_EVENT_BATCH_SIZES;
// At most this many documents wait per event; further ones are dropped.
inline constexpr double kTelemetryMostDocumentsPerEvent = 500;

// Empty batches and sizes, then size 1 for "game_ticker_click" (the client's start-up).
void tandry_init_telemetry();
void telemetry_set_batch_size(const engine::Value& event, const engine::Value& size);
// True while the event has an entry, even an empty one.
bool telemetry_event_has_documents(const engine::Value& event);
void telemetry_event_clear_documents(const engine::Value& event);
// Replaces the batches by an empty record.
void telemetry_clear_documents();
// With the player's telemetry setting on: stamps the document in place (language, "@seconds",
// total_playtime) and stores it unless it is empty or its batch is full, then sends the batch
// once it has reached its size (unless send_when_full is false).
void telemetry_add_document(const engine::Value& event, const engine::Value& document,
                            const engine::Value& send_when_full = engine::undefined);
// Online: posts the event's documents (when there are any) and forgets them, whatever the
// answer. Offline nothing changes.
void telemetry_event_send(const engine::Value& event);
// Online: sends every event's batch.
void telemetry_send_all();

}  // namespace skirmada
