// Newsletter subscriptions of the signed-in account against the stand-in service: reads and
// subscriptions with their own cool-downs, the list stored in the user record, and the callback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/tandry_telegrams.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;

constexpr const char* kPath = "/api/telegrams/subscribers/@me";

class Telegrams : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    sign_in_fixture_user();
  }
  void answer(const std::string& method, int status, const std::string& body) {
    service_->answer_route(method, kPath, {status, {{"Content-Type", "application/json"}}, body});
  }
  Value recorder() {
    return function_value([this](const Value&, Args args) {
      results_.push_back(static_cast<bool>(arg(args, 0)));
      return Value();
    });
  }
  bool wait_for(double id) {
    return frames_until([id] { return !http_request_exists(id); }) &&
           frames_until([this] { return !results_.empty(); });
  }
  std::vector<engine::testing::Seen> sent() const {
    std::vector<engine::testing::Seen> out;
    for (const auto& s : service_->seen()) {
      if (s.path == kPath) out.push_back(s);
    }
    return out;
  }
  static Value stored() { return tandry_user_get_info(kFixtureUser, "telegrams"); }
  std::vector<bool> results_;
};

TEST_F(Telegrams, AReadStoresTheListAndWaitsHalfAnHour) {
  answer("GET", 200, R"({"data":{"subscriptions":["clarion","herald"]}})");
  const double id = tandry_telegram_send();
  ASSERT_GE(id, 0);
  results_.clear();
  // The default call has no callback; wait on the request alone.
  ASSERT_TRUE(frames_until([id] { return !http_request_exists(id); }));
  ASSERT_TRUE(frames_until([] { return array_length(stored()) == 2; }));
  EXPECT_EQ(stored().at(0), Value("clarion"));
  EXPECT_TRUE(tandry_user_is_subscribed_to_telegram(kFixtureUser, "herald"));
  const auto s = sent();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].method, "GET");
  EXPECT_TRUE(s[0].body.empty());
  EXPECT_EQ(s[0].headers.count("content-type"), 0u);
  EXPECT_EQ(service_->verdicts().back(), "valid");
  EXPECT_TRUE(tandry_timestamp_is_ram_only("telegram_u123"));
  // Within 30 minutes only a forced read goes out.
  date_set_clock([] { return 1740830400.0 + 29 * 60; });
  EXPECT_EQ(tandry_telegram_send(false, "", recorder()), -1);
  EXPECT_EQ(results_, std::vector<bool>{false});
  answer("GET", 200, R"({"data":{"subscriptions":[]}})");
  const double forced = tandry_telegram_send(true, "", recorder());
  ASSERT_GE(forced, 0);
  ASSERT_TRUE(frames_until([this] { return results_.size() == 2; }));
  EXPECT_EQ(results_.back(), true);
  // An empty list replaces the earlier one.
  EXPECT_EQ(array_length(stored()), 0);
}

TEST_F(Telegrams, ASubscriptionHasItsOwnMinuteAndBody) {
  answer("PATCH", 200, R"({"data":{"subscriptions":["clarion"]}})");
  answer("GET", 200, R"({"data":{"subscriptions":["clarion"]}})");
  const double sub = tandry_telegram_send(false, "clarion", recorder());
  ASSERT_GE(sub, 0);
  ASSERT_TRUE(wait_for(sub));
  EXPECT_EQ(results_, std::vector<bool>{true});
  EXPECT_EQ(sent().back().method, "PATCH");
  EXPECT_EQ(sent().back().body, R"({"subscribe":["clarion"]})");
  EXPECT_EQ(sent().back().headers.at("content-type").rfind("application/json", 0), 0u);
  // A read right after is not held back by the subscription's cool-down...
  EXPECT_GE(tandry_telegram_send(false, ""), 0);
  // ...but a second subscription within the minute is.
  date_set_clock([] { return 1740830400.0 + 59; });
  EXPECT_EQ(tandry_telegram_send(false, "clarion"), -1);
  date_set_clock([] { return 1740830400.0 + 60; });
  EXPECT_GE(tandry_telegram_send(false, "clarion"), 0);
}

TEST_F(Telegrams, AnErrorStatusKeepsTheListAndTheCoolDown) {
  tandry_user_set_info(kFixtureUser, "telegrams", array_of({"old"}));
  answer("GET", 500, R"({"data":{"subscriptions":["new"]}})");
  const double id = tandry_telegram_send(false, "", recorder());
  ASSERT_GE(id, 0);
  ASSERT_TRUE(wait_for(id));
  EXPECT_EQ(results_, std::vector<bool>{false});
  EXPECT_EQ(stored().at(0), Value("old"));
  EXPECT_EQ(tandry_telegram_send(false, ""), -1);
  // A 200 without a list: true, nothing stored.
  answer("GET", 200, R"({"data":{}})");
  results_.clear();
  const double bare = tandry_telegram_send(true, "", recorder());
  ASSERT_TRUE(wait_for(bare));
  EXPECT_EQ(results_, std::vector<bool>{true});
  EXPECT_EQ(stored().at(0), Value("old"));
}

TEST_F(Telegrams, SignedOutOrOfflineAnswersAtOnce) {
  engine::detail::os_set_network_stand_in(false);
  EXPECT_EQ(tandry_telegram_send(true, "clarion", recorder()), -1);
  engine::detail::os_set_network_stand_in(true);
  TANDRY_CURRENT_USER = "";
  EXPECT_EQ(tandry_telegram_send(true, "", recorder()), -1);
  EXPECT_EQ(results_, (std::vector<bool>{false, false}));
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(tandry_timestamp_exists("telegram_clarionu123"));
}

TEST_F(Telegrams, EachOutcomeWritesItsConsoleLines) {
  // The newsletter lines among the console's (the HTTP controller writes its own).
  auto telegram_lines = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& m : skirmada::testing::echo_messages(lines)) {
      if (m.rfind("Querying Tandry telegram", 0) == 0 || m == "On cooldown." ||
          m.rfind("Got ", 0) == 0) {
        out.push_back(m);
      }
    }
    return out;
  };
  const std::string opening = "Querying Tandry telegram subscriptions.";
  struct Case {
    const char* name;
    int status;        // 0: no answer is waited for
    const char* body;  // the service's answer to the read
    bool forced;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"list",
       200,
       R"({"data":{"subscriptions":["clarion","herald"]}})",
       false,
       {opening, "Got subscriptions: [ \"clarion\",\"herald\" ]"}},
      {"cool-down", 0, "", false, {opening, "On cooldown."}},
      {"error status",
       503,
       "{}",
       true,
       {opening, "Got HTTP status: 503 for telegram updates. Not doing anything."}},
      {"no list", 200, R"({"data":{}})", true, {opening}},
  };
  for (const Case& c : cases) {
    if (c.status != 0) answer("GET", c.status, c.body);
    results_.clear();
    skirmada::testing::DebugCapture cap;
    const double id = tandry_telegram_send(c.forced, "", recorder());
    if (c.status != 0) {
      ASSERT_TRUE(wait_for(id)) << c.name;
    }
    EXPECT_EQ(telegram_lines(cap.lines), c.lines) << c.name;
  }
  {
    // A 200 whose answer cannot be read (gone before its handler parses it): "Got bad output.".
    answer("GET", 200, R"({"data":{}})");
    const double id = tandry_telegram_send(true, "", recorder());
    auto* record = struct_cast<HttpRequest>(http_request_get_struct(id));
    ASSERT_NE(record, nullptr);
    const Value handler = record->callback;
    skirmada::testing::DebugCapture cap;
    handler(Value(-12345), Value(200));
    EXPECT_EQ(telegram_lines(cap.lines), std::vector<std::string>{"Got bad output."});
    ASSERT_TRUE(wait_for(id));
  }
  // Signed out: only the opening line.
  TANDRY_CURRENT_USER = "";
  skirmada::testing::DebugCapture cap;
  EXPECT_EQ(tandry_telegram_send(true, "clarion", recorder()), -1);
  EXPECT_EQ(telegram_lines(cap.lines), std::vector<std::string>{opening});
}

}  // namespace
}  // namespace skirmada
