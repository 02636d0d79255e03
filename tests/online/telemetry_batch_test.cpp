// Telemetry documents from the real start-up against the stand-in service: stamped, kept per
// event up to 500, posted as one batch when full or when everything is sent, dropped after
// sending, and kept while offline.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/os.h"
#include "src/core/time/date_to_unix.h"
#include "src/online/tandry_telemetry.h"
#include "src/settings/setting_values.h"
#include "src/startup/game_globals.h"
#include "tests/online/online_fixture.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::OnlineStartup;

class TelemetryBatches : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    telemetry_clear_documents();
    setting_set_value("st_telemetry", true);
    for (const char* event : {"skd_round_end", "unsized", "ev"}) {
      service_->answer_route("POST", std::string("/api/telemetry/datasets/") + event,
                             {200, {{"Content-Type", "application/json"}}, "{}"});
    }
    const char* lc = std::getenv("LC_ALL");
    if (lc) saved_lc_ = lc;
  }
  void TearDown() override {
    if (saved_lc_) {
      ::setenv("LC_ALL", saved_lc_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
    OnlineStartup::TearDown();
  }
  static Value doc(int round) { return struct_create({{"round", round}}); }
  static size_t stored(const char* event) {
    const Value batch = struct_get(TELEMETRY_BATCHES, event);
    return batch.is_array() ? static_cast<size_t>(array_length(batch)) : 0;
  }
  // The bodies posted for the event so far, once the requests arrived.
  std::vector<Value> posted(const std::string& event, size_t expected) const {
    const std::string path = "/api/telemetry/datasets/" + event;
    std::vector<Value> out;
    frames_until([&] {
      out.clear();
      for (const auto& s : service_->seen()) {
        if (s.method == "POST" && s.path == path) out.push_back(json_parse(s.body));
      }
      return out.size() >= expected;
    });
    return out;
  }
  std::optional<std::string> saved_lc_;
};

TEST_F(TelemetryBatches, TheSizesOfTheStartUpAndAFullBatchLeavesInOneRequest) {
  EXPECT_EQ(TELEMETRY_EVENT_BATCH_SIZES["game_ticker_click"], Value(1));
  EXPECT_EQ(TELEMETRY_EVENT_BATCH_SIZES["skd_round_end"], Value(5));
  ::setenv("LC_ALL", "de_AT.UTF-8", 1);
  MINUTES_PLAYED = 42;
  for (int i = 1; i <= 4; ++i) telemetry_add_document("skd_round_end", doc(i));
  EXPECT_EQ(stored("skd_round_end"), 4u);
  const Value fifth = doc(5);
  telemetry_add_document("skd_round_end", fifth);
  // The caller's own struct is stamped.
  EXPECT_EQ(fifth["language"], Value("de-AT"));
  EXPECT_EQ(fifth["total_playtime"], Value(42));
  EXPECT_NEAR(real(fifth["@seconds"]), date_to_unix(), 1);
  EXPECT_EQ(real(fifth["@seconds"]), std::round(real(fifth["@seconds"])));
  EXPECT_FALSE(telemetry_event_has_documents("skd_round_end"));
  const auto bodies = posted("skd_round_end", 1);
  ASSERT_EQ(bodies.size(), 1u);
  const Value data = bodies[0]["data"];
  ASSERT_EQ(array_length(data), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(data.at(i)["round"], Value(i + 1));
    EXPECT_EQ(data.at(i)["language"], Value("de-AT"));
    EXPECT_EQ(data.at(i)["total_playtime"], Value(42));
  }
  // A guest's batch goes out unsigned.
  EXPECT_EQ(service_->verdicts().back(), "absent");
}

TEST_F(TelemetryBatches, TheLanguageIsLeftWithoutARegion) {
  ::setenv("LC_ALL", "de", 1);
  const Value d = doc(1);
  telemetry_add_document("unsized", d);
  EXPECT_EQ(d["language"], Value("de"));
}

TEST_F(TelemetryBatches, OfflineBatchesGrowToTheirLimitAndLeaveWithTheNextSendAll) {
  engine::detail::os_set_network_stand_in(false);
  for (int i = 1; i <= 501; ++i) telemetry_add_document("skd_round_end", doc(i));
  EXPECT_EQ(stored("skd_round_end"), 500u);
  telemetry_send_all();
  EXPECT_EQ(stored("skd_round_end"), 500u);
  engine::detail::os_set_network_stand_in(true);
  // Online again: the 501st offer is dropped, yet the call still sends the 500 stored ones.
  telemetry_add_document("skd_round_end", doc(502));
  EXPECT_FALSE(telemetry_event_has_documents("skd_round_end"));
  const auto bodies = posted("skd_round_end", 1);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(array_length(bodies[0]["data"]), 500);
  EXPECT_EQ(bodies[0]["data"].at(499)["round"], Value(500));
}

TEST_F(TelemetryBatches, UnsizedAndHeldBackBatchesWaitForSendAll) {
  for (int i = 1; i <= 7; ++i) telemetry_add_document("unsized", doc(i));
  for (int i = 1; i <= 6; ++i) telemetry_add_document("skd_round_end", doc(i), false);
  EXPECT_EQ(stored("unsized"), 7u);
  EXPECT_EQ(stored("skd_round_end"), 6u);
  // An empty document is not stored, but a full batch is still sent by that call.
  telemetry_add_document("skd_round_end", struct_create());
  EXPECT_FALSE(telemetry_event_has_documents("skd_round_end"));
  telemetry_send_all();
  EXPECT_EQ(struct_names_count(TELEMETRY_BATCHES), 0);
  EXPECT_EQ(array_length(posted("unsized", 1).at(0)["data"]), 7);
  EXPECT_EQ(array_length(posted("skd_round_end", 1).at(0)["data"]), 6);
}

TEST_F(TelemetryBatches, WithTelemetryOffNothingIsStoredOrSent) {
  for (int i = 1; i <= 4; ++i) telemetry_add_document("skd_round_end", doc(i));
  setting_set_value("st_telemetry", false);
  telemetry_add_document("skd_round_end", doc(5));
  telemetry_add_document("skd_round_end", doc(6));
  EXPECT_EQ(stored("skd_round_end"), 4u);
  // An empty batch is removed without a request.
  struct_set(TELEMETRY_BATCHES, "ev", array_create(0));
  EXPECT_TRUE(telemetry_event_has_documents("ev"));
  telemetry_event_send("ev");
  EXPECT_FALSE(telemetry_event_has_documents("ev"));
  for (int i = 0; i < 20; ++i) game_frame();
  for (const auto& s : service_->seen()) {
    EXPECT_EQ(s.path.find("/api/telemetry/"), std::string::npos) << s.path;
  }
}

}  // namespace
}  // namespace skirmada
