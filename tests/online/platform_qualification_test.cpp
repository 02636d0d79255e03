// Whether the platform's signed-in user may go online, the message that says why not, and the
// one-time warning for an unqualified user, from the real start-up with stand-in system types.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/platform/switch_layer.h"
#include "src/platform/xbox_layer.h"
#include "src/startup/init_qlory.h"
#include "tests/online/online_fixture.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;
using skirmada::testing::toasts_clear;
using skirmada::testing::toasts_shown;

constexpr const char* kParental =
    "The current parental control settings do not allow the use of the game's online features.";

// The account word is the part that varies between systems: "Apple ID" gives "The current Apple ID
// does not have permissions to use the game's online features."
std::string unqualified(const std::string& account) {
  return "The current " + account + " does not have permissions to use the game's online features.";
}

class PlatformQualification : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // Start-up may leave toasts behind, and the sign-out test counts on finding exactly one.
    toasts_clear();
  }
  void TearDown() override {
    // Undefined lifts the forced system type, so the next test starts from the system it really
    // runs on.
    platform_set_os_type(undefined);
    PLATFORM_TEST_MODE = 0;
    XBOX_PRIVILEGES_TO_CHECK = array_create(0);
    XBOX_PRIVILEGE_CHECK_RESULTS = struct_create();
    // A test that stops at a failed ASSERT can leave the dialog open; it is closed while the
    // started game still stands.
    tandry_confirmation_dismiss();
    OnlineStartup::TearDown();
  }
};

TEST_F(PlatformQualification, EachSystemDecidesByItsOwnAnswer) {
  struct Case {
    double os;
    Value privileges;
    // Keyed by the privilege number written as text: the answer for 254 is stored under "254".
    Value results;
    bool qualified;
  };
  // On Xbox every listed privilege needs a result of true. With 254 and 255 listed and just "254"
  // answered, the missing 255 refuses the user, while an empty list has nothing that could refuse.
  // The Windows and Android rows list an unanswered 254 to show that the list does not count
  // there.
  const std::vector<Case> cases = {
      {os_windows, array_of({254}), struct_create(), true},
      {os_linux, array_create(0), struct_create(), true},
      {os_android, array_of({254}), struct_create(), true},
      {os_xboxone, array_create(0), struct_create(), true},
      {os_xboxseriesxs, array_of({254}), struct_create(), false},
      {os_xboxone, array_of({254, 255}), struct_create({{"254", true}}), false},
      {os_xboxone, array_of({254, 255}), struct_create({{"254", true}, {"255", true}}), true},
      {os_xboxone, array_of({254}), struct_create({{"254", false}}), false},
      // The desktop's stand-in of the Switch layer never qualifies anyone.
      {os_switch, array_create(0), struct_create(), false},
  };
  for (const Case& c : cases) {
    platform_set_os_type(c.os);
    XBOX_PRIVILEGES_TO_CHECK = c.privileges;
    XBOX_PRIVILEGE_CHECK_RESULTS = c.results;
    EXPECT_EQ(platform_user_is_qualified_for_tandry(), c.qualified) << c.os;
    // Asking for the notice as well must not change the answer; the calls it causes are checked in
    // the next test.
    EXPECT_EQ(platform_user_is_qualified_for_tandry(true), c.qualified) << c.os;
  }
  // The developer's platform test mode does not count here: a desktop pretending to be an Xbox
  // still qualifies.
  platform_set_os_type(undefined);
  PLATFORM_TEST_MODE = 7;
  // Read as an Xbox, 254 without a result would refuse the user, so the true below shows that the
  // test mode was left out of the decision.
  XBOX_PRIVILEGES_TO_CHECK = array_of({254});
  XBOX_PRIVILEGE_CHECK_RESULTS = struct_create();
  EXPECT_TRUE(platform_user_is_qualified_for_tandry(true));
}

// On the consoles the answer and the notice are the system's: the Switch's qualification call,
// and on Xbox one privilege check with resolution per privilege when the notice is asked for.
TEST_F(PlatformQualification, TheConsolesAreAskedThroughTheirLayers) {
  struct Case {
    bool user_qualified;
    bool show;
    std::vector<std::string> calls;
  };
  // When the notice is asked for, the log holds two calls, the one with true first and a silent
  // one after it; otherwise there is just the silent one.
  const Case switch_cases[] = {
      {true, false, {"user_is_qualified false"}},
      {false, false, {"user_is_qualified false"}},
      {true, true, {"user_is_qualified true", "user_is_qualified false"}},
  };
  platform_set_os_type(os_switch);
  for (const Case& c : switch_cases) {
    switch_layer_stand_in(SwitchStandIn{.user_qualified = c.user_qualified});
    EXPECT_EQ(platform_user_is_qualified_for_tandry(c.show), c.user_qualified);
    EXPECT_EQ(switch_layer_stand_in_get()->calls, c.calls);
  }
  switch_layer_stand_in(std::nullopt);

  platform_set_os_type(os_xboxseriesxs);
  xbox_layer_stand_in(XboxStandIn{});
  XBOX_MAIN_ID = Value::int64(2535);
  XBOX_PRIVILEGES_TO_CHECK = array_of({254, 255});
  // Both privileges are already granted, so the plain question is answered from these results
  // without any call. The question with the notice still checks each privilege again, in list
  // order.
  XBOX_PRIVILEGE_CHECK_RESULTS = struct_create({{"254", true}, {"255", true}});
  EXPECT_TRUE(platform_user_is_qualified_for_tandry());
  EXPECT_TRUE(xbox_layer_stand_in_get()->calls.empty());
  EXPECT_TRUE(platform_user_is_qualified_for_tandry(true));
  EXPECT_EQ(
      xbox_layer_stand_in_get()->calls,
      (std::vector<std::string>{"check_privilege 2535 254 true", "check_privilege 2535 255 true"}));
  xbox_layer_stand_in(std::nullopt);
  // The fixture's TearDown does not reset this id, so the test does it here.
  XBOX_MAIN_ID = 0;
}

TEST_F(PlatformQualification, TheMessageNamesTheAccountTypeOrTheParentalControls) {
  struct Case {
    Value os;
    std::string text;
  };
  const std::vector<Case> cases = {
      {Value(os_windows), unqualified("account")},
      {Value(os_linux), unqualified("account")},
      {Value(os_ios), unqualified("Apple ID")},
      {Value(os_android), unqualified("Google Account")},
      {Value(os_switch), kParental},
      {Value(os_xboxone), kParental},
      {Value(os_xboxseriesxs), kParental},
      {Value(os_uwp), unqualified("account")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tandry_get_unqualifed_account_message(c.os), c.text) << string(c.os);
  }
  // Without an argument the message follows the current system type, here the forced Android.
  platform_set_os_type(os_android);
  EXPECT_EQ(tandry_get_unqualifed_account_message(), unqualified("Google Account"));
}

TEST_F(PlatformQualification, AnUnqualifiedUserIsSignedOutAndWarnedOnce) {
  // Without a pending warning: only the sign-out.
  sign_in_fixture_user();
  platform_handle_unqualified_user();
  EXPECT_FALSE(tandry_user_has_credentials(kFixtureUser));
  auto shown = toasts_shown();
  // The single toast is the sign-out's own; with no warning pending, nothing else is shown and no
  // dialog opens.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("Logged out Tandry user"), std::string::npos);
  EXPECT_FALSE(tandry_confirmation_exists());

  // With one raise, two calls: one dialog with the account message and an "Okay" button.
  TANDRY_CURRENT_USER = "";
  WARNING_UNQUALIFIED_USER = true;
  platform_handle_unqualified_user();
  ASSERT_TRUE(tandry_confirmation_exists());
  // Opening the dialog takes the flag down, which is why the second call below finds nothing to
  // warn about.
  EXPECT_EQ(WARNING_UNQUALIFIED_USER, Value(false));
  tandry_confirmation_dismiss();
  platform_handle_unqualified_user();
  EXPECT_FALSE(tandry_confirmation_exists());
}

TEST_F(PlatformQualification, OnXboxTheWarningIsTheSystemsOwn) {
  platform_set_os_type(os_xboxone);
  WARNING_UNQUALIFIED_USER = true;
  platform_handle_unqualified_user();
  // The flag is used up here too, although the game opens no dialog of its own, so the warning
  // does not come back on a later call.
  EXPECT_EQ(WARNING_UNQUALIFIED_USER, Value(false));
  EXPECT_FALSE(tandry_confirmation_exists());
}

}  // namespace
}  // namespace skirmada
