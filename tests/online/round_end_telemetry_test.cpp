// The round-end telemetry document from the real start-up: made only while the setting and the
// main menu's pick allow it, measured on the UI clock from the previous recorded round, and
// posted five at a time to the stand-in service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/online/remote_config.h"
#include "src/online/skd_telemetry.h"
#include "src/online/tandry_telemetry.h"
#include "src/ranch/flyers.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/tiers.h"
#include "src/settings/setting_values.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/online/online_fixture.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::OnlineStartup;

class RoundEndTelemetry : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    telemetry_clear_documents();
    // The stored setting and the flag are separate values; both start on because the last test
    // expects both to be switched off.
    setting_set_value("st_telemetry", true);
    TELEMETRY_ENABLED = true;
    TELEMETRY_ALLOWED = true;
    TELEMETRY_PREVIOUS_TIMESTAMP = 0;
    service_->answer_route("POST", "/api/telemetry/datasets/skd_round_end",
                           {200, {{"Content-Type", "application/json"}}, "{}"});
    CURRENT_RUN_ID = "run-77";
    WEEK = 6;
    TIER = 3;
    GAME_MODE = "classic";
    FLYERS_POSTED = array_of({"viking", "zombie"});
  }
  static Value queued() { return struct_get(TELEMETRY_BATCHES, "skd_round_end"); }
  static double clock() { return real(TRELLANEFRAMES->total_seconds); }
};

TEST_F(RoundEndTelemetry, NothingIsMadeUnlessBothTheSettingAndThePickAllowIt) {
  // A stamp that no round here would produce, so a refused round that still moved it would be
  // noticed.
  TELEMETRY_PREVIOUS_TIMESTAMP = 1.5;
  for (const auto& [enabled, allowed] :
       std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false}}) {
    TELEMETRY_ENABLED = enabled;
    TELEMETRY_ALLOWED = allowed;
    skd_telemetry_record_round_end(true);
    EXPECT_FALSE(telemetry_event_has_documents("skd_round_end"));
    EXPECT_EQ(TELEMETRY_PREVIOUS_TIMESTAMP, Value(1.5));
  }
}

TEST_F(RoundEndTelemetry, TheDocumentDescribesTheRoundAndMeasuresFromThePreviousOne) {
  // Lets the clock run above zero; at zero the first round's elapsed time would be 0 as well, and
  // the measurement would prove nothing.
  for (int i = 0; i < 30; ++i) game_frame();
  // No frame runs between this reading and the two records, so both see exactly this time.
  const double now = clock();
  ASSERT_GT(now, 0);
  skd_telemetry_record_round_end(false);
  skd_telemetry_record_round_end(true);
  const Value batch = queued();
  ASSERT_EQ(array_length(batch), 2);
  const Value first = batch.at(0);
  EXPECT_EQ(first["run"], Value("run-77"));
  EXPECT_EQ(first["level"], Value(6));
  EXPECT_EQ(first["won"], Value(false));
  EXPECT_EQ(first["tier"], Value(3));
  EXPECT_EQ(first["game_mode"], Value("classic"));
  EXPECT_EQ(array_length(first["tags"]), 0);
  // The previous stamp is 0, so the first round counts from the clock's start, in minutes: a clock
  // at 30 seconds would give 0.5.
  EXPECT_DOUBLE_EQ(real(first["minutes_elapsed"]), now / 60);
  EXPECT_EQ(batch.at(1)["won"], Value(true));
  // The same frame: nothing elapsed.
  EXPECT_DOUBLE_EQ(real(batch.at(1)["minutes_elapsed"]), 0);
  EXPECT_EQ(TELEMETRY_PREVIOUS_TIMESTAMP, Value(now));
  // The roster is a copy.
  array_push(FLYERS_POSTED, "vampire");
  // The live roster now has three entries, while the document keeps the two it was made with.
  EXPECT_EQ(array_length(first["roster"]), 2);
  EXPECT_EQ(first["roster"].at(1), Value("zombie"));
}

TEST_F(RoundEndTelemetry, FiveRoundsGoOutInOnePost) {
  for (int round = 1; round <= 5; ++round) {
    WEEK = round;
    skd_telemetry_record_round_end(round % 2 == 1);
    game_frame();
  }
  // The queue is already empty here, before the post has been seen by the service.
  EXPECT_FALSE(telemetry_event_has_documents("skd_round_end"));
  std::vector<Value> bodies;
  ASSERT_TRUE(frames_until([&] {
    // The service returns its full list of requests each time, so the bodies are gathered afresh
    // to avoid counting one post twice.
    bodies.clear();
    for (const auto& s : service_->seen()) {
      if (s.path == "/api/telemetry/datasets/skd_round_end") bodies.push_back(json_parse(s.body));
    }
    return !bodies.empty();
  }));
  ASSERT_EQ(bodies.size(), 1u);
  const Value data = bodies[0]["data"];
  ASSERT_EQ(array_length(data), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(data.at(i)["level"], Value(i + 1));
    // Index i holds round i + 1, and odd rounds were recorded as won, so the even indexes are the
    // wins.
    EXPECT_EQ(data.at(i)["won"], Value(i % 2 == 0));
    EXPECT_EQ(data.at(i)["roster"].at(0), Value("viking"));
    EXPECT_TRUE(struct_exists(data.at(i), "@seconds"));
  }
}

TEST_F(RoundEndTelemetry, AClockBehindThePreviousStampSwitchesTelemetryOff) {
  // Puts the previous stamp two minutes ahead of the clock, so the elapsed time would come out as
  // -2 minutes; such a round is dropped instead of queued.
  TELEMETRY_PREVIOUS_TIMESTAMP = clock() + 120;
  skd_telemetry_record_round_end(true);
  EXPECT_FALSE(telemetry_event_has_documents("skd_round_end"));
  EXPECT_EQ(TELEMETRY_ENABLED, Value(false));
  EXPECT_FALSE(static_cast<bool>(setting_get_value("st_telemetry")));
  // It stays off for the next round.
  skd_telemetry_record_round_end(true);
  EXPECT_FALSE(telemetry_event_has_documents("skd_round_end"));
}

}  // namespace
}  // namespace skirmada
