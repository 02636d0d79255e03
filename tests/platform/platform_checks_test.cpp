#include "src/platform/platform_checks.h"
#include "src/platform/on_mobile.h"

#include <gtest/gtest.h>

#include "engine/io/environment.h"
#include "src/platform/steam_layer.h"

using namespace engine;
using namespace skirmada;

namespace {

class PlatformChecks : public ::testing::Test {
 protected:
  void TearDown() override {
    PLATFORM_TEST_MODE = 0;
    platform_set_os_type(undefined);
    steam_layer_stand_in(std::nullopt);
  }
};

TEST_F(PlatformChecks, ThisDesktopIsNoConsole) {
  EXPECT_FALSE(on_switch());
  EXPECT_FALSE(on_ps4());
  EXPECT_FALSE(on_xbox());
  EXPECT_TRUE(on_desktop());
  EXPECT_TRUE(on_steam());
}

TEST_F(PlatformChecks, TheTestModeStandsInUnlessTheFlagIsFalse) {
  struct Case {
    double mode;
    bool sw, ps4, xbox, desktop;
  };
  const Case cases[] = {
      {6, true, false, false, false},
      {7, false, false, true, false},
      {8, false, true, false, false},
      {3, false, false, false, true},
  };
  for (const Case& c : cases) {
    PLATFORM_TEST_MODE = c.mode;
    EXPECT_EQ(on_switch(), c.sw) << c.mode;
    EXPECT_EQ(on_switch(undefined), c.sw) << c.mode;
    EXPECT_EQ(on_ps4(), c.ps4) << c.mode;
    EXPECT_EQ(on_xbox(true), c.xbox) << c.mode;
    EXPECT_EQ(on_desktop(), c.desktop) << c.mode;
    EXPECT_FALSE(on_switch(false));
    EXPECT_FALSE(on_xbox(false));
    EXPECT_TRUE(on_desktop(false));
  }
}

TEST_F(PlatformChecks, AStandInSystemIsTheRealOne) {
  platform_set_os_type(os_switch);
  EXPECT_TRUE(on_switch(false));
  EXPECT_FALSE(on_desktop(false));
  platform_set_os_type(os_xboxseriesxs);
  EXPECT_TRUE(on_xbox(false));
  PLATFORM_TEST_MODE = 6;
  EXPECT_FALSE(on_xbox());
  EXPECT_TRUE(on_xbox(false));
}

TEST_F(PlatformChecks, AndroidIsTheRealOrTheEmulatedSystem) {
  EXPECT_FALSE(on_android());
  PLATFORM_TEST_MODE = 4;
  EXPECT_TRUE(on_android());
  EXPECT_FALSE(on_android(false));
  PLATFORM_TEST_MODE = 0;
  platform_set_os_type(os_android);
  EXPECT_TRUE(on_android(false));
  EXPECT_FALSE(on_desktop(false));
  PLATFORM_TEST_MODE = 3;
  EXPECT_FALSE(on_android());
}

TEST_F(PlatformChecks, ASteamDeckIsSteamButNoDesktop) {
  platform_set_os_type(os_windows);
  steam_layer_stand_in(SteamStandIn{false, Value::int64(0), true});
  EXPECT_FALSE(on_desktop());
  EXPECT_TRUE(on_steam());
}

}  // namespace

TEST_F(PlatformChecks, MobileFollowsTheTestModeUnlessTheFlagIsFalse) {
  EXPECT_FALSE(on_mobile());
  for (double mode : {4.0, 5.0}) {  // Android, iOS
    PLATFORM_TEST_MODE = mode;
    EXPECT_TRUE(on_mobile()) << mode;
    EXPECT_TRUE(on_mobile(true)) << mode;
    EXPECT_FALSE(on_mobile(false)) << mode;
  }
  PLATFORM_TEST_MODE = 6;  // Switch
  EXPECT_FALSE(on_mobile());
}
