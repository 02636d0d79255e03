// Remote configurations against the stand-in service: the cool-down, the offline case, which
// answers are stored, and the lookups with their defaults.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/os.h"
#include "src/online/remote_config.h"
#include "src/online/tandry_timestamps.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;

namespace {

class RemoteConfigs : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    now_ = 1740830400.0;
    engine::date_set_clock([this] { return now_; });
    REMOTE_CONFIGS = struct_create();
  }
  // The id here picks the path alone; the body may carry another id, which the rejection test
  // makes use of.
  void answer(int code, const std::string& id, const std::string& body) {
    service_->answer_path("/api/remote-configs/" + id,
                          {code, {{"Content-Type", "application/json"}}, body});
  }
  int requests(const std::string& id) const {
    int n = 0;
    // The service keeps the requests of the whole test, so the count adds up over several
    // refreshes.
    for (const auto& s : service_->seen()) {
      if (s.method == "GET" && s.path == "/api/remote-configs/" + id) ++n;
    }
    return n;
  }
  // Refreshes the id and waits for the callback; false when it never came.
  bool refresh(const std::string& id, double cooldown = 10) {
    calls_ = 0;
    remote_config_refresh(id, cooldown, function_value([this](const Value&, Args) {
                            ++calls_;
                            return Value();
                          }));
    // Waiting ends at the first callback; the second condition catches one that ran twice by then.
    return frames_until([this] { return calls_ > 0; }) && calls_ == 1;
  }
  // Refreshes the id and runs a few frames more: true when nothing was sent and nobody called.
  bool refresh_holds_back(const std::string& id) {
    // Earlier refreshes of the same id are already in the count, so the later comparison is
    // against this number and not against zero.
    const int before = requests(id);
    calls_ = 0;
    remote_config_refresh(id, 10, function_value([this](const Value&, Args) {
                            ++calls_;
                            return Value();
                          }));
    // A refusal gives no signal, so these frames give a wrongly sent request or a stray callback
    // the time to show up.
    for (int i = 0; i < 30; ++i) engine::game_frame();
    return calls_ == 0 && requests(id) == before;
  }
  double now_ = 0;
  int calls_ = 0;
};

constexpr const char* kGameBody = R"({"id":"skirmada","config":{"min_online_version":"1.2.0"}})";

}  // namespace

TEST_F(RemoteConfigs, AnAcceptedAnswerIsStoredAndReadWithDefaults) {
  answer(200, "skirmada", kGameBody);
  ASSERT_TRUE(refresh("skirmada"));
  EXPECT_EQ(requests("skirmada"), 1);
  EXPECT_EQ(remote_config_get_value("skirmada", "min_online_version", "0.0.0-rc.0"),
            Value("1.2.0"));
  // The stored configuration lacks this key, so the caller's default comes back; an id that is not
  // stored behaves the same, and gives undefined when no default is passed.
  EXPECT_EQ(remote_config_get_value("skirmada", "telemetry_rate_public", 1), Value(1));
  EXPECT_TRUE(remote_config_get_value("never", "min_online_version").is_undefined());
  EXPECT_EQ(remote_config_get_value("never", "x", 4), Value(4));
  // The stored body is a copy of the answer, id and all.
  EXPECT_EQ(REMOTE_CONFIGS["skirmada"]["id"], Value("skirmada"));
  // Clearing an id that is not stored must leave the others in place.
  remote_config_clear("never");
  EXPECT_TRUE(struct_exists(REMOTE_CONFIGS, "skirmada"));
  remote_config_clear("skirmada");
  EXPECT_FALSE(struct_exists(REMOTE_CONFIGS, "skirmada"));
  // The declared shape of the game's configuration.
  const Value shape(struct_new<RemoteConfig>());
  EXPECT_EQ(shape["id"], Value("skirmada"));
  EXPECT_EQ(shape["config"]["telemetry_rate_public"], Value(1));
  EXPECT_EQ(shape["config"]["telemetry_rate_authenticated"], Value(1));
  EXPECT_EQ(shape["config"]["min_online_version"], Value("0.0.0-rc.0"));
}

TEST_F(RemoteConfigs, TheCooldownRunsFromTheSendingAndOfflineNothingIsRecorded) {
  answer(200, "skirmada", kGameBody);
  ASSERT_TRUE(refresh("skirmada"));
  // 300 of the 600 seconds have passed, so the refresh is held back. The next step reaches exactly
  // 600 and goes through, which shows that the boundary is allowed and that the refused attempt
  // did not restart the cool-down.
  now_ += 5 * 60;
  EXPECT_TRUE(refresh_holds_back("skirmada"));
  now_ += 5 * 60;  // 10 minutes after the sending
  ASSERT_TRUE(refresh("skirmada"));
  EXPECT_EQ(requests("skirmada"), 2);

  engine::detail::os_set_network_stand_in(false);
  EXPECT_TRUE(refresh_holds_back("other"));
  // Had the offline attempt left a timestamp, the refresh below would be held back, because the
  // clock does not move between the two.
  EXPECT_FALSE(tandry_timestamp_exists("remote_config_other"));
  engine::detail::os_set_network_stand_in(true);
  answer(200, "other", R"({"id":"other","config":{}})");
  ASSERT_TRUE(refresh("other"));
  EXPECT_TRUE(struct_exists(REMOTE_CONFIGS, "other"));
}

TEST_F(RemoteConfigs, RejectedAnswersRemoveTheStoredConfigurationAndStillCallBack) {
  // The rows fail in different ways: a foreign id, a config that is not a struct, a body that is
  // an array, and two status codes other than 200, the last with an otherwise acceptable body.
  struct Case {
    int code;
    const char* body;
  } cases[] = {
      {200, kGameBody},  // the game's body answering another id
      {200, R"({"id":"other","config":7})"},
      {200, R"([1,2])"},
      {304, ""},
      {500, R"({"id":"other","config":{}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The clock stands still across the cases, so without this the cool-down of the first would
    // hold back the rest.
    tandry_timestamps_purge_all();
    // A valid configuration is stored beforehand so that its removal can be seen: the lookup of
    // "k" then gives the default 9 instead of the stored 1.
    struct_set(REMOTE_CONFIGS, "other",
               struct_create({{"id", "other"}, {"config", struct_create({{"k", 1}})}}));
    answer(c.code, "other", c.body);
    ASSERT_TRUE(refresh("other"));
    EXPECT_FALSE(struct_exists(REMOTE_CONFIGS, "other"));
    EXPECT_EQ(remote_config_get_value("other", "k", 9), Value(9));
  }
}
