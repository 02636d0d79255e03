#pragma once
// The game's own telemetry: one document for every round of a run that ends in victory or
// defeat, queued under "skd_round_end" (posted five at a time) while the player's setting allows
// it and the game has been picked for telemetry (TELEMETRY_ALLOWED, decided by the main menu).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The UI clock's total seconds at the previous recorded round.
inline engine::Value TELEMETRY_PREVIOUS_TIMESTAMP = 0;

// The document of one finished round.
class LevelEndedTelemetryEvent : public engine::Struct {
 public:
  engine::Value run;
  engine::Value level;
  engine::Value won = true;
  engine::Value roster;  // a copy of the posted flyers
  engine::Value tier;
  engine::Value tags;
  engine::Value minutes_elapsed = 0;
  engine::Value game_mode;

  LevelEndedTelemetryEvent();
  // Reads the run's state; moves TELEMETRY_PREVIOUS_TIMESTAMP to the UI clock. won defaults to
  // true.
  explicit LevelEndedTelemetryEvent(const engine::Value& round_won);
  static const engine::StructType& type_info();
};

// Registers the batch size of the round-end event (after the client's start-up) and starts the
// measure of the first round.
void skd_telemetry_init();
// Queues the round's document; a clock that went backwards switches telemetry off instead.
void skd_telemetry_record_round_end(const engine::Value& won);

}  // namespace skirmada
