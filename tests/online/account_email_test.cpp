// The e-mail addresses of a signed-in account, from the real start-up against the stand-in
// service: the local rules an address must pass, the count request with its refusals and
// cool-down, the answer stored in the account's record, and the invitation to add an address.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_save.h"
#include "src/online/http_queries.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/text/loctext.h"
#include "tests/online/online_fixture.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;
using skirmada::testing::toasts_clear;
using skirmada::testing::toasts_shown;

// This is the route without its query. The request goes out as this path plus "?count=true", so
// the helpers below match it by its beginning.
constexpr const char* kCountPath = "/api/auth/accounts/u123/emails";

class AccountEmail : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // The echo setting is global; the old value is kept here so that TearDown can put it back.
    echo_was_ = ECHO_ENABLED;
    echo_enable();
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it goes first: lines written during the base
    // TearDown no longer reach lines_.
    set_debug_message_sink({});
    ECHO_ENABLED = echo_was_;
    OnlineStartup::TearDown();
  }
  // Searches every line kept since the start or the last lines_.clear(), so a test clears first
  // when an older line could satisfy the search.
  bool logged(const std::string& text) const {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Counts over the whole test and is never reset, so the expected numbers add up: 1, then 2 after
  // the forced call, then 3. rfind with position 0 accepts a match at the beginning of the path
  // only.
  size_t count_requests() const {
    size_t n = 0;
    for (const auto& s : service_->seen()) {
      if (s.path.rfind(kCountPath, 0) == 0) ++n;
    }
    return n;
  }
  // Sets what the service gives to the next count requests. Status, content type and body are
  // free, so a test can spoil one of them at a time.
  void answer_count(int status, const std::string& type, const std::string& body) {
    service_->answer_route("GET", kCountPath, {status, {{"Content-Type", type}}, body});
  }
  // Runs frames until the request with this id is gone. The answer is stored during those frames,
  // so the count is read only afterwards.
  bool wait_for(double id) {
    return frames_until([id] { return !http_request_exists(id); });
  }

  std::vector<std::string> lines_;
  bool echo_was_ = false;
};

// An address passes with one "@" and one "." anywhere in it, in either order, which is why "@."
// and "k.im@host" are allowed. A refused domain is looked for in the whole text, before the "@"
// too, and with its exact case, so the upper-case form passes.
TEST(EmailRules, AddressesNeedTheirTwoCharactersAndNoRefusedProvider) {
  const Value refused = tandry_email_refused_domains();
  ASSERT_EQ(array_length(refused), 2);
  const std::string first = string(refused.at(0));
  const std::string second = string(refused.at(1));
  std::string upper = first;
  // toupper is undefined for negative values, and char may be signed, hence the cast to unsigned
  // char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    std::string address;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"", false},
      {"kim@localhost", false},
      {"kim.example.org", false},
      {"kim@example.org", true},
      {"@.", true},
      {"a@b@c.d", true},
      {"k.im@host", true},
      {"kim@" + first, false},
      {"kim@mail." + second, false},
      {first + "@example.org", false},
      {"kim@" + upper, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tandry_email_is_allowed(c.address), c.allowed) << c.address;
    // Passing false must give the same result as leaving the argument out.
    EXPECT_EQ(tandry_email_is_allowed(c.address, false), c.allowed) << c.address;
  }
}

TEST_F(AccountEmail, ARefusalShowsOneErrorMessageOnlyWhenAsked) {
  toasts_clear();
  // Two refusals without the flag and one allowed address with it: none of the three may show a
  // message.
  EXPECT_FALSE(tandry_email_is_allowed("nobody"));
  EXPECT_FALSE(tandry_email_is_allowed("kim@" + string(tandry_email_refused_domains().at(1))));
  EXPECT_TRUE(tandry_email_is_allowed("kim@example.org", true));
  EXPECT_TRUE(toasts_shown().empty());

  // This address has its "@" but no ".", so it fails the character rule and not the provider rule.
  EXPECT_FALSE(tandry_email_is_allowed("nobody@host", true));
  auto shown = toasts_shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Invalid email address.");
  EXPECT_EQ(shown[0].color, Value(3229183));
  toasts_clear();
  // Both refused domains in one address: the first match ends the test with one message.
  const Value refused = tandry_email_refused_domains();
  EXPECT_FALSE(tandry_email_is_allowed(string(refused.at(0)) + "@" + string(refused.at(1)), true));
  shown = toasts_shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Please use an email address from a different provider.");
  EXPECT_EQ(shown[0].color, Value(3229183));
}

TEST_F(AccountEmail, TheCountIsAskedOnceEachCoolDownAndStoredWhenItChanges) {
  sign_in_fixture_user();
  answer_count(200, "application/json", R"({"data":0})");
  // -1 stands for "not counted yet" and differs from 0, a count that found no address.
  EXPECT_EQ(tandry_user_get_info(kFixtureUser, "emcount"), Value(-1));

  const double first = tandry_user_send_email_counter();
  ASSERT_GE(first, 0);
  EXPECT_TRUE(logged("Checking to spawn Tandry email counter."));
  ASSERT_TRUE(wait_for(first));
  EXPECT_EQ(count_requests(), 1u);
  EXPECT_EQ(service_->seen().back().path, std::string(kCountPath) + "?count=true");
  EXPECT_EQ(service_->verdicts().back(), "valid");
  EXPECT_EQ(tandry_user_get_info(kFixtureUser, "emcount"), Value(0));
  EXPECT_TRUE(tandry_timestamp_exists("email_check_u123"));
  EXPECT_TRUE(tandry_timestamp_is_ram_only("email_check_u123"));

  // Within 20 minutes only a forced call sends.
  EXPECT_EQ(tandry_user_send_email_counter(), -1);
  EXPECT_TRUE(logged("  On cooldown. Abort!"));
  // Minute 19 is still inside the 20 minutes. The forced call below goes out at this time and
  // starts the cool-down again.
  date_set_clock([] { return 1740830400.0 + 19 * 60; });
  EXPECT_EQ(tandry_user_send_email_counter(false), -1);
  const double forced = tandry_user_send_email_counter(true);
  ASSERT_GE(forced, 0);
  ASSERT_TRUE(wait_for(forced));
  EXPECT_EQ(count_requests(), 2u);
  // 20 minutes after the forced one the cool-down is over.
  date_set_clock([] { return 1740830400.0 + 38 * 60 + 59; });
  EXPECT_EQ(tandry_user_send_email_counter(), -1);
  // Minute 39 is exactly 20 minutes after minute 19, and the request is sent: the limit itself
  // counts as over.
  date_set_clock([] { return 1740830400.0 + 39 * 60; });
  answer_count(200, "application/json", R"({"data":2})");
  const double third = tandry_user_send_email_counter();
  ASSERT_GE(third, 0);
  ASSERT_TRUE(wait_for(third));
  EXPECT_EQ(tandry_user_get_info(kFixtureUser, "emcount"), Value(2));
  EXPECT_TRUE(tandry_user_has_email_address());
  // A counted address is never asked for again, forced or not.
  lines_.clear();
  EXPECT_EQ(tandry_user_send_email_counter(true), -1);
  EXPECT_TRUE(logged("  We have enough email addresses. Abort!"));
  EXPECT_EQ(count_requests(), 3u);
}

TEST_F(AccountEmail, TheCoolDownBelongsToOneAccount) {
  sign_in_fixture_user();
  answer_count(200, "application/json", R"({"data":0})");
  // Recording the stamp by hand puts u123 in its cool-down without sending a request.
  tandry_timestamp_record("email_check_u123", undefined);
  EXPECT_EQ(tandry_user_send_email_counter(), -1);
  // The second account needs a record with a token before it can become the current user and pass
  // the login check.
  struct_set(TANDRY_USERS, "u456", struct_create({{"token", "t"}, {"usertype", "player"}}));
  tandry_set_current_user("u456");
  const double other = tandry_user_send_email_counter();
  EXPECT_GE(other, 0);
  // The stamp is there without waiting for an answer, so it is the sending that starts the
  // cool-down.
  EXPECT_TRUE(tandry_timestamp_exists("email_check_u456"));
}

TEST_F(AccountEmail, TheRefusalsComeInOrderWithTheirLines) {
  // Signed out.
  EXPECT_EQ(tandry_user_send_email_counter(true), -1);
  EXPECT_TRUE(logged("  Not logged in. Abort!"));
  // Offline comes first.
  sign_in_fixture_user();
  lines_.clear();
  engine::detail::os_set_network_stand_in(false);
  EXPECT_EQ(tandry_user_send_email_counter(true), -1);
  EXPECT_TRUE(logged("  Not online. Abort!"));
  EXPECT_FALSE(logged("Not logged in"));
  engine::detail::os_set_network_stand_in(true);
  // A refused call leaves no stamp, so the player need not wait 20 minutes once the connection is
  // back.
  EXPECT_FALSE(tandry_timestamp_exists("email_check_u123"));
  EXPECT_EQ(count_requests(), 0u);
}

TEST_F(AccountEmail, OnlyAJsonAnswerOf200WithItsDataIsStored) {
  sign_in_fixture_user();
  struct Case {
    int status;
    std::string type, body;
  };
  // Each entry departs from the accepted answer in one point: the status, the content type, the
  // name of the field, and the status again.
  const std::vector<Case> ignored = {
      {201, "application/json", R"({"data":3})"},
      {200, "text/plain", R"({"data":3})"},
      {200, "application/json", R"({"count":3})"},
      {404, "application/json", R"({"data":3})"},
  };
  for (const Case& c : ignored) {
    answer_count(c.status, c.type, c.body);
    // Forced, because the request of the previous case has already started the cool-down.
    const double id = tandry_user_send_email_counter(true);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(wait_for(id));
    EXPECT_EQ(tandry_user_get_info(kFixtureUser, "emcount"), Value(-1)) << c.status << c.body;
  }
  // The handler itself: a status of 0 or less is no answer.
  EXPECT_FALSE(tandry_user_email_counter_answer(12345, 0, kFixtureUser));
  EXPECT_FALSE(tandry_user_email_counter_answer(12345, -1, kFixtureUser));
}

// The counts run 0, 0, 1 in this order because a stored count above 0 would refuse the next
// request, even a forced one.
TEST_F(AccountEmail, AnUnchangedCountSavesNothing) {
  sign_in_fixture_user();
  answer_count(200, "application/json", R"({"data":0})");
  const double id = tandry_user_send_email_counter(true);
  ASSERT_TRUE(wait_for(id));
  ASSERT_EQ(tandry_user_get_info(kFixtureUser, "emcount"), Value(0));
  // The change queued a master save; with it written, the same answer queues none.
  async_manager_force_save_all();
  ASSERT_TRUE(frames_until([] { return !async_manager_has_save_operations(); }));
  const double again = tandry_user_send_email_counter(true);
  ASSERT_TRUE(wait_for(again));
  EXPECT_FALSE(async_manager_has_save_operations());
  answer_count(200, "application/json", R"({"data":1})");
  const double changed = tandry_user_send_email_counter(true);
  ASSERT_TRUE(wait_for(changed));
  EXPECT_EQ(tandry_user_get_info(kFixtureUser, "emcount"), Value(1));
  EXPECT_TRUE(async_manager_has_save_operations());
}

// Each step changes one condition and leaves the others in favour of the invitation, so the result
// shows that condition alone.
TEST_F(AccountEmail, TheInvitationFollowsTheCountTheTextAndARecentAddress) {
  EXPECT_FALSE(tandry_user_needs_email_address());  // signed out
  sign_in_fixture_user();
  EXPECT_FALSE(tandry_user_has_email_address());  // no count yet
  EXPECT_EQ(tandry_user_needs_email_address(), true);
  tandry_user_set_info(kFixtureUser, "emcount", 0);
  EXPECT_TRUE(tandry_user_needs_email_address());
  tandry_user_set_info(kFixtureUser, "emcount", 2);
  // With an address counted, the invitation remains only in debug mode, so the expected value
  // depends on how the test is run.
  EXPECT_EQ(tandry_user_needs_email_address(), debug_mode());
  // Back to 0, so that only the flag below can stop the invitation.
  tandry_user_set_info(kFixtureUser, "emcount", 0);
  TANDRY_EMAIL_RECENTLY_ADDED = true;
  EXPECT_FALSE(tandry_user_needs_email_address());
  TANDRY_EMAIL_RECENTLY_ADDED = false;
  // A language without the invitation's text invites nobody.
  const Value language = LOCTEXT->current_language;
  // Finds the first language id from 1 to 14 that lacks the text and tests that one. The language
  // is global and is restored after the loop.
  for (int id = 1; id <= 14; ++id) {
    if (tandry_text_is_translated("email_secure_user_page", id)) continue;
    LOCTEXT->current_language = id;
    EXPECT_FALSE(tandry_user_needs_email_address()) << id;
    break;
  }
  LOCTEXT->current_language = language;
}

}  // namespace
}  // namespace skirmada
