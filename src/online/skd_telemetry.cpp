/*
 * Turns each finished round into one telemetry record built from the run's globals. The rounds are
 * chained by a shared time stamp: start-up zeroes it, and building an event measures the minutes
 * since it and then moves it to the current UI clock. Constructing an event therefore changes
 * global state, so one is built only when it is about to be queued.
 */
#include "src/online/skd_telemetry.h"

#include "engine/core/array.h"
#include "src/online/remote_config.h"
#include "src/online/tandry_telemetry.h"
#include "src/ranch/flyers.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/tiers.h"
#include "src/settings/setting_values.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

double ui_clock() { return TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0; }

}  // namespace

LevelEndedTelemetryEvent::LevelEndedTelemetryEvent() : Struct(type_info()) {}

LevelEndedTelemetryEvent::LevelEndedTelemetryEvent(const Value& round_won)
    : LevelEndedTelemetryEvent() {
  const double now = ui_clock();
  run = CURRENT_RUN_ID;
  level = WEEK;
  won = round_won.is_undefined() ? Value(true) : round_won;
  // The event can wait in a batch, so it takes its own copy; later changes to the posted flyers
  // must not reach it.
  roster = variable_clone(FLYERS_POSTED);
  tier = TIER;
  tags = array_create(0);
  // Needs the old stamp, so it comes before the stamp is moved: a stamp of 120 and a clock of 420
  // give (420 - 120) / 60 = 5 minutes.
  minutes_elapsed = (now - real(TELEMETRY_PREVIOUS_TIMESTAMP)) / 60;
  game_mode = GAME_MODE;
  TELEMETRY_PREVIOUS_TIMESTAMP = now;
}

const StructType& LevelEndedTelemetryEvent::type_info() {
  static const StructType t(
      "LevelEndedTelemetryEvent", nullptr,
      {ENGINE_FIELD(LevelEndedTelemetryEvent, run), ENGINE_FIELD(LevelEndedTelemetryEvent, level),
       ENGINE_FIELD(LevelEndedTelemetryEvent, won), ENGINE_FIELD(LevelEndedTelemetryEvent, roster),
       ENGINE_FIELD(LevelEndedTelemetryEvent, tier), ENGINE_FIELD(LevelEndedTelemetryEvent, tags),
       ENGINE_FIELD(LevelEndedTelemetryEvent, minutes_elapsed),
       ENGINE_FIELD(LevelEndedTelemetryEvent, game_mode)},
      struct_factory<LevelEndedTelemetryEvent>);
  return t;
}

void skd_telemetry_init() {
  // The first round measures from the start of the game.
  TELEMETRY_PREVIOUS_TIMESTAMP = 0;
  telemetry_set_batch_size("skd_round_end", 5);
}

void skd_telemetry_record_round_end(const Value& won) {
  // Leaves before the event is built, so a skipped round does not move the time stamp.
  if (!static_cast<bool>(TELEMETRY_ENABLED) || !static_cast<bool>(TELEMETRY_ALLOWED)) return;
  const Ref<LevelEndedTelemetryEvent> event = struct_new<LevelEndedTelemetryEvent>(won);
  // A stamp of 300 with a clock back at 0 gives -5: the event is dropped and the setting is turned
  // off too.
  if (real(event->minutes_elapsed) < 0) {
    TELEMETRY_ENABLED = false;
    setting_set_value("st_telemetry", false);
    return;
  }
  telemetry_add_document("skd_round_end", Value(event), true);
}

}  // namespace skirmada
