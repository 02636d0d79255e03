// Changing the signed-in user's display name and avatar against the stand-in service: the body
// by what is given, the confirmation that must name the same user and context, and each
// failure's code with the cache left alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/log/tracelet.h"
#include "src/online/o_tandry_alias_sender.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;
using skirmada::testing::toasts_clear;
using skirmada::testing::toasts_shown;

// The route answered for and looked up in these tests. It holds the user id and context that
// kConfirmed names, so a change sent for another context would not reach the set answer.
constexpr const char* kPath = "/api/aliases/contexts/arena/users/u123";

// Fixture for sending one change. A test sets the service's answer, sends, runs frames until the
// sender is no longer working, and compares the cache with the "Old" and "av-old" seeded in SetUp.
// The new values may reach the cache only after a confirmation.
class AliasSetting : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // The client has to be started before the sign-in, and the clearing comes after both, so that
    // the seeded record is the only one left.
    sign_in_fixture_user();
    tandry_alias_clear_cache();
    tandry_alias_cache(kFixtureUser, "arena", "Old", "av-old");
    // Start-up and sign-in may have shown toasts; a later test needs the list to hold only its
    // own.
    toasts_clear();
    // The sender's own lines, without the service's answers (logged under the HTTP tag, which a
    // debug build's launch switches on).
    http_tag_was_ = tracelet_tag_enabled("http");
    tracelet_tag_set_enabled("http", false);
  }
  void TearDown() override {
    tracelet_tag_set_enabled("http", http_tag_was_);
    OnlineStartup::TearDown();
  }
  Value http_tag_was_;
  void answer(int status, const std::string& body, const std::string& type = "application/json") {
    service_->answer_route("PUT", kPath, {status, {{"Content-Type", type}}, body});
  }
  // Runs the sender until it has ended its work; its status and failure code then.
  static std::pair<Value, Value> outcome(const Value& sender) {
    Value status, code;
    frames_until([&] {
      auto* s = instance_get<o_tandry_alias_sender>(sender);
      if (!s) return true;
      status = s->status;
      code = s->failure_code;
      return s->status != TANDRY_STATUS_WORKING;
    });
    return {status, code};
  }
  Value last_body() const {
    const auto seen = service_->seen();
    // Searched from the newest back, since a test may send to the same path more than once.
    // Without such a request the result is undefined.
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
      if (it->path == kPath) return json_parse(it->body);
    }
    return undefined;
  }
  static constexpr const char* kConfirmed = R"({"data":{"userId":"u123","context":"arena"}})";
};

TEST_F(AliasSetting, AConfirmedChangeIsCachedAndTheBodyHoldsWhatWasGiven) {
  answer(200, kConfirmed);
  const Value sender = tandry_send_alias_set("arena", "Kim", "av-new", true);
  ASSERT_TRUE(instance_exists(sender));
  const auto [status, code] = outcome(sender);
  EXPECT_EQ(status, TANDRY_STATUS_SUCCEEDED);
  EXPECT_EQ(tandry_alias_get_info(kFixtureUser, "arena", "alias"), Value("Kim"));
  EXPECT_EQ(tandry_alias_get_info(kFixtureUser, "arena", "avatarId"), Value("av-new"));
  const Value body = last_body();
  EXPECT_EQ(body["alias"], Value("Kim"));
  EXPECT_EQ(body["avatarId"], Value("av-new"));
  EXPECT_EQ(body["cannotUpdate"], Value(true));
  // Not passed above, so true is the default. It goes into the body without being asked for.
  EXPECT_EQ(body["gameSafe"], Value(true));
  EXPECT_EQ(service_->seen().back().method, "PUT");
  EXPECT_EQ(service_->verdicts().back(), "valid");
  // Shows that the sender also removes itself after a success, and keeps it from living on into
  // the teardown.
  ASSERT_TRUE(frames_until([sender] { return !instance_exists(sender); }));
}

TEST_F(AliasSetting, AnAvatarAloneKeepsTheNameAndA300Counts) {
  // 300 is the last status taken as success; 301 ends with code 902 in the failure test.
  answer(300, kConfirmed);
  const Value sender = tandry_send_alias_set("arena", "", "av-7");
  EXPECT_EQ(outcome(sender).first, TANDRY_STATUS_SUCCEEDED);
  // An empty name leaves the cached one in place, so a change of avatar does not wipe it.
  EXPECT_EQ(tandry_alias_get_info(kFixtureUser, "arena", "alias"), Value("Old"));
  EXPECT_EQ(tandry_alias_get_info(kFixtureUser, "arena", "avatarId"), Value("av-7"));
  const Value body = last_body();
  // Values not given are left out of the body altogether. Sending an empty name would ask the
  // service to set one.
  EXPECT_FALSE(struct_exists(body, "alias"));
  EXPECT_FALSE(struct_exists(body, "cannotUpdate"));
  EXPECT_EQ(body["gameSafe"], Value(true));
  // Not game-safe and nothing else: the name alone.
  answer(200, kConfirmed);
  outcome(tandry_send_alias_set("arena", "Lee", "", undefined, false));
  // False leaves gameSafe out instead of sending it as false, so the name is the only key in the
  // body.
  EXPECT_EQ(struct_get_names_list(last_body()), std::vector<std::string>{"alias"});
}

TEST_F(AliasSetting, FailuresKeepTheCache) {
  struct Case {
    int status;
    std::string type, body;
    double code;
  };
  // 409 and 423 keep their own number as the code. A wrong content type gives 901 and any other
  // bad status 902, even when the body would confirm the change. A 200 whose data is null, absent
  // or names another user or context gives 900.
  const std::vector<Case> cases = {
      {409, "application/json", "{}", 409},
      {423, "application/json", "{}", 423},
      {200, "text/plain", kConfirmed, 901},
      {200, "application/json", R"({"data":null})", 900},
      {200, "application/json", R"({"other":1})", 900},
      {200, "application/json", R"({"data":{"userId":"u123","context":"lobby"}})", 900},
      {200, "application/json", R"({"data":{"userId":"u999","context":"arena"}})", 900},
      {404, "application/json", kConfirmed, 902},
      {301, "application/json", kConfirmed, 902},
  };
  // The rounds share one cached record and do not reset it, so a single wrong write would show in
  // every round after it.
  for (const Case& c : cases) {
    answer(c.status, c.body, c.type);
    const auto [status, code] = outcome(tandry_send_alias_set("arena", "New"));
    EXPECT_EQ(status, TANDRY_STATUS_FAILED) << c.status << " " << c.body;
    EXPECT_EQ(code, Value(c.code)) << c.status << " " << c.body;
    EXPECT_EQ(tandry_alias_get_info(kFixtureUser, "arena", "alias"), Value("Old")) << c.body;
  }
  // A request the client refuses to send: no id to wait for.
  TANDRY_IS_OUT_OF_DATE = true;
  // The refusal comes as a failed sender with code 904 and not as noone, so a caller sees it in
  // the same way as a bad answer.
  const auto [status, code] = outcome(tandry_send_alias_set("arena", "New"));
  TANDRY_IS_OUT_OF_DATE = false;
  EXPECT_EQ(status, TANDRY_STATUS_FAILED);
  EXPECT_EQ(code, Value(904));
  EXPECT_EQ(tandry_alias_get_info(kFixtureUser, "arena", "alias"), Value("Old"));
}

TEST_F(AliasSetting, EachAnswerWritesItsConsoleLines) {
  struct Case {
    int status;
    std::string body;
    std::vector<std::string> lines;  // the sender's own lines, in order
  };
  // Only the start of this line is compared, because more text follows it. The loop below cuts
  // each such line down to these words.
  const std::string failed = "Tandry object failed:";
  // 409 and 423 explain themselves before the general failure line, while 404 has no line of its
  // own. A confirmation for the wrong user is still logged as received, because the answer is
  // written out before its ids are compared.
  const std::vector<Case> cases = {
      {409, "{}", {"Alias cannot be changed.", failed, "Alias sender failed."}},
      {423, "{}", {"Alias change is cooling down.", failed, "Alias sender failed."}},
      {200,
       kConfirmed,
       {"Successfully received output from alias server send:",
        R"({ data : { userId : "u123", context : "arena" } })", "Alias sender succeeded."}},
      {200,
       R"({"data":{"userId":"u999","context":"arena"}})",
       {"Successfully received output from alias server send:",
        R"({ data : { userId : "u999", context : "arena" } })", failed, "Alias sender failed."}},
      {404, "{}", {failed, "Alias sender failed."}},
  };
  for (const Case& c : cases) {
    answer(c.status, c.body);
    // Made anew in each round, so the lines of one case cannot be counted for the next.
    skirmada::testing::DebugCapture cap;
    const Value sender = tandry_send_alias_set("arena", "New");
    // Waits for the instance to go and not just for its status, so that the closing line is among
    // those captured.
    ASSERT_TRUE(frames_until([sender] { return !instance_exists(sender); }));
    std::vector<std::string> got;
    for (const std::string& m : skirmada::testing::echo_messages(cap.lines)) {
      if (m.rfind("Response ", 0) == 0 || m.rfind("HTTP ", 0) == 0) continue;  // the HTTP layer's
      // The file manager's, in a debug build, when a slow run lets a save operation expire.
      if (m.rfind("Purging async operation:", 0) == 0) continue;
      got.push_back(m.rfind(failed, 0) == 0 ? failed : m);
    }
    // The whole list is compared, so an extra line fails the test as much as a missing or
    // misplaced one.
    EXPECT_EQ(got, c.lines) << c.status << " " << c.body;
  }
}

TEST_F(AliasSetting, NothingIsSentWithoutAContextAValueOrTheService) {
  EXPECT_EQ(tandry_send_alias_set("", "Kim"), Value(noone));
  EXPECT_EQ(tandry_send_alias_set("arena", "", ""), Value(noone));
  // Checked before going offline, so it speaks only for the two refusals above: a missing context
  // or an empty change is turned down without telling the user.
  EXPECT_TRUE(toasts_shown().empty());
  engine::detail::os_set_network_stand_in(false);
  EXPECT_EQ(tandry_send_alias_set("arena", "Kim"), Value(noone));
  engine::detail::os_set_network_stand_in(true);
  EXPECT_EQ(instance_number(o_tandry_alias_sender_object()), 0);
  // The start and the sign-in have sent requests too, so the list is not empty; what matters is
  // that none went to the alias path.
  for (const auto& s : service_->seen()) EXPECT_NE(s.path, kPath);
}

}  // namespace
}  // namespace skirmada
