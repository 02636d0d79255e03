// Signing an account out and the consoles' automatic login after a transition, from the real
// start-up against the stand-in service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "tests/online/online_fixture.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;
using skirmada::testing::toasts_clear;
using skirmada::testing::toasts_shown;

// Fixture for signing out and for the automatic login. Tests change the platform type and count
// toasts, so each starts with no toasts and ends with the platform type released.
class AccountLogout : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    toasts_clear();
  }
  void TearDown() override {
    // undefined takes back the type a test has set, so that it does not carry over into the next
    // test.
    platform_set_os_type(undefined);
    OnlineStartup::TearDown();
  }
  // Counts the requests to exactly this path since the service started.
  size_t logout_requests() const {
    size_t n = 0;
    for (const auto& s : service_->seen()) n += s.path == "/api/auth/logout" ? 1 : 0;
    return n;
  }
  // The request leaves on a later frame than the tandry_logout call, so frames must run before it
  // can be counted.
  bool wait_for_logout_request(size_t n) const {
    return frames_until([this, n] { return logout_requests() >= n; });
  }
};

// The Xbox types and UWP accept method 7 and Switch accepts 4; the other pairs in the table are
// refused. An accepted method is stored and turns the platform account pick off, while a refused
// one changes neither value.
TEST_F(AccountLogout, OnlyConsolesAcceptTheirOneAutoLoginMethod) {
  struct Case {
    double os;
    double method;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {os_windows, 3, false}, {os_windows, 7, false},      {os_linux, 4, false},
      {os_xboxone, 7, true},  {os_xboxone, 4, false},      {os_uwp, 7, true},
      {os_switch, 4, true},   {os_switch, 7, false},       {os_xboxseriesxs, 7, true},
      {os_ps4, 4, false},     {os_xboxseriesxs, 3, false},
  };
  for (const Case& c : cases) {
    platform_set_os_type(c.os);
    // Both globals are reset for each case. Otherwise the 4 accepted on Switch would still be
    // stored when 7 is refused there, and the expected -1 would not be found.
    TANDRY_AUTO_LOGIN_METHOD = -1;
    TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
    EXPECT_EQ(tandry_set_auto_login_method(c.method), c.accepted) << c.os << " " << c.method;
    EXPECT_EQ(tandry_is_auto_logging_in(), c.accepted) << c.os;
    EXPECT_EQ(TANDRY_AUTO_LOGIN_METHOD, Value(c.accepted ? c.method : -1)) << c.os;
    EXPECT_EQ(TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT, Value(!c.accepted)) << c.os;
  }
  // Clearing does not bring the platform pick back.
  platform_set_os_type(os_switch);
  ASSERT_TRUE(tandry_set_auto_login_method(4));
  tandry_clear_auto_login_method();
  EXPECT_FALSE(tandry_is_auto_logging_in());
  EXPECT_EQ(TANDRY_AUTO_LOGIN_METHOD, Value(-1));
  EXPECT_EQ(TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT, Value(false));
}

TEST_F(AccountLogout, TheCurrentUserIsSignedOutOnTheServiceAndForgotten) {
  sign_in_fixture_user();
  // The cached alias supplies the name "Kim" that the toast shows.
  tandry_alias_cache(kFixtureUser, TANDRY_LOGIN_MENU_ALIAS_CONTEXT, "Kim");
  // Pending saves are written first, so the save operation found after the logout comes from the
  // logout itself.
  async_manager_force_save_all();
  ASSERT_TRUE(frames_until([] { return !async_manager_has_save_operations(); }));
  const Value room_before = room();
  // No frame runs between this call and the checks on the toast, credentials, target user and
  // save, so those effects must be immediate.
  tandry_logout(kFixtureUser);
  auto shown = toasts_shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Logged out Tandry user Kim.");
  EXPECT_EQ(shown[0].color, Value(6946617));
  EXPECT_FALSE(tandry_user_has_credentials(kFixtureUser));
  EXPECT_EQ(TANDRY_TARGET_USER, Value(""));
  EXPECT_EQ(TANDRY_RECENTLY_LOGGED_OUT, Value(true));
  EXPECT_TRUE(async_manager_has_save_operations());
  // The current user changes only with the transition.
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(kFixtureUser));
  // Being the current user is not enough to be logged in once the credentials are gone.
  EXPECT_FALSE(tandry_is_logged_in());
  // The request went out signed with the account's credentials before they were forgotten.
  ASSERT_TRUE(wait_for_logout_request(1));
  EXPECT_EQ(service_->verdicts().back(), "valid");
  // Neither the user manager nor the deletion screen is open: the room stays.
  EXPECT_EQ(room(), room_before);
}

TEST_F(AccountLogout, WithoutTheNoticeNoToastIsShown) {
  sign_in_fixture_user();
  // The second argument turns off the toast only; the credentials are still dropped and the
  // request still goes out.
  tandry_logout(kFixtureUser, false);
  EXPECT_TRUE(toasts_shown().empty());
  EXPECT_FALSE(tandry_user_has_credentials(kFixtureUser));
  EXPECT_EQ(TANDRY_RECENTLY_LOGGED_OUT, Value(true));
  ASSERT_TRUE(wait_for_logout_request(1));
}

TEST_F(AccountLogout, AnIdWithoutARecordOnlySignsOutOfThePlatforms) {
  sign_in_fixture_user();
  // Set to a known value, so that the check below shows the logout left it alone.
  TANDRY_RECENTLY_LOGGED_OUT = false;
  const Value apple = instance_create_depth(0, 0, 0, o_apple_controller_object());
  auto* a = instance_get<o_apple_controller>(apple);
  ASSERT_NE(a, nullptr);
  // The three fields get values other than their signed-out ones, so that the reset by
  // tandry_logout can be seen.
  a->siwa_state = 2;
  a->siwa_token = "apple-token";
  a->siwa_userId = "apple-user";
  async_manager_force_save_all();
  ASSERT_TRUE(frames_until([] { return !async_manager_has_save_operations(); }));
  tandry_logout("nobody");
  EXPECT_EQ(a->siwa_state, Value(0));
  EXPECT_EQ(a->siwa_token, Value(""));
  EXPECT_EQ(a->siwa_userId, Value(""));
  EXPECT_TRUE(toasts_shown().empty());
  EXPECT_TRUE(tandry_user_has_credentials(kFixtureUser));
  EXPECT_EQ(TANDRY_TARGET_USER, Value(kFixtureUser));
  EXPECT_EQ(TANDRY_RECENTLY_LOGGED_OUT, Value(false));
  EXPECT_FALSE(async_manager_has_save_operations());
  // A logout request would leave on a later frame, so a few frames pass before none is expected.
  for (int i = 0; i < 10; ++i) game_frame();
  EXPECT_EQ(logout_requests(), 0u);
  instance_destroy(apple);
}

}  // namespace
}  // namespace skirmada
