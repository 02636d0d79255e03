// Sign in with Apple against the Apple layer's stand-in: the controller's creation (the e-mail
// scope, Game Center's sign-in), the sign-in and credential answers, the query functions with
// and without a controller, and Game Center's view; and, from the real start-up of an iOS
// build, one controller whose signed-in Apple user the accounts' credential recorder keeps.

#include "src/platform/o_apple_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/vantor_internal.h"
#include "src/online/tandry_login_methods.h"
#include "src/online/tandry_users.h"
#include "src/platform/apple_layer.h"
#include "src/platform/platform_checks.h"
#include "src/startup/registration_table.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

using Strings = std::vector<std::string>;

// Drops the lines that split_echo_line recognises and keeps the rest in order, so a test can
// compare the whole console output as one list. The three nulls are there because only its yes or
// no is wanted.
Strings console_lines(const skirmada::testing::DebugCapture& c) {
  Strings out;
  for (const std::string& l : c.lines) {
    if (!skirmada::testing::split_echo_line(l, nullptr, nullptr, nullptr)) out.push_back(l);
  }
  return out;
}

// The frame after the post lets the event take effect before the helper returns, so checks can
// follow the call directly.
void post(Value event) {
  async_post(Value(all), AsyncKind::Social, std::move(event));
  game_frame();
}

// These tests use id 1 for a sign-in answer, id 2 for a credential answer and id 3 for Game
// Center's closing event.
void sign_in_answer(const std::string& json) {
  post(struct_create({{"id", 1}, {"response_json", json}}));
}

class AppleController : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_apple_test", 64, 64));
    // Must be in place before create(), because creating a controller already makes calls on the
    // layer.
    apple_layer_stand_in(AppleStandIn{});
    // A global that outlives a test. When it is true, creation leaves out the Game Center sign-in,
    // so both SetUp and TearDown put it back to false.
    vantor_headless = false;
  }
  void TearDown() override {
    apple_layer_stand_in(std::nullopt);
    vantor_headless = false;
    engine_reset();
  }
  // The reference is to the live instance, so it must not be used after that instance is
  // destroyed.
  static o_apple_controller& create() {
    const Value id = instance_create_depth(0, 0, 0, o_apple_controller_object());
    return *instance_get<o_apple_controller>(id);
  }
  static Strings& calls() { return apple_layer_stand_in_get()->calls; }
};

// The empty call log shows that none of the four commands reached the Apple layer. The getters
// answer 0 and empty text, the same values a newly created controller holds.
TEST_F(AppleController, WithoutAControllerTheQueriesAnswerTheirDefaults) {
  apple_siwa_login();
  apple_siwa_query_state_for_user_id("u");
  apple_siwa_reset();
  apple_siwa_disable();
  EXPECT_EQ(apple_siwa_get_state(), Value(0));
  EXPECT_EQ(apple_siwa_get_token(), Value(""));
  EXPECT_TRUE(calls().empty());
}

TEST_F(AppleController, CreationAsksForTheEmailAndSignsGameCenterIn) {
  struct Case {
    bool authenticated, headless;
    Strings calls;
  };
  const Case cases[] = {
      {false, false, {"add_scope \"email\"", "game_center_authenticate"}},
      {true, false, {"add_scope \"email\""}},
      {false, true, {"add_scope \"email\""}},
  };
  for (const Case& k : cases) {
    instance_destroy(o_apple_controller_object());
    apple_layer_stand_in(AppleStandIn{.game_center_authenticated = k.authenticated});
    vantor_headless = k.headless;
    o_apple_controller& c = create();
    // Compares the whole log, order included. A failure prints the two flags side by side, so 10
    // means authenticated and not headless.
    EXPECT_EQ(calls(), k.calls) << k.authenticated << k.headless;
    EXPECT_EQ(c.siwa_state, Value(0));
    EXPECT_EQ(c.siwa_token, Value(""));
    EXPECT_EQ(c.siwa_userId, Value(""));
    EXPECT_EQ(c.using_siwa, Value(true));
    EXPECT_EQ(c.game_center_showing, Value(false));
  }
  // Looks at the last case's log: 10 characters of "add_scope " plus 7 for the quoted word make
  // 17.
  EXPECT_EQ(calls()[0].size(), std::string("add_scope ").size() + 7);  // "email" in quotes
}

// Success alone decides the state: true gives 100 even without a token, anything else gives 103.
// The refused row carries a token to show that it is not kept.
TEST_F(AppleController, ASignInAnswerSetsTheTokenOrFails) {
  struct Case {
    const char* what;
    Value json;  // undefined: no "response_json"
    double state;
    const char* token;
    const char* user;
  };
  const Case cases[] = {
      {"success", R"({"success":true,"userIdentifier":"apple.1","identityToken":"tok.A"})", 100,
       "tok.A", "apple.1"},
      {"no token", R"({"success":true,"userIdentifier":"apple.1"})", 100, "", "apple.1"},
      {"refused", R"({"success":false,"identityToken":"tok.A"})", 103, "", ""},
      {"no success", R"({"identityToken":"tok.A"})", 103, "", ""},
      {"empty object", "{}", 103, "", ""},
      {"malformed", "{\"success\":tr", 103, "", ""},
      {"empty text", "", 103, "", ""},
      {"missing", Value(), 103, "", ""},
  };
  // One controller serves all the rows, so each login has to clear what the last answer left. The
  // second row would still read tok.A if the first row's token survived.
  o_apple_controller& c = create();
  for (const Case& k : cases) {
    apple_siwa_login();
    EXPECT_EQ(apple_siwa_get_state(), Value(0)) << k.what << ": waiting";
    skirmada::testing::DebugCapture capture(false);
    Value event = struct_create({{"id", 1}});
    // For the last row the key is left out altogether, which differs from the row with empty text.
    if (!k.json.is_undefined()) struct_set(event, "response_json", k.json);
    post(event);
    EXPECT_EQ(apple_siwa_get_state(), Value(k.state)) << k.what;
    EXPECT_EQ(apple_siwa_get_token(), Value(k.token)) << k.what;
    EXPECT_EQ(c.siwa_userId, Value(k.user)) << k.what;
    EXPECT_EQ(console_lines(capture), k.state == 103 ? Strings{"Apple Sign In Failed"} : Strings{})
        << k.what;
  }
  // Eight rows with one login each; creation itself adds no authorise call.
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "authorise"), 8);
}

TEST_F(AppleController, AfterDisablingOnlyFailuresCount) {
  o_apple_controller& c = create();
  apple_siwa_login();
  // From here a successful answer is ignored and the state stays 0, while a failed one still sets
  // 103.
  apple_siwa_disable();
  sign_in_answer(R"({"success":true,"userIdentifier":"apple.1","identityToken":"tok.A"})");
  EXPECT_EQ(apple_siwa_get_state(), Value(0));
  EXPECT_EQ(apple_siwa_get_token(), Value(""));
  sign_in_answer(R"({"success":false})");
  EXPECT_EQ(apple_siwa_get_state(), Value(103));
  // A new login takes answers again; a reset leaves that as it is.
  apple_siwa_login();
  EXPECT_EQ(c.using_siwa, Value(true));
  sign_in_answer(R"({"success":true,"userIdentifier":"apple.2","identityToken":"tok.B"})");
  EXPECT_EQ(apple_siwa_get_token(), Value("tok.B"));
  apple_siwa_reset();
  EXPECT_EQ(apple_siwa_get_state(), Value(0));
  EXPECT_EQ(apple_siwa_get_token(), Value(""));
  EXPECT_EQ(c.siwa_userId, Value(""));
  EXPECT_EQ(c.using_siwa, Value(true));
}

// The reported number is stored as it is, even an unknown one such as 57, which prints nothing. An
// object without a state gives 103 silently, but an array gives 103 with the failure line.
TEST_F(AppleController, ACredentialAnswerStoresTheReportedState) {
  struct Case {
    const char* json;
    double state;
    Strings console;
  };
  const Case cases[] = {
      {R"({"state":100})", 100, {"Authorized!"}},
      {R"({"state":101})", 101, {"Revoked"}},
      {R"({"state":102})", 102, {"Not found"}},
      {R"({"state":57})", 57, {}},
      {R"({"other":1})", 103, {}},
      {"[1,2]", 103, {"Apple Sign In Failed"}},
  };
  create();
  apple_siwa_login();
  // Signing in first gives the query something to clear: state 100 and tok.A must read 0 and empty
  // before the answer comes.
  sign_in_answer(R"({"success":true,"userIdentifier":"apple.1","identityToken":"tok.A"})");
  for (const Case& k : cases) {
    apple_siwa_query_state_for_user_id("apple.1");
    EXPECT_EQ(apple_siwa_get_state(), Value(0)) << k.json << ": reset first";
    EXPECT_EQ(apple_siwa_get_token(), Value(""));
    skirmada::testing::DebugCapture capture(false);
    post(struct_create({{"id", 2}, {"response_json", k.json}}));
    EXPECT_EQ(apple_siwa_get_state(), Value(k.state)) << k.json;
    EXPECT_EQ(console_lines(capture), k.console) << k.json;
  }
  EXPECT_EQ(calls().back(), "get_credential_state apple.1");
}

TEST_F(AppleController, GameCentersViewShowsUntilItsClosingEvent) {
  o_apple_controller& c = create();
  apple_siwa_login();
  sign_in_answer(R"({"success":true,"userIdentifier":"apple.1","identityToken":"tok.A"})");
  method_call(c.game_center_show_overlay, Args());
  EXPECT_EQ(calls().back(), "game_center_present_view");
  EXPECT_EQ(c.game_center_showing, Value(true));
  skirmada::testing::DebugCapture capture(false);
  // This event has no response_json, yet it must not count as a failed sign-in, which would turn
  // the state from 100 to 103.
  post(struct_create({{"id", 3}, {"type", "GameCenter_PresentView_DidFinish"}}));
  EXPECT_EQ(c.game_center_showing, Value(false));
  EXPECT_EQ(console_lines(capture), Strings{"GameCenter_PresentView_DidFinish"});
  EXPECT_EQ(apple_siwa_get_state(), Value(100));  // nothing else changed
  EXPECT_EQ(apple_siwa_get_token(), Value("tok.A"));
}

// Searches the raw lines, echo included, instead of going through console_lines. The check for a
// non-empty capture keeps the loop from passing with nothing to search.
TEST_F(AppleController, NeitherTheTokenNorTheUserIsPrinted) {
  create();
  skirmada::testing::DebugCapture capture;  // echo on
  apple_siwa_login();
  sign_in_answer(R"({"success":true,"userIdentifier":"apple.secret.1","identityToken":"tok.S"})");
  post(struct_create({{"id", 2}, {"response_json", R"({"state":100})"}}));
  ASSERT_FALSE(capture.lines.empty());
  for (const std::string& l : capture.lines) {
    EXPECT_EQ(l.find("tok.S"), std::string::npos) << l;
    EXPECT_EQ(l.find("apple.secret.1"), std::string::npos) << l;
  }
}

// An iOS build from its real start-up: one controller (the common start-up's; the service
// client's asks again and finds it), Sign in with Apple offered as a login method, and a signed-in
// Apple user kept by the accounts' credential recorder with the service user.
TEST(AppleStartUp, OneControllerWhoseAppleUserTheCredentialsKeep) {
  OffscreenPlatform platform;
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::started_screen_open(platform, 480, 270, [] {
    skirmada::testing::started_screen_without_splash();
    platform_set_os_type(os_ios);
    apple_layer_stand_in(AppleStandIn{});
  }));
  EXPECT_EQ(instance_number(o_apple_controller_object()), 1);
  const auto& calls = apple_layer_stand_in_get()->calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "add_scope \"email\""), 1);
  const double methods = tandry_get_login_methods();
  // An absent value gives a negative index. The list belongs to the caller, hence the destroy that
  // follows.
  EXPECT_GE(ds_list_find_index(methods, 6), 0);
  ds_list_destroy(methods);
  apple_siwa_login();
  sign_in_answer(R"({"success":true,"userIdentifier":"apple.77","identityToken":"tok.77"})");
  ASSERT_EQ(apple_siwa_get_state(), Value(100));
  EXPECT_EQ(apple_siwa_get_token(), Value("tok.77"));
  // No argument names the Apple user, so the "siwa" entry has to come from the controller's
  // sign-in. Once disabled, the next record gets a fixed marker text in its place.
  tandry_user_record_credentials("user77", "service-token", "user", "Rider", undefined);
  EXPECT_EQ(tandry_user_get_info("user77", "siwa"), Value("apple.77"));
  apple_siwa_disable();
  tandry_user_record_credentials("user78", "service-token", "user", "Rider", undefined);
  EXPECT_EQ(tandry_user_get_info("user78", "siwa"), Value("skip_cached_siwa_check"));
  apple_layer_stand_in(std::nullopt);
  platform_set_os_type(undefined);
  skirmada::testing::started_screen_close();
}

}  // namespace
