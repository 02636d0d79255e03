// A round fought from the ranch of the real start-up records its telemetry document when the
// victory or the loss screen opens, while telemetry is on and the game has been picked for it.

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/online/remote_config.h"
#include "src/online/skd_telemetry.h"
#include "src/online/tandry_telemetry.h"
#include "src/settings/setting_values.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "tests/screens/round_end_road.h"

namespace skirmada {
namespace {

using namespace engine;

class RoundEndTelemetryRoad : public skirmada::testing::RoundEndRoad {
 protected:
  void SetUp() override {
    RoundEndRoad::SetUp();
    setting_set_value("st_telemetry", true);
    TELEMETRY_ENABLED = true;
    TELEMETRY_ALLOWED = true;
    telemetry_clear_documents();
  }
  static Value recorded() { return struct_get(TELEMETRY_BATCHES, "skd_round_end"); }
};

TEST_F(RoundEndTelemetryRoad, AWonRoundIsRecordedOnceWithItsRound) {
  ASSERT_NO_FATAL_FAILURE(fight(4, 3));
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  const Value batch = recorded();
  ASSERT_EQ(array_length(batch), 1);
  EXPECT_EQ(batch.at(0)["won"], Value(true));
  EXPECT_EQ(batch.at(0)["level"], WEEK);
  EXPECT_GE(real(batch.at(0)["minutes_elapsed"]), 0);
}

TEST_F(RoundEndTelemetryRoad, ALostRoundIsRecordedAsLost) {
  ASSERT_NO_FATAL_FAILURE(fight(1, 4));
  ASSERT_EQ(GAMEPLAY_STATE, Value(5));
  const Value batch = recorded();
  ASSERT_EQ(array_length(batch), 1);
  EXPECT_EQ(batch.at(0)["won"], Value(false));
}

}  // namespace
}  // namespace skirmada
