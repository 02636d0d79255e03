// The automatic screenshots: the four target sizes fitted to the safe resolution, and runs
// started by F9 from the real start-up: the capture profile and its undoing, the order of sizes
// and languages, which screens take every language, the resolution applied only for a new size,
// the corners, the refused name, and real PNG files of each size's render size in the game
// folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/io/dialog.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/run/new_run_start.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/battle/round_one_battle.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
namespace fs = std::filesystem;

namespace {

TEST(AutoScreenshotSizeList, FourSizesFittedToTheSafeResolution) {
  ASSERT_EQ(RESOLUTION_SAFE_WIDTH, Value(3840));
  ASSERT_EQ(RESOLUTION_SAFE_HEIGHT, Value(2160));
  const Value sizes = Value(struct_new<AutoScreenshotSizes>());
  struct Case {
    const char* member;
    double width, height;
    const char* input;
    bool corners;
    double width_display, height_display;
    const char* sort_string;
  };
  for (const Case& c :
       {Case{"desktop", 3840, 2160, "keyboard", false, 3840, 2160, "keyboard_3840x2160"},
        Case{"iphone", 2778, 1284, "touch", true, 4674, 2160, "touch_4674x2160"},
        Case{"ipad", 2752, 2064, "touch", false, 3840, 2880, "touch_3840x2880"},
        Case{"android", 3840, 2160, "touch", false, 3840, 2160, "touch_3840x2160"}}) {
    SCOPED_TRACE(c.member);
    const Value s = struct_get(sizes, c.member);
    ASSERT_TRUE(s.is_struct_value());
    EXPECT_EQ(s["name"], Value(c.member));
    EXPECT_EQ(s["width"], Value(c.width));
    EXPECT_EQ(s["height"], Value(c.height));
    EXPECT_EQ(s["input"], Value(c.input));
    EXPECT_EQ(s["rounded_corners"], Value(c.corners));
    EXPECT_DOUBLE_EQ(real(s["aspect_ratio"]), c.width / c.height);
    EXPECT_EQ(s["width_display"], Value(c.width_display));
    EXPECT_EQ(s["height_display"], Value(c.height_display));
    EXPECT_EQ(s["sort_string"], Value(c.sort_string));
  }
  // A record of its own: unnamed, square corners without the fourth argument; a ratio a hair
  // from 16:9 counts as 16:9.
  const auto near_wide =
      struct_new<AutoScreenshotSize>(Value(1920.00001), Value(1080), Value("touch"));
  EXPECT_EQ(near_wide->name, Value("Something"));
  EXPECT_EQ(near_wide->rounded_corners, Value(false));
  EXPECT_EQ(near_wide->height_display, Value(2160));
  EXPECT_EQ(near_wide->width_display, Value(3841));
  const auto tall =
      struct_new<AutoScreenshotSize>(Value(1080), Value(1920), Value("touch"), Value(true));
  EXPECT_EQ(tall->width_display, Value(3840));
  EXPECT_EQ(tall->height_display, Value(6827));  // 3840 x 16 / 9 = 6826.67, rounded up
  EXPECT_EQ(tall->sort_string, Value("touch_3840x6827"));
}

// The real start-up, headless.
class AutoScreenshotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fresh_launch();
    game_start();
    ASSERT_TRUE(user_transition_entered());
    DEVELOPER_MODE = true;
    dialog_set_answer_hook([this](const DialogRequest& r) -> std::optional<DialogAnswer> {
      prompts.push_back(r.message);
      return DialogAnswer{true, name};
    });
  }
  void TearDown() override {
    dialog_set_answer_hook({});
    for (int i = 0; i < 14; ++i) language_set_enabled(i, true);
    engine_reset();
  }
  static o_auto_screenshotter* run() {
    const Value i = instance_find(o_auto_screenshotter_object(), 0);
    return i == Value(noone) ? nullptr : instance_get<o_auto_screenshotter>(i);
  }
  // F9, in developer mode unless told (a room change refreshes the mode from the user).
  static void press_f9(bool developer = true) {
    DEVELOPER_MODE = developer;
    input_inject_key_down(120);
    game_frame();
    input_inject_key_up(120);
  }
  // Frames until the run ends (at most 2000); the files named, each noted on the last frame
  // before its capture (the frames of this start-up run their drawing passes too).
  std::vector<std::string> run_to_the_end(const std::function<void()>& every_frame = {}) {
    std::vector<std::string> files;
    for (int frame = 0; frame < 2000 && run(); ++frame) {
      if (o_auto_screenshotter* s = run(); s && s->state == Value(2) && s->timer == Value(9)) {
        files.push_back(s->screenshot_path());
      }
      if (every_frame) every_frame();
      game_frame();
    }
    return files;
  }
  static void only_languages(std::initializer_list<int> enabled) {
    for (int i = 0; i < 14; ++i) language_set_enabled(i, false);
    for (int i : enabled) language_set_enabled(i, true);
  }
  static void enter_ranch() {
    new_run_start("classic", 1);
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
    game_frames(2);
  }

  std::string name = "ranch";
  std::vector<std::string> prompts;
  // Counted by a callback that lives as long as the screen's frames: a member, not a local.
  int resolution_calls = 0;
};

TEST_F(AutoScreenshotRun, OnTheRanchEverySizeInEveryEnabledLanguage) {
  only_languages({0, 1, 9});
  ASSERT_NO_FATAL_FAILURE(enter_ranch());
  const Value uisc_before = setting_get_value("uisc");
  resolution_calls = 0;
  ASSERT_TRUE(tl_exists("ranch_ui"));
  tl_callback_register("ranch_ui", "resolution_change", "auto_screenshot_test",
                       function_value([this](const Value&, Args) {
                         ++resolution_calls;
                         return Value();
                       }),
                       true);
  press_f9();
  ASSERT_NE(run(), nullptr);
  EXPECT_EQ(prompts, std::vector<std::string>{"Screenshot Name"});
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(true));
  EXPECT_EQ(json_stringify(run()->languages), "[0,1,9]");
  // A second press while it runs does nothing.
  press_f9();
  EXPECT_EQ(instance_number(o_auto_screenshotter_object()), 1);
  EXPECT_EQ(prompts.size(), 1u);
  // The corners, the forced size, the input kind and the side inset (7 % of the shot's width with
  // the corners on) as each file is taken; the profile in force.
  std::vector<std::string> corners;
  const std::vector<std::string> files = run_to_the_end([&] {
    o_auto_screenshotter* s = run();
    if (!s || s->state != Value(2) || s->timer != Value(9)) return;
    EXPECT_EQ(setting_get_value("uisc"), Value(1));
    corners.push_back(string(s->size_current["name"]) + ":" + string(ROUNDED_CORNERS) + ":" +
                      string(RESOLUTION_FORCE_WIDTH) + "x" + string(RESOLUTION_FORCE_HEIGHT) + ":" +
                      string(AUTO_SCREENSHOT_INPUT) + ":" + string(IPHONEX_INSET));
  });
  std::vector<std::string> expected;
  for (const char* size :
       {"desktop_3840x2160", "android_3840x2160", "ipad_2752x2064", "iphone_2778x1284"}) {
    for (const char* language : {"en-US", "de-DE", "ja-JP"}) {
      expected.push_back(std::string("AutoScreenshots/") + size + "/" + language + "/ranch.png");
    }
  }
  EXPECT_EQ(files, expected);
  ASSERT_EQ(corners.size(), 12u);
  EXPECT_EQ(corners[0], "desktop:false:3840x2160:keyboard:0");
  EXPECT_EQ(corners[3], "android:false:3840x2160:touch:0");
  EXPECT_EQ(corners[6], "ipad:false:3840x2880:touch:0");
  EXPECT_EQ(corners[9], "iphone:true:4674x2160:touch:327");
  EXPECT_EQ(corners[11], "iphone:true:4674x2160:touch:327");
  // Once per size (android's input differs from the desktop's at the same size), none for a
  // language alone; once more at the end.
  EXPECT_EQ(resolution_calls, 4 + 1);
  // All put back.
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(false));
  EXPECT_TRUE(AUTO_SCREENSHOT_INPUT.is_undefined());
  EXPECT_EQ(RESOLUTION_FORCE_WIDTH, Value(0));
  EXPECT_EQ(RESOLUTION_FORCE_HEIGHT, Value(0));
  EXPECT_EQ(ROUNDED_CORNERS, Value(false));
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  EXPECT_EQ(setting_get_value("uisc"), uisc_before);
}

TEST_F(AutoScreenshotRun, TheProfileSetsLargeUiAndTheDeveloperOptionsToTheirDefaults) {
  std::vector<std::string> dev_only;
  for (const Value& id : array_items(SETTINGS_ORDER)) {
    if (setting_is_dev_only(id)) dev_only.push_back(string(id));
  }
  ASSERT_FALSE(dev_only.empty());
  ASSERT_NO_FATAL_FAILURE(enter_ranch());
  // The player's own values: every developer option away from its default.
  std::vector<Value> before;
  for (const std::string& id : dev_only) {
    const Value d = setting_get_default_value(Value(id));
    setting_set_value(Value(id),
                      d.is_numeric() ? Value(real(d) + 1) : Value(!static_cast<bool>(d)));
    before.push_back(setting_get_value(Value(id), false));
  }
  only_languages({0});
  press_f9();
  o_auto_screenshotter* s = run();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(struct_get(s->settings_overrides, "uisc"), Value(1));
  EXPECT_EQ(struct_names_count(s->settings_overrides), dev_only.size() + 1);
  game_frames(2);
  for (const std::string& id : dev_only) {
    SCOPED_TRACE(id);
    EXPECT_EQ(struct_get(s->settings_overrides, id), setting_get_default_value(Value(id)));
    EXPECT_EQ(setting_get_value(Value(id), false), setting_get_default_value(Value(id)));
  }
  EXPECT_TRUE(static_cast<bool>(s->changed_settings));
  EXPECT_EQ(run_to_the_end().size(), 4u);  // the ranch with English alone
  for (size_t i = 0; i < dev_only.size(); ++i) {
    SCOPED_TRACE(dev_only[i]);
    EXPECT_EQ(setting_get_value(Value(dev_only[i]), false), before[i]);
  }
}

TEST_F(AutoScreenshotRun, WhichScreensTakeEveryLanguage) {
  only_languages({0, 1});
  // The main menu: one image per size, in the first language.
  ASSERT_NE(room(), room_ranch());
  name = "menu";
  press_f9();
  std::vector<std::string> files = run_to_the_end();
  ASSERT_EQ(files.size(), 4u);
  for (const std::string& f : files) EXPECT_NE(f.find("/en-US/menu.png"), std::string::npos) << f;
  EXPECT_EQ(files.back(), "AutoScreenshots/iphone_2778x1284/en-US/menu.png");
}

// A seeded round one battle from the real start-up, headless: the run holds the fight still.
class AutoScreenshotBattle : public AutoScreenshotRun {
 protected:
  void SetUp() override {
    round_one_launch(3);
    DEVELOPER_MODE = true;
    dialog_set_answer_hook([](const DialogRequest&) { return DialogAnswer{true, "battle"}; });
    only_languages({0, 1});
    room_goto(room_battle());
    game_frames(2);
    ASSERT_EQ(room(), room_battle());
  }
  void TearDown() override {
    AutoScreenshotRun::TearDown();
    date_set_clock({});
  }
};

TEST_F(AutoScreenshotBattle, TheIntroAndTheFightTakeEveryLanguageTheLossOneLanguage) {
  ASSERT_EQ(GAMEPLAY_STATE, Value(0));
  press_f9();
  EXPECT_EQ(run_to_the_end().size(), 8u);
  EXPECT_EQ(GAMEPLAY_STATE, Value(0));  // held still
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 60 * 10));
  const Value fought = MATCH_TIMER_SLOMO;
  press_f9();
  EXPECT_EQ(run_to_the_end().size(), 8u);
  EXPECT_EQ(GAMEPLAY_STATE, Value(1));
  EXPECT_LT(real(MATCH_TIMER_SLOMO) - real(fought), 0.05);
  // The developer's loss key: the loss pause and the loss screen have no chooser.
  DEVELOPER_MODE = true;
  input_inject_key_down(96);
  game_frame();
  input_inject_key_up(96);
  ASSERT_GE(GAMEPLAY_STATE, Value(4));
  press_f9();
  const std::vector<std::string> lost = run_to_the_end();
  ASSERT_EQ(lost.size(), 4u);
  for (const std::string& f : lost) EXPECT_NE(f.find("/en-US/battle.png"), std::string::npos) << f;
}

TEST_F(AutoScreenshotRun, AnEmptyNameEndsTheRunBeforeItsFirstStep) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch());
  const Value uisc_before = setting_get_value("uisc");
  LOCTEXT->current_language = 1;
  name = "";
  press_f9();
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_EQ(run(), nullptr);
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(false));
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  EXPECT_EQ(setting_get_value("uisc"), uisc_before);
  // Outside developer mode F9 does nothing.
  name = "anything";
  press_f9(false);
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_EQ(run(), nullptr);
}

// The width and height of a PNG file, from its header.
std::pair<uint32_t, uint32_t> png_size(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto be = [&](int at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
           (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]};
  };
  if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  return {be(16), be(20)};
}

class AutoScreenshotPictures : public ::testing::Test {
 protected:
  void TearDown() override {
    dialog_set_answer_hook({});
    started_screen_close();
  }
  OffscreenPlatform platform_;
};

TEST_F(AutoScreenshotPictures, F9OnTheMainMenuWritesFourPngsOfTheRenderSizes) {
  ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_, 1280, 720, started_screen_without_splash));
  exact_screen_end();
  resolution_set();
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 300));
  game_frames(10);
  // A safe resolution of 1280 x 720 for this run, so that its frames draw a ninth of the pixels:
  // the sizes fit to it as to the game's own.
  RESOLUTION_SAFE_WIDTH = 1280;
  RESOLUTION_SAFE_HEIGHT = 720;
  dialog_set_answer_hook([](const DialogRequest&) { return DialogAnswer{true, "mainmenu"}; });
  DEVELOPER_MODE = true;
  input_inject_key_down(120);
  game_frame();
  input_inject_key_up(120);
  ASSERT_EQ(instance_number(o_auto_screenshotter_object()), 1);
  ASSERT_TRUE(
      game_run_until([] { return instance_number(o_auto_screenshotter_object()) == 0; }, 200));
  RESOLUTION_SAFE_WIDTH = 3840;
  RESOLUTION_SAFE_HEIGHT = 2160;
  const char* home = std::getenv("SKIRMADA_HOME");
  ASSERT_NE(home, nullptr);
  struct Case {
    const char* folder;
    uint32_t width, height;
  };
  for (const Case& c : {Case{"desktop_1280x720", 1280, 720}, Case{"android_1280x720", 1280, 720},
                        Case{"ipad_2752x2064", 1280, 960}, Case{"iphone_2778x1284", 1558, 720}}) {
    SCOPED_TRACE(c.folder);
    const fs::path file = fs::path(home) / "AutoScreenshots" / c.folder / "en-US" / "mainmenu.png";
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(png_size(file), std::make_pair(c.width, c.height));
  }
  EXPECT_EQ(AUTO_SCREENSHOTTING, Value(false));
}

}  // namespace
