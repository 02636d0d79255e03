// The screen-corner insets after the real start-up: whatever sizes the GUI anew (the start-up, the
// settings, the window, the phone, the console and the handheld), the insets are those of the new
// size, already when the screens hear "resolution_change" and lay themselves out again.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/platform/switch_layer.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_file.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// The insets of a GUI of w x h: 7 % of the width at each side, and 3.5 % of the height at the
// bottom where the bottom is tucked in too.
double side_inset(double w) { return std::round(0.07 * w); }
double bottom_inset(double h) { return std::round(0.035 * h); }

class ScreenCornerInsets : public ::testing::Test {
 protected:
  // The real start-up with these global setting values (JSON members), through the user
  // transition until it has loaded the player's files; developer mode on as the transition
  // leaves it for a staff account (just before it loads the files), so that the developer's
  // aspect test is kept.
  void start(const char* global_settings) {
    skirmada::testing::fresh_launch();
    const double f = file_text_open_write(settings_filename());
    file_text_write_string(
        f, std::string(R"({"hotkeys":{},"user_settings":"{}","global_settings":")") +
               global_settings + "\"}");
    file_text_close(f);
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
    ASSERT_TRUE(game_run_until([] { return transition_state() >= 2; }, 300));
    ASSERT_EQ(transition_state(), 2);
    DEVELOPER_MODE = true;
    tl_parse(struct_create({{"id", "insets_probe"}}));
    tl_callback_register("insets_probe", "resolution_change", "insets",
                         function_value([this](const Value&, Args) {
                           seen_.push_back(real(IPHONEX_INSET));
                           return Value();
                         }),
                         true);
    ASSERT_TRUE(skirmada::testing::user_transition_loaded());
  }
  void TearDown() override {
    platform_set_os_type(undefined);
    steam_layer_stand_in(std::nullopt);
    switch_layer_stand_in(std::nullopt);
    PLATFORM_TEST_MODE = 0;
    ROUNDED_CORNERS = false;
    IPHONEX_INSET = 0;
    IPHONEX_VOFFSET = 0;
    trellaneframes_unit_start();
    engine_reset();
  }
  static double transition_state() {
    double state = -1;
    with(object_get_index("o_user_transitioner"),
         [&](Instance& i) { state = real(variable_instance_get(i.id.value(), "state")); });
    return state;
  }
  // The GUI sized for another display than the one the game runs on now, and the settings
  // applied at that size, as a phone that turned or a console that changed its screen left it.
  static void sized_for_display(double w, double h) {
    resolution_set(w, h);
    set_iphonex_insets(ROUNDED_CORNERS);
  }
  // The insets are the GUI's, and the last "resolution_change" saw them.
  void expect_insets_of_gui(double gui_w, double bottom) {
    EXPECT_EQ(GUIWIDTH, gui_w);
    EXPECT_EQ(real(IPHONEX_INSET), side_inset(gui_w));
    EXPECT_EQ(real(IPHONEX_VOFFSET), bottom);
    ASSERT_FALSE(seen_.empty());
    EXPECT_EQ(seen_.back(), side_inset(gui_w));
  }
  std::vector<double> seen_;
};

TEST_F(ScreenCornerInsets, TheStartUpsFirstSizingGivesThePhoneAspectItsInsets) {
  ASSERT_NO_FATAL_FAILURE(start(R"({\"aspect\":5,\"splash_screen\":0})"));
  ASSERT_EQ(SCREEN_ASPECT, Value(5));
  EXPECT_EQ(GUIHEIGHT, 2160);
  expect_insets_of_gui(4678, bottom_inset(2160));  // 327 and 76, not the safe width's 269
}

TEST_F(ScreenCornerInsets, ApplyingTheSettingsFollowsEveryAspectTest) {
  ASSERT_NO_FATAL_FAILURE(start(R"({\"rc\":1,\"splash_screen\":0})"));
  expect_insets_of_gui(3840, 0);
  struct Case {
    int aspect;
    double gui_w, bottom;
  };
  for (const Case& c : {Case{5, 4678, bottom_inset(2160)}, Case{13, 5040, 0}, Case{7, 10800, 0},
                        Case{0, 3840, 0}}) {
    SCOPED_TRACE(c.aspect);
    setting_set_value("aspect", c.aspect);
    settings_interpret();
    expect_insets_of_gui(c.gui_w, c.bottom);
  }
}

TEST_F(ScreenCornerInsets, ResizingTheWindowAndLeavingTheWindowedModeFollow) {
  ASSERT_NO_FATAL_FAILURE(start(R"({\"rc\":1,\"fs\":2,\"splash_screen\":0})"));
  ASSERT_EQ(SCREEN_MODE, Value(2));
  window_set_size(2400, 800);
  game_frame();
  ASSERT_EQ(RESOLUTION_FORCE_WIDTH, Value(2400));
  expect_insets_of_gui(6480, 0);
  // The settings size the GUI for the window first; the controller then drops the window's size.
  setting_set_value("fs", 1);
  settings_interpret();
  game_frame();
  ASSERT_EQ(RESOLUTION_FORCE_WIDTH, Value(0));
  expect_insets_of_gui(3840, 0);
}

TEST_F(ScreenCornerInsets, APhonesChangedConfigurationFollows) {
  ASSERT_NO_FATAL_FAILURE(start(R"({\"rc\":1,\"splash_screen\":0})"));
  platform_set_os_type(os_android);
  sized_for_display(2436, 1125);
  ASSERT_EQ(GUIWIDTH, 4678);
  window_set_size(1500, 800);
  async_post(Value(all), AsyncKind::Social,
             struct_create({{"type", "android_configuration_changed"}}));
  seen_.clear();
  game_frames(7);
  expect_insets_of_gui(3840, 0);
}

TEST_F(ScreenCornerInsets, AConsolesChangedOperationModeFollows) {
  ASSERT_NO_FATAL_FAILURE(start(R"({\"rc\":1,\"splash_screen\":0})"));
  platform_set_os_type(os_switch);
  switch_layer_stand_in(SwitchStandIn{});
  sized_for_display(2560, 1080);
  ASSERT_EQ(GUIWIDTH, 5120);
  async_post(Value(all), AsyncKind::System,
             struct_create({{"event_type", "operation mode changed"}, {"pad_index", 0}}));
  seen_.clear();
  game_frames(12);
  expect_insets_of_gui(3840, 0);
}

TEST_F(ScreenCornerInsets, DockingAndUndockingAHandheldFollow) {
  ASSERT_NO_FATAL_FAILURE(start(R"({\"rc\":1,\"splash_screen\":0})"));
  sized_for_display(2560, 1080);
  ASSERT_EQ(GUIWIDTH, 5120);
  steam_layer_stand_in(SteamStandIn{.steam_deck = true, .battery_power = 255});
  seen_.clear();
  game_frame();
  expect_insets_of_gui(3840, 0);
  sized_for_display(2560, 1080);
  const_cast<SteamStandIn&>(*steam_layer_stand_in_get()).battery_power = 60;
  seen_.clear();
  game_frame();
  expect_insets_of_gui(3840, 0);
}

}  // namespace
