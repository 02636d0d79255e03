// The in-run audio settings from the real start-up: the icon button opens the popup with the
// four audio rows in their fixed order; a row's change reaches the audio at once; presses inside
// the popup, or too soon after it opened, leave it open; every way of closing it writes the
// settings file, and a change made in it outlives the game's window closed over it, opened
// from the ranch's run summary; saved as a PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/graphics/resolution.h"
#include "src/ranch/flyers.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_file.h"
#include "src/settings/ui/ingame_settings_ui.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "tests/graphics/exact_screen.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;
using t::click;

namespace {

bool near_rgb(uint32_t a, uint32_t b, int tolerance = 6) {
  for (int shift : {0, 8, 16}) {
    const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(x - y) > tolerance) return false;
  }
  return true;
}

class InGameAudioSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    // A stand-in for the frame the button is attached to: a panel in the middle of the screen.
    tl_parse(struct_create({{"id", "audio_button_host"},
                            {"size", array_of({800, 400})},
                            {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                            {"priority", 60},
                            {"attachments", array_of({button_ingame_audio_settings()})}}));
    game_frames(3);
  }
  void TearDown() override {
    popup_tooltips_clear_all();
    DARK_UI_MODE = false;
    t::started_screen_close();
  }
  static Value button_id() {
    const Value a = tl_get_frame("audio_button_host")["attachments"].at(0);
    return a.is_struct_value() ? a["id"] : a;
  }
  static const TrellaneBox& edge(const Value& id) {
    return *struct_cast<TrellaneBox>(tl_frame(id)->edge);
  }
  static void press_at(double x, double y) {
    input_inject_mouse_move_gui(0, x, y);
    game_frame();
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(3);
  }
  static void open() {
    click(button_id());
    ASSERT_TRUE(tl_exists("audio_settings_ui"));
  }
  OffscreenPlatform platform_;
};

TEST_F(InGameAudioSettings, TheButtonSitsInItsHostsTopRightCornerAndOpensTheFourAudioRows) {
  const TrellaneBox& host = edge("audio_button_host");
  const TrellaneBox& button = edge(button_id());
  EXPECT_NEAR(real(button.right), real(host.right), 1);
  EXPECT_NEAR(real(button.top), real(host.top), 1);
  EXPECT_NEAR(real(button.right) - real(button.left), 120, 1);
  // The icon is gold at rest and cream under the pointer.
  const Value icon = tl_get_frame(button_id())["renderers"].at(1);
  const Value rest = struct_create({{"hover", false}}), hovered = struct_create({{"hover", true}});
  EXPECT_EQ(method_call(icon["color"], Args(&rest, 1)), Value(0x21A0E4));
  EXPECT_EQ(method_call(icon["color"], Args(&hovered, 1)), Value(0xD3E9F8));

  ASSERT_NO_FATAL_FAILURE(open());
  const Value root = tl_get_frame("audio_settings_ui");
  EXPECT_TRUE(popup_tooltip_exists());
  const Value cells = cells_of(root);
  ASSERT_EQ(array_length(cells), 2);
  std::vector<std::string> rows;
  const Value body_cells = cells_of(cells.at(1));
  for (size_t i = 0; i < array_length(body_cells); ++i) {
    rows.push_back(string(body_cells.at(static_cast<int64_t>(i))["id"]));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"st_mastervolume", "m", "s", "combat_sound"}));
  game_frames(30);
  EXPECT_TRUE(t::started_screen_save("skirmada_ingame_audio", "ingame_audio_settings.png"));
}

TEST_F(InGameAudioSettings, ARowsChangeReachesTheAudioAtOnceAndTheLightColoursFollowTheMode) {
  for (bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    ASSERT_NO_FATAL_FAILURE(open());
    game_frames(30);  // past the pop-in
    const TrellaneBox& panel = edge("audio_settings_ui");
    const TrellaneBox& body = edge(cells_of("audio_settings_ui").at(1)["id"]);
    EXPECT_TRUE(near_rgb(t::gui_pixel(real(panel.left) + 25, real(panel.ycenter)),
                         t::backbuffer_rgb(dark ? 0x414141 : 0x2C00C5)))
        << std::hex << t::gui_pixel(real(panel.left) + 25, real(panel.ycenter));
    EXPECT_TRUE(near_rgb(t::gui_pixel(real(body.left) + 12, real(body.ycenter)),
                         t::backbuffer_rgb(dark ? 0x171717 : 0x070079)))
        << std::hex << t::gui_pixel(real(body.left) + 12, real(body.ycenter));
    popup_tooltips_clear_all();
    game_frames(2);
  }
  DARK_UI_MODE = false;
  ASSERT_NO_FATAL_FAILURE(open());
  setting_set_enabled("m", true);
  setting_set_value("m", 0.8);
  const Value before = sonavel_group_get_gain_modifier("sonavel_music");
  // The music row's on/off switch, pressed as a player presses it.
  const Value row = tl_get_frame("m");
  Value toggle;
  std::vector<Value> stack = {row};
  while (!stack.empty() && toggle.is_undefined()) {
    const Value f = stack.back();
    stack.pop_back();
    if (f["name"] == Value("Checkbox")) toggle = f;
    const Value c = cells_of(f);
    for (size_t i = 0; i < array_length(c); ++i) stack.push_back(c.at(static_cast<int64_t>(i)));
  }
  ASSERT_FALSE(toggle.is_undefined());
  game_frames(20);
  click(toggle["id"]);
  EXPECT_TRUE(tl_exists("audio_settings_ui"));  // a press on a row leaves it open
  EXPECT_NE(sonavel_group_get_gain_modifier("sonavel_music"), before);
  EXPECT_EQ(sonavel_group_get_gain_modifier("sonavel_music"), setting_get_value("m"));
}

TEST_F(InGameAudioSettings, PressesInsideOrTooSoonLeaveItOpenAndEveryCloseWritesTheFile) {
  file_delete(settings_filename());
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_FALSE(file_exists(settings_filename()));
  // Outside, but within 0.2 seconds of opening (the click above took 13 frames: reopen fresh).
  popup_tooltips_clear_all();
  game_frames(2);
  EXPECT_FALSE(tl_exists("audio_settings_ui"));
  ASSERT_TRUE(file_exists(settings_filename()));  // cleared with the popups: written
  file_delete(settings_filename());
  ingame_settings_ui_spawn();
  game_frames(2);
  press_at(20, 20);
  EXPECT_TRUE(tl_exists("audio_settings_ui"));
  EXPECT_FALSE(file_exists(settings_filename()));
  game_frames(20);
  // On the panel's own header: still open.
  const TrellaneBox& panel = edge("audio_settings_ui");
  press_at(real(panel.xcenter), real(panel.top) + 20);
  EXPECT_TRUE(tl_exists("audio_settings_ui"));
  EXPECT_FALSE(file_exists(settings_filename()));
  // Outside, later: closed and written, with no value touched.
  press_at(20, 20);
  game_frames(3);
  EXPECT_FALSE(tl_exists("audio_settings_ui"));
  EXPECT_TRUE(file_exists(settings_filename()));
}

// The popup as a player opens it in a run: the ranch's run summary button, then the summary's
// audio button.
class InRunAudioSettings : public t::RanchScreen {};

TEST_F(InRunAudioSettings, ClosingTheWindowWithThePopupOpenKeepsItsChangeForTheNextLaunch) {
  enter_ranch(4, false);
  array_push(FLYERS_POSTED, Value("basic"));  // the summary button comes with the first flyer
  tl_event_emit("resolution_change");
  game_frames(2);
  click("relic_summary_button");
  ASSERT_TRUE(tl_exists("run_summary_ui"));
  game_frames(10);
  const Value children = tl_get_children("run_summary_ui");
  std::string audio;
  for (size_t i = 0; i < array_length(children); ++i) {
    const Value r = children.at(static_cast<int64_t>(i))["renderers"];
    for (size_t j = 0; j < array_length(r); ++j) {
      if (r.at(static_cast<int64_t>(j))["sprite"] == asset_get_index("sp_ui_audio_settings")) {
        audio = string(children.at(static_cast<int64_t>(i))["id"]);
      }
    }
  }
  ASSERT_FALSE(audio.empty());
  click(audio);
  ASSERT_TRUE(tl_exists("audio_settings_ui"));
  game_frames(30);  // past the pop-in
  // The sound effects' slider pressed a third of the way along.
  Value slider;
  std::vector<Value> stack = {tl_get_frame("s")};
  while (!stack.empty() && slider.is_undefined()) {
    const Value f = stack.back();
    stack.pop_back();
    if (f["name"] == Value("Slider")) slider = f;
    const Value c = cells_of(f);
    for (size_t i = 0; i < array_length(c); ++i) stack.push_back(c.at(static_cast<int64_t>(i)));
  }
  ASSERT_FALSE(slider.is_undefined());
  const TrellaneBox& bar = *struct_cast<TrellaneBox>(tl_frame(slider["id"])->edge);
  input_inject_mouse_move_gui(0, real(bar.left) + real(bar.width) / 3, real(bar.ycenter));
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frames(2);
  input_inject_mouse_button_up(0, mb_left);
  game_frames(3);
  ASSERT_TRUE(tl_exists("audio_settings_ui"));
  const double volume = real(setting_get_value("s", false));
  ASSERT_NE(volume, real(setting_get_default_value("s")));

  t::started_screen_window_closed();
  ASSERT_TRUE(game_ended());
  t::started_screen_close();
  setting_set_to_default("s");
  ASSERT_NO_FATAL_FAILURE(t::started_screen_open(platform_));
  EXPECT_DOUBLE_EQ(real(setting_get_value("s", false)), volume);
}

}  // namespace
