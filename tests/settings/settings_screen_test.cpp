// The settings screen in its room from the real start-up, on an offscreen window sized as the
// game sizes it: the list (headers, rows, end buttons), the rows' widgets changing and applying
// settings with the mouse and with the pad's navigation, the progress reset behind its dialog,
// the file written once when the screen is left, and the changes kept by the next launch when
// the window is closed over the screen; saved as a PNG.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/render.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/io/os.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/gamepad/gamepads.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/run/run_save.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_file.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/settings/ui/setting_changer.h"
#include "src/settings/ui/settings_list.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_game_version_display.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/ql_infostream.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/online/client_at_stand_in.h"
#include "tests/screens/frame_search.h"
#include "tests/ui/gui_resize.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/confirmation_dialog.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;
using t::click;

namespace {

class SettingsScreen : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_)); }
  void TearDown() override {
    DEVELOPER_MODE = false;
    GAMEPAD_ACTIVE = false;
    t::started_screen_close();
  }
  // A press of a pad button, held for a frame, and the frames after its release.
  static void press_pad(double slot, double button, int after = 3) {
    input_inject_gamepad_button(slot, button, true);
    game_frame();
    input_inject_gamepad_button(slot, button, false);
    game_frames(after);
  }
  // A pad connected and woken by a shoulder press: its slot. The pointer rests in the middle of
  // the list first, where the pad's cursor then starts.
  static double wake_pad() {
    input_inject_mouse_move_gui(0, GUI_XCENTER, GUI_YCENTER);
    game_frames(2);
    const double slot = input_inject_gamepad_connect("Xbox Wireless Controller");
    game_frames(2);
    press_pad(slot, gp_shoulderl, 2);
    return slot;
  }
  // Presses the progress reset button at the end of the list.
  static void press_reset_progress() {
    const Value housing =
        cells_of("settings_list")
            .at(static_cast<int64_t>(array_length(tl_get_frame("settings_list")["cells"]) - 1));
    const Value button = find_named(housing, "Button");
    ASSERT_FALSE(button.is_undefined());
    bring_into_view(button["id"]);
    click(button["id"]);
  }
  // The screen reached as a player reaches it: the gear of the main menu.
  static void enter_by_gear() {
    const Value gear = t::frame_named_under("mainmenu_ui", "Mainmenu Settings Button");
    ASSERT_FALSE(gear.is_undefined());
    click(gear["id"]);
    ASSERT_TRUE(game_run_until([] { return tl_exists("settings_list"); }, 30));
    game_frames(40);  // past the fade-in
  }
  static void enter() {
    room_goto(room_get_index("rm_settings"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("settings_list"); }, 5));
    game_frames(40);  // past the fade-in
  }
  // The list as kinds: "H text" for a header, "S" for the spacer, "R id" for a row, "K action"
  // for a rebinding row, "B" for a button housing.
  static std::vector<std::string> list() {
    std::vector<std::string> out;
    const Value cells = cells_of("settings_list");
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value c = cells.at(static_cast<int64_t>(i));
      if (c["name"] == Value("Header Container")) {
        out.push_back("H");
      } else if (c["name"] == Value("Housing")) {
        out.push_back("B");
      } else if (c["properties"].is_struct_value() &&
                 !c["properties"]["setting_id"].is_undefined()) {
        out.push_back("R " + string(c["id"]));
      } else if (c["properties"].is_struct_value() &&
                 !c["properties"]["input_action"].is_undefined()) {
        out.push_back("K " + string(c["properties"]["input_action"]));
      } else {
        out.push_back("S");
      }
    }
    return out;
  }
  // The first frame under the frame with the name, depth first.
  static Value find_named(const Value& frame, const std::string& name) {
    const Value cells = cells_of(frame);
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value c = cells.at(static_cast<int64_t>(i));
      if (c["name"] == Value(name)) return c;
      const Value deeper = find_named(c, name);
      if (!deeper.is_undefined()) return deeper;
    }
    return Value();
  }
  // Where the knob of a row's switch is drawn on the screen: 1 right of the switch's middle, -1
  // left of it, 0 when no knob shows.
  static int knob_side(const char* row) {
    const Value sw = find_named(tl_get_frame(row), "Checkbox");
    if (sw.is_undefined()) return 0;
    const TrellaneBox& box = *struct_cast<TrellaneBox>(tl_frame(sw["id"])->edge);
    SDL_Surface* s = render_read_backbuffer();
    if (!s) return 0;
    const double k = s->w / real(GUIWIDTH);
    const int left = std::max(0, static_cast<int>(real(box.left) * k));
    const int right = std::min(s->w - 1, static_cast<int>(real(box.right) * k));
    const int top = std::max(0, static_cast<int>(real(box.top) * k));
    const int bottom = std::min(s->h - 1, static_cast<int>(real(box.bottom) * k));
    const double middle = real(box.xcenter) * k;
    int on_left = 0, on_right = 0;
    for (int y = top; y <= bottom; ++y) {
      const auto* line =
          reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = left; x <= right; ++x) {
        const int r = (line[x] >> 16) & 255, g = (line[x] >> 8) & 255, b = line[x] & 255;
        // The knob's warm white; the tick and the cross are pure white or grey.
        if (r < 225 || g < 215 || b < 195 || r - b < 10) continue;
        (x < middle ? on_left : on_right) += 1;
      }
    }
    SDL_FreeSurface(s);
    if (on_left + on_right < 10) return 0;
    if (on_right > 3 * on_left) return 1;
    if (on_left > 3 * on_right) return -1;
    return 0;
  }
  // Scrolls the list until the row stands inside the window, then clicks the named frame in it.
  static void click_in_row(const char* setting, const std::string& name) {
    const Value target = find_named(tl_get_frame(setting), name);
    ASSERT_FALSE(target.is_undefined()) << setting << " " << name;
    bring_into_view(setting);
    click(target["id"]);
  }
  // The mouse wheel turned over the list, as a player scrolls, until the frame stands inside the
  // window.
  static void bring_into_view(const Value& id) {
    const auto y_of = [&id] { return real(struct_cast<TrellaneBox>(tl_frame(id)->edge)->ycenter); };
    const double x = real(struct_cast<TrellaneBox>(tl_frame("settings_list")->edge)->xcenter);
    for (int i = 0; i < 80; ++i) {
      const double y = y_of();
      if (y > 200 && y < GUIHEIGHT - 200) break;
      input_inject_mouse_move_gui(0, x, GUIHEIGHT / 2);
      input_inject_mouse_wheel(y < 200 ? 1 : -1);
      game_frames(4);
    }
    // The list eases to its offset (and stops at its end); the press waits until it stands.
    double previous = y_of();
    for (int settle = 0; settle < 240; ++settle) {
      game_frame();
      const double now = y_of();
      if (std::fabs(now - previous) < 0.01) break;
      previous = now;
    }
    ASSERT_GT(y_of(), 0) << "the wheel did not bring " << string(id) << " into view";
    ASSERT_LT(y_of(), GUIHEIGHT) << "the wheel did not bring " << string(id) << " into view";
  }
  static std::string file_text() {
    const double f = file_text_open_read(settings_filename());
    std::string text;
    if (f < 0) return text;
    while (!file_text_eof(f)) text += file_text_readln(f);
    file_text_close(f);
    return text;
  }
  OffscreenPlatform platform_;
};

TEST_F(SettingsScreen, ListsEveryShownSettingUnderItsCategoryThenTheResetButton) {
  enter();
  const std::vector<std::string> got = list();
  std::vector<std::string> want = {"H", "S"};
  Value last = "";
  for (size_t i = 0; i < array_length(SETTINGS_ORDER); ++i) {
    const Value id = SETTINGS_ORDER.at(static_cast<int64_t>(i));
    if (!setting_is_available_to_user(id)) continue;
    if (!(setting_get_category(id) == last)) {
      last = setting_get_category(id);
      want.push_back("H");
    }
    want.push_back("R " + string(id));
  }
  // The rebinding rows under their header, every action a player sees, in the table's order.
  want.push_back("H");
  for (size_t i = 0; i < array_length(INPUT_ORDER); ++i) {
    const Value id = INPUT_ORDER.at(static_cast<int64_t>(i));
    if (!input_is_hidden(id) && !static_cast<bool>(input_get(id)["developer"])) {
      want.push_back("K " + string(id));
    }
  }
  want.push_back("B");  // the credits
  want.push_back("B");  // the progress reset ends the list
  EXPECT_EQ(got, want);
  // The rows of the first setting is selected for the keys and the pad.
  EXPECT_TRUE(tl_is_selected(SETTINGS_ORDER.at(0)));
  // A category header's text is looked up from the category.
  const Value cells = cells_of("settings_list");
  const Value first_category = cells.at(2);
  EXPECT_TRUE(first_category["properties"]["category"].is_string());
  EXPECT_TRUE(t::started_screen_save("skirmada_settings_screen", "settings.png"));

  // Developer mode adds the developer header and its seven buttons after the reset button.
  DEVELOPER_MODE = true;
  settings_body_populate();
  game_frames(2);
  const std::vector<std::string> dev = list();
  ASSERT_GE(dev.size(), got.size() + 8);
  EXPECT_EQ(dev[got.size() - 1], "B");
}

// The version column of the screen opens with the copyright notice: the sign, the build's year
// right after it, a space and the company's name.
TEST_F(SettingsScreen, TheVersionColumnOpensWithTheCopyrightNotice) {
  enter();
  ASSERT_TRUE(tl_exists("game_version_display"));
  const Value notice = cells_of("game_version_display").at(0)["renderers"].at(0)["text"];
  EXPECT_EQ(string(notice), "\u00A9" + string(Value(date_get_year(game_build_date()))) + " Qlory");
}

TEST_F(SettingsScreen, WidgetsChangeAndApplySettingsWithTheMouse) {
  enter();
  // A toggle: the studio splash off and applied at once.
  ASSERT_EQ(setting_get_type("splash_screen"), Value(SettingType::TOGGLE));
  const Value before = setting_get_value("splash_screen");
  click_in_row("splash_screen", "Checkbox");
  EXPECT_FALSE(setting_get_value("splash_screen") == before);
  EXPECT_EQ(SPLASH_SCREEN_ENABLED, setting_get_value("splash_screen"));

  // A cycler: the screen mode one step up, the value text following it.
  const double mode = real(setting_get_value("fs"));
  click_in_row("fs", "Cycler Increment");
  EXPECT_EQ(setting_get_value("fs"), Value(mode >= 3 ? 0 : mode + 1));
  EXPECT_EQ(SCREEN_MODE, setting_get_value("fs"));
  click_in_row("fs", "Cycler Decrement");
  EXPECT_EQ(setting_get_value("fs"), Value(mode));

  // A lookup cycler: the language row steps through its list.
  const double position = setting_get_lookup_position("lang");
  click_in_row("lang", "Cycler Increment");
  EXPECT_NE(setting_get_lookup_position("lang"), position);
}

TEST_F(SettingsScreen, ThePadStepsOnlyTheSelectedRow) {
  enter();
  const Value speed = "scroll_speed";
  ASSERT_EQ(setting_get_type(speed), Value(SettingType::SLIDER));
  setting_set_value(speed, 10);
  const double slot = wake_pad();
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  const auto press_right = [slot] { press_pad(slot, gp_padr); };
  // Another row is selected: the slider stays.
  ASSERT_FALSE(tl_is_selected(speed));
  press_right();
  EXPECT_EQ(setting_get_value(speed), Value(10));
  // Its own row selected: one interval per press, applied at once.
  tl_select(speed);
  game_frame();
  press_right();
  const Value stepped = Value(10 + real(setting_get_interval(speed)));
  EXPECT_EQ(setting_get_value(speed), stepped);
  // A cycler row takes the same press as a click of its increment arrow.
  const double mode = real(setting_get_value("fs"));
  tl_select("fs");
  game_frame();
  press_right();
  EXPECT_EQ(setting_get_value("fs"), Value(mode >= 3 ? 0 : mode + 1));
  EXPECT_EQ(setting_get_value(speed), stepped);
  // A toggle row takes the interact button once a press: the setting flips once, not back.
  const Value splash = setting_get_value("splash_screen");
  tl_select("splash_screen");
  game_frame();
  const auto press_interact = [slot] {
    input_inject_gamepad_button(slot, gp_face1, true);
    game_frame();
    input_inject_gamepad_button(slot, gp_face1, false);
    game_frames(3);
  };
  press_interact();
  EXPECT_FALSE(setting_get_value("splash_screen") == splash);
  EXPECT_EQ(SPLASH_SCREEN_ENABLED, setting_get_value("splash_screen"));
  press_interact();
  EXPECT_EQ(setting_get_value("splash_screen"), splash);
}

// The pad's focus rests on a row's switch once the d-pad has brought it there: its confirm flips
// the setting once, the switch showing the new state, on an on/off row and on a volume's mute.
TEST_F(SettingsScreen, ThePadsConfirmOnTheSwitchItsFocusRestsOnFlipsItOnce) {
  enter();
  const double slot = wake_pad();
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  const auto press = [slot](double button) { press_pad(slot, button, 20); };
  // The frame under the pad's cursor, and whether it is the row's switch (or inside it).
  const auto on_switch = [](const char* row) {
    const Cursor* c = struct_cast<Cursor>(cursor_get(0));
    Value f = c ? tl_get_at_position(real(c->x), real(c->y)) : Value();
    bool in_switch = false;
    for (; f.is_struct_value(); f = f["parent"]) {
      if (f["name"] == Value("Checkbox")) in_switch = true;
      if (f["id"] == Value(row)) return in_switch;
    }
    return false;
  };
  const auto switch_of = [](const char* row) {
    return find_named(tl_get_frame(row), "Checkbox")["properties"]["checked"];
  };
  // An on/off row below the volumes, reached with the d-pad alone.
  const char* toggle_row = "adaptive_icons";
  for (int i = 0; i < 40 && !tl_is_selected(toggle_row); ++i) press(gp_padd);
  ASSERT_TRUE(tl_is_selected(toggle_row));
  ASSERT_TRUE(on_switch(toggle_row));
  const Value before = setting_get_value(toggle_row);
  press(gp_face1);
  EXPECT_FALSE(setting_get_value(toggle_row) == before);
  EXPECT_EQ(ADAPTIVE_ICONS, setting_get_value(toggle_row));
  EXPECT_EQ(static_cast<bool>(switch_of(toggle_row)), setting_toggle_is_checked(toggle_row));
  press(gp_face1);
  EXPECT_EQ(setting_get_value(toggle_row), before);
  EXPECT_EQ(static_cast<bool>(switch_of(toggle_row)), setting_toggle_is_checked(toggle_row));

  // The music volume: up to its row, right from the slider to its mute switch.
  for (int i = 0; i < 40 && !tl_is_selected("m"); ++i) press(gp_padu);
  ASSERT_TRUE(tl_is_selected("m"));
  for (int i = 0; i < 3 && !on_switch("m"); ++i) press(gp_padr);
  ASSERT_TRUE(on_switch("m"));
  ASSERT_TRUE(setting_is_enabled("m"));
  press(gp_face1);
  EXPECT_FALSE(setting_is_enabled("m"));
  EXPECT_EQ(sonavel_group_get_gain_modifier("sonavel_music"), Value(0));
  EXPECT_FALSE(static_cast<bool>(switch_of("m")));

  // The mouse still flips a switch with one click.
  click_in_row(toggle_row, "Checkbox");
  EXPECT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));
  EXPECT_FALSE(setting_get_value(toggle_row) == before);
}

// The switches show their state by the knob's side: right while on, left while off, on a
// volume's mute switch and on a plain on/off row, each before and after a click.
TEST_F(SettingsScreen, ASwitchShowsItsKnobRightWhenOnAndLeftWhenOff) {
  ASSERT_NO_FATAL_FAILURE(enter_by_gear());
  const struct {
    const char* row;
    bool (*on)();
  } cases[] = {
      {"m", [] { return setting_is_enabled("m"); }},
      {"adaptive_icons", [] { return setting_toggle_is_checked("adaptive_icons"); }},
  };
  for (const auto& c : cases) {
    const bool was_on = c.on();
    for (const bool on : {was_on, !was_on}) {
      if (on != was_on) click_in_row(c.row, "Checkbox");
      ASSERT_EQ(c.on(), on) << c.row;
      // The pointer off the switch, so that it neither hides nor presses it.
      input_inject_mouse_move_gui(0, 20, GUIHEIGHT - 20);
      game_frames(20);
      EXPECT_EQ(knob_side(c.row), on ? 1 : -1) << c.row << (on ? " on" : " off");
    }
  }
  // The music muted beside the other volumes on; the icons turned on below the dark mode off.
  EXPECT_TRUE(t::started_screen_save("skirmada_settings_screen", "settings_switches.png"));
}

// Left and right on a row's widgets stay in the row: past its first or last widget they neither
// move the focus into another row nor scroll the list, on an on/off row and on a volume's row.
TEST_F(SettingsScreen, ThePadsLeftAndRightStayInTheSelectedRow) {
  ASSERT_NO_FATAL_FAILURE(enter_by_gear());
  const double slot = wake_pad();
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  // The row of the list the frame under the pad's cursor stands in, "" for none.
  const auto row_under_cursor = [] {
    const Cursor* c = struct_cast<Cursor>(cursor_get(0));
    for (Value f = c ? tl_get_at_position(real(c->x), real(c->y)) : Value(); f.is_struct_value();
         f = f["parent"]) {
      if (f["parent"].is_struct_value() && f["parent"]["id"] == Value("settings_list")) {
        return string(f["id"]);
      }
    }
    return std::string();
  };
  const struct {
    const char* row;
    double to_reach;  // the d-pad button that walks there from where the pad wakes
  } cases[] = {{"dark_mode", gp_padd}, {"m", gp_padu}};
  for (const auto& c : cases) {
    for (int i = 0; i < 40 && !tl_is_selected(c.row); ++i) press_pad(slot, c.to_reach, 20);
    ASSERT_TRUE(tl_is_selected(c.row));
    game_frames(40);  // the list's scroll settles
    const double y = real(tl_get_frame(c.row)["y"]);
    for (const double button : {gp_padr, gp_padr, gp_padl, gp_padl, gp_padl}) {
      press_pad(slot, button, 40);
      EXPECT_EQ(row_under_cursor(), c.row) << c.row << " " << button;
      EXPECT_TRUE(tl_is_selected(c.row)) << c.row << " " << button;
      EXPECT_EQ(real(tl_get_frame(c.row)["y"]), y) << c.row << " " << button;
    }
  }
}

TEST_F(SettingsScreen, LeavingSavesTheFileOnceWithTheNewValues) {
  enter();
  file_delete(settings_filename());
  setting_set_value("splash_screen", setting_get_default_value("splash_screen"));
  click_in_row("splash_screen", "Checkbox");
  EXPECT_FALSE(file_exists(settings_filename()));  // nothing saved while the screen stands
  const Value wanted = setting_get_value("splash_screen");
  trigger_back_action();
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 120));
  ASSERT_TRUE(game_run_until([] { return file_exists(settings_filename()); }, 120));
  const Value saved = json_parse(file_text());
  ASSERT_TRUE(saved.is_struct_value());
  const Value user = json_parse(string(saved["user_settings"]));
  const Value global = json_parse(string(saved["global_settings"]));
  const Value record =
      struct_exists(user, "splash_screen") ? user["splash_screen"] : global["splash_screen"];
  ASSERT_TRUE(record.is_struct_value()) << file_text();
  EXPECT_EQ(record["value"], wanted);
}

TEST_F(SettingsScreen, ClosingTheWindowOnTheScreenKeepsItsChangesForTheNextLaunch) {
  // Reached as a player reaches it: the gear of the main menu.
  const Value gear = t::frame_named_under("mainmenu_ui", "Mainmenu Settings Button");
  ASSERT_FALSE(gear.is_undefined());
  click(gear["id"]);
  ASSERT_TRUE(game_run_until([] { return tl_exists("settings_list"); }, 30));
  game_frames(40);  // past the fade-in
  // The volume's slider pressed a fifth of the way along, and the music's switch turned off.
  bring_into_view("st_mastervolume");
  const Value slider = find_named(tl_get_frame("st_mastervolume"), "Slider");
  ASSERT_FALSE(slider.is_undefined());
  const TrellaneBox& bar = *struct_cast<TrellaneBox>(tl_frame(slider["id"])->edge);
  input_inject_mouse_move_gui(0, real(bar.left) + 0.2 * real(bar.width), real(bar.ycenter));
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frames(2);
  input_inject_mouse_button_up(0, mb_left);
  game_frames(3);
  const double volume = real(setting_get_value("st_mastervolume", false));
  ASSERT_NE(volume, real(setting_get_default_value("st_mastervolume")));
  click_in_row("m", "Checkbox");
  ASSERT_FALSE(setting_is_enabled("m"));

  t::started_screen_window_closed();
  ASSERT_TRUE(game_ended());
  t::started_screen_close();
  // The next launch knows the values from the file alone.
  setting_set_to_default("st_mastervolume");
  setting_set_to_default("m");
  ASSERT_NO_FATAL_FAILURE(t::started_screen_open(platform_, 1280, 820));
  EXPECT_DOUBLE_EQ(real(setting_get_value("st_mastervolume", false)), volume);
  EXPECT_FALSE(setting_is_enabled("m"));
}

TEST_F(SettingsScreen, ResetProgressAsksFirstAndThenClearsTheRun) {
  enter();
  WEEK = 7;
  struct_set(ACHIEVEMENT_PROGRESS, "fair_trade", struct_create({{"progress", 1}}));
  struct_set(BEST_RUNS, "r1", struct_create({{"best_round", 30}}));
  press_reset_progress();
  ASSERT_TRUE(skd_confirmation_exists());
  EXPECT_EQ(WEEK, Value(7));  // nothing reset before the player confirms
  EXPECT_TRUE(t::started_screen_save("skirmada_settings_screen", "settings_reset_dialog.png"));
  // The second button of the dialog's row confirms; a guest is reset at once and stays here.
  game_frames(15);  // past the dialog buttons' cooldown
  click(t::dialog_button_id(1));
  game_frames(5);
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(WEEK, Value(1));
  EXPECT_EQ(array_length(struct_get_names(BEST_RUNS)), 0);
  EXPECT_TRUE(struct_exists(ACHIEVEMENT_PROGRESS, "fair_trade"));
  EXPECT_TRUE(tl_exists("settings_list"));
  // The notice comes in the info stream, as the game's notices do, not as the older toast.
  ASSERT_EQ(t::toasts_shown().size(), 1u);
  EXPECT_EQ(t::toasts_shown()[0].text, "All save progress has been reset.");
  EXPECT_FALSE(instance_exists(o_ql_infostream_object()));
}

TEST_F(SettingsScreen, TheScreenFollowsAResizeAlsoOneMadeUnderTheResetQuestion) {
  enter();
  const t::GuiSizeKept gui;
  struct Case {
    bool under_question;
    double width, height;
  } cases[] = {{false, 4200, 2000}, {true, 3600, 2400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.under_question);
    if (c.under_question) {
      press_reset_progress();
      ASSERT_TRUE(skd_confirmation_exists());
    }
    t::gui_resize(c.width, c.height);
    game_frames(2);
    if (c.under_question) {
      game_frames(15);                // past the dialog buttons' cooldown
      click(t::dialog_button_id(0));  // "Nevermind"
      game_frames(5);
      EXPECT_FALSE(skd_confirmation_exists());
    }
    const Value box = tl_get_box("settings_ui");
    EXPECT_DOUBLE_EQ(real(box["width"]), c.width);
    EXPECT_DOUBLE_EQ(real(box["height"]), c.height);
    EXPECT_DOUBLE_EQ(real(box["xcenter"]), c.width / 2);
    EXPECT_DOUBLE_EQ(real(box["ycenter"]), c.height / 2);
  }
}

// A signed-in player's reset goes by the service: refused with a notice while offline, a notice
// and nothing changed when the cloud save cannot be deleted, and once it is deleted the reset
// and a new user transition.
TEST_F(SettingsScreen, ASignedInPlayersResetWaitsForTheCloudSave) {
  enum class Cloud { offline, refuses, deletes };
  const struct {
    Cloud cloud;
    bool dialog;
    const char* notice;
  } cases[] = {
      {Cloud::offline, false, "Cannot clear cloud-synced progress while offline."},
      {Cloud::refuses, true, "Server error: Could not delete cloud save. Please try again later."},
      {Cloud::deletes, true, "All save progress has been reset."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    t::StandInService service;
    const TandryConfig saved = t::client_at_stand_in(service);
    // The client took its addresses at start-up; they go to the stand-in as well.
    const Value urls = TANDRY_BASE_URLS;
    TANDRY_BASE_URLS = array_of({service.origin(), service.origin(), service.origin()});
    if (c.cloud == Cloud::offline) engine::detail::os_set_network_stand_in(false);
    if (c.cloud == Cloud::deletes) service.put_item({"*u77", "", "e1", "{}", "{}"});
    if (!TANDRY_USERS.is_struct_value()) TANDRY_USERS = struct_create();
    struct_set(TANDRY_USERS, "u77", struct_create({{"token", "login7-s3cr3t-x"}}));
    TANDRY_IS_AVAILABLE = true;
    TANDRY_CURRENT_USER = "u77";
    FRESHLY_DELETED_SAVE = false;
    t::toasts_clear();
    enter();
    WEEK = 7;
    press_reset_progress();
    EXPECT_EQ(skd_confirmation_exists(), c.dialog);
    if (c.dialog) {
      game_frames(15);  // past the dialog buttons' cooldown
      click(t::dialog_button_id(1));
      EXPECT_FALSE(skd_confirmation_exists());
      ASSERT_TRUE(game_run_until([] { return !t::toasts_shown().empty(); }, 600));
    }
    ASSERT_EQ(t::toasts_shown().size(), 1u);
    EXPECT_EQ(t::toasts_shown()[0].text, c.notice);
    EXPECT_FALSE(instance_exists(o_ql_infostream_object()));
    const bool reset = c.cloud == Cloud::deletes;
    EXPECT_EQ(WEEK, Value(reset ? 1 : 7));
    EXPECT_EQ(FRESHLY_DELETED_SAVE, Value(reset));
    if (reset) {
      EXPECT_TRUE(service.items().empty());
      ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 5));
    }
    TANDRY_CURRENT_USER = "";
    struct_remove(TANDRY_USERS, "u77");
    engine::detail::os_set_network_stand_in(std::nullopt);
    tandry_config() = saved;
    TANDRY_BASE_URLS = urls;
  }
}

// --- Rebinding rows ---------------------------------------------------------------------------

class RebindingRows : public SettingsScreen {
 protected:
  static inline int rebinds = 0;
  static void enter_and_watch() {
    enter();
    rebinds = 0;
    tl_callback_register("settings_list", "input_rebind", "test_rebind_watch",
                         function_value([](const Value&, Args) {
                           ++rebinds;
                           return Value();
                         }),
                         undefined, true);  // heard while a capture takes the screen over
  }
  static std::string cell_of(const char* action, int index) {
    return string(cells_of(Value(std::string("input_rebind_housing_") + action)).at(index)["id"]);
  }
  static std::string capture_of(const std::string& cell) { return cell + "_rebind_takeover"; }
  static void tap_key(double vk) {
    input_inject_key_down(vk);
    game_frame();
    input_inject_key_up(vk);
    game_frames(3);
  }
  // Scrolls the row into view and clicks its keyboard (2) or gamepad (1) cell.
  static void open(const char* action, int index) {
    bring_into_view(Value(std::string("input_rebind_housing_") + action));
    click(Value(cell_of(action, index)));
  }
};

TEST_F(RebindingRows, AKeyBindsAtOnceTradingWithItsHolderAndRefusedKeysStayGrey) {
  enter_and_watch();
  const Value slow = input_get("speed_slow")["keyboard"],
              normal = input_get("speed_normal")["keyboard"];
  ASSERT_FALSE(slow == normal);
  // Name, glyph and key: three cells on a desktop.
  ASSERT_EQ(array_length(cells_of("input_rebind_housing_speed_slow")), 3u);
  open("speed_slow", 2);
  const std::string key_cell = cell_of("speed_slow", 2);
  ASSERT_TRUE(tl_exists(Value(capture_of(key_cell))));
  EXPECT_TRUE(t::started_screen_save("skirmada_settings_screen", "settings_rebind_capture.png"));
  // The left Windows key is passed over; the capture stays.
  tap_key(91);
  EXPECT_TRUE(tl_exists(Value(capture_of(key_cell))));
  EXPECT_EQ(rebinds, 0);
  // The key of Normal Speed: the two actions trade, the toast and the sound follow.
  tap_key(real(normal));
  EXPECT_FALSE(tl_exists(Value(capture_of(key_cell))));
  EXPECT_EQ(input_get("speed_slow")["keyboard"], normal);
  EXPECT_EQ(input_get("speed_normal")["keyboard"], slow);
  EXPECT_EQ(rebinds, 1);
  EXPECT_TRUE(audio_is_playing(asset_get_index("snd_rebind_success")));
  bool toast = false;
  for (const auto& shown : t::toasts_shown()) toast = toast || shown.text == "Key rebound!";
  EXPECT_TRUE(toast);

  // Back's Escape cannot be rebound: its key cell takes no press and opens nothing.
  ASSERT_FALSE(input_is_keyboard_rebindable("back"));
  open("back", 2);
  EXPECT_FALSE(tl_exists(Value(capture_of(cell_of("back", 2)))));
  EXPECT_EQ(tl_get_frame(Value(cell_of("back", 2)))["interactive"], Value(false));
}

TEST_F(RebindingRows, EscapeAndAPressOutsideCancelWithoutLeavingTheScreen) {
  enter_and_watch();
  const Value before = input_get("gameplay_pause")["keyboard"];
  const std::string key_cell = cell_of("gameplay_pause", 2);
  open("gameplay_pause", 2);
  ASSERT_TRUE(tl_exists(Value(capture_of(key_cell))));
  tap_key(vk_escape);
  EXPECT_FALSE(tl_exists(Value(capture_of(key_cell))));
  EXPECT_TRUE(tl_exists("settings_list"));  // the back action did not leave the screen
  EXPECT_EQ(input_get("gameplay_pause")["keyboard"], before);

  game_frames(20);
  open("gameplay_pause", 2);
  ASSERT_TRUE(tl_exists(Value(capture_of(key_cell))));
  // A press on the capture itself, at its middle or near its corner, keeps it open all along;
  // one elsewhere closes it.
  {
    const Value capture = Value(capture_of(key_cell));
    const TrellaneBox& box = *struct_cast<TrellaneBox>(tl_frame(capture)->edge);
    const double points[][2] = {{real(box.xcenter), real(box.ycenter)},
                                {real(box.left) + 3, real(box.top) + 3}};
    for (const auto& p : points) {
      input_inject_mouse_move_gui(0, p[0], p[1]);
      game_frames(2);
      bool kept = true;
      input_inject_mouse_button_down(0, mb_left);
      game_frame();
      kept = kept && tl_exists(capture);
      input_inject_mouse_button_up(0, mb_left);
      for (int i = 0; i < 12; ++i) {
        game_frame();
        kept = kept && tl_exists(capture);
      }
      EXPECT_TRUE(kept) << p[0] << ", " << p[1];
    }
  }
  input_inject_mouse_move_gui(0, 40, GUIHEIGHT - 40);
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(3);
  EXPECT_FALSE(tl_exists(Value(capture_of(key_cell))));
  EXPECT_EQ(input_get("gameplay_pause")["keyboard"], before);
  EXPECT_EQ(rebinds, 0);
  EXPECT_TRUE(tl_exists("settings_list"));
}

TEST_F(RebindingRows, APadButtonIsTakenOnItsPressAndBoundOnItsRelease) {
  enter_and_watch();
  const double slot = wake_pad();
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  const Value before = input_get("gameplay_pause")["gamepad"];
  ASSERT_TRUE(input_is_gamepad_rebindable("gameplay_pause"));
  // A pointer press on the glyph opens its capture whatever device is in use.
  const std::string pad_cell = cell_of("gameplay_pause", 1);
  open("gameplay_pause", 1);
  ASSERT_TRUE(tl_exists(Value(capture_of(pad_cell))));
  game_frames(3);
  // A shoulder held changes nothing; its release binds it.
  input_inject_gamepad_button(slot, gp_shoulderr, true);
  game_frames(5);
  EXPECT_TRUE(tl_exists(Value(capture_of(pad_cell))));
  EXPECT_EQ(input_get("gameplay_pause")["gamepad"], before);
  input_inject_gamepad_button(slot, gp_shoulderr, false);
  game_frames(3);
  EXPECT_FALSE(tl_exists(Value(capture_of(pad_cell))));
  EXPECT_EQ(input_get("gameplay_pause")["gamepad"], Value(gp_shoulderr));
  EXPECT_EQ(rebinds, 1);
  EXPECT_TRUE(t::started_screen_save("skirmada_settings_screen", "settings_rebind_pad.png"));
}

TEST_F(SettingsScreen, ThePadStepsDownToASliderRowAndItsRightPressStepsIt) {
  enter();
  const Value speed = "scroll_speed";
  setting_set_value(speed, 10);
  const double slot = wake_pad();
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  const auto press = [slot](double button) { press_pad(slot, button); };
  // Only the d-pad: down until the slider's row is the selected one, then right steps it once.
  for (int i = 0; i < 80 && !tl_is_selected(speed); ++i) press(gp_padd);
  ASSERT_TRUE(tl_is_selected(speed));
  game_frames(40);  // the list's scroll settles
  EXPECT_EQ(setting_get_value(speed), Value(10));
  press(gp_padr);
  EXPECT_EQ(setting_get_value(speed), Value(10 + real(setting_get_interval(speed))));
  EXPECT_TRUE(tl_is_selected(speed));
}

// The d-pad walks the whole list one row at a time, down to its last rebinding row and back up to
// its first row: from a volume's slider down to the language row below it, and up through the
// rebinding rows without leaving the list for the back button.
TEST_F(SettingsScreen, ThePadWalksTheListRowByRowDownAndBackUp) {
  ASSERT_NO_FATAL_FAILURE(enter_by_gear());
  // The rows in the list's order that the pad can work (not Back's, whose key and button stay
  // fixed): a setting's by its id, a rebinding row by its housing.
  const std::function<bool(const Value&)> workable = [&workable](const Value& frame) {
    const Value cells = cells_of(frame);
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value c = cells.at(static_cast<int64_t>(i));
      if (static_cast<bool>(c["interactive"]) || workable(c)) return true;
    }
    return false;
  };
  std::vector<std::string> rows;
  for (const std::string& kind : list()) {
    std::string id;
    if (kind.rfind("R ", 0) == 0) id = kind.substr(2);
    if (kind.rfind("K ", 0) == 0) id = "input_rebind_housing_" + kind.substr(2);
    if (!id.empty() && workable(tl_get_frame(Value(id)))) rows.push_back(id);
  }
  ASSERT_GT(rows.size(), 10u);
  const double slot = wake_pad();
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  const auto selected = [&rows] {
    for (const std::string& r : rows) {
      if (tl_is_selected(Value(r))) return r;
    }
    return std::string();
  };
  // Presses the button until the row is selected: the rows selected on the way, in order.
  const auto walk = [&](double button, const std::string& to) {
    std::vector<std::string> seen = {selected()};
    for (size_t i = 0; i < 2 * rows.size() && seen.back() != to; ++i) {
      press_pad(slot, button, 20);
      if (selected() != seen.back()) seen.push_back(selected());
    }
    return seen;
  };
  walk(gp_padu, rows.front());  // from wherever the pad woke
  ASSERT_EQ(selected(), rows.front());
  EXPECT_EQ(walk(gp_padd, rows.back()), rows);
  EXPECT_EQ(walk(gp_padu, rows.front()), std::vector<std::string>(rows.rbegin(), rows.rend()));
}

TEST_F(RebindingRows, ThePadsConfirmOnASelectedRowOpensItsGlyphsCapture) {
  enter_and_watch();
  const double slot = wake_pad();
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  const auto press = [slot](double button) { press_pad(slot, button); };
  const Value row = "input_rebind_housing_gameplay_pause";
  const std::string pad_cell = cell_of("gameplay_pause", 1);
  // Another row selected: the confirm opens nothing here.
  tl_select("input_rebind_housing_speed_slow");
  game_frame();
  press(gp_face1);
  game_frames(30);
  EXPECT_FALSE(tl_exists(Value(capture_of(pad_cell))));
  // The frame under the player's cursor.
  const auto under_cursor = [] {
    const Cursor* c = struct_cast<Cursor>(cursor_get(0));
    const Value f = c ? tl_get_at_position(real(c->x), real(c->y)) : Value();
    return f.is_struct_value() ? f : Value();
  };
  const auto in_row = [&] {
    const Value f = under_cursor();
    return f.is_struct_value() && f["parent"].is_struct_value() && f["parent"]["id"] == row;
  };
  // The list scrolls as the focus steps down past its bottom edge, up to the row.
  const double start = real(tl_get_frame(row)["y"]);
  for (int i = 0; i < 150 && !in_row(); ++i) press(gp_padd);
  ASSERT_TRUE(in_row());
  EXPECT_LT(real(tl_get_frame(row)["y"]), start);
  for (int i = 0; i < 3 && engine::string(under_cursor()["id"]) != pad_cell; ++i) press(gp_padl);
  ASSERT_EQ(engine::string(under_cursor()["id"]), pad_cell);
  // The focus carried the selection to the row: the confirm opens the glyph's capture once, and
  // the next button binds.
  EXPECT_TRUE(tl_is_selected(row));
  EXPECT_FALSE(tl_is_selected("input_rebind_housing_speed_slow"));
  press(gp_face1);
  game_frames(30);
  ASSERT_TRUE(tl_exists(Value(capture_of(pad_cell))));
  press(gp_shoulderr);
  EXPECT_FALSE(tl_exists(Value(capture_of(pad_cell))));
  EXPECT_EQ(input_get("gameplay_pause")["gamepad"], Value(gp_shoulderr));
  EXPECT_EQ(rebinds, 1);
}

}  // namespace
