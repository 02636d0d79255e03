// The setting rows and their widgets on the settings screen from the real start-up: which parts
// a row of each kind shows, the numbers the toggle, slider and cycler store at the edges of their
// ranges, the text colours under the pad, the developer buttons and the achievement actions, and
// the developer server check.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/io/dialog.h"
#include "engine/io/environment.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/resolution.h"
#include "src/input/gamepad/gamepads.h"
#include "src/online/tandry_file_directory.h"
#include "src/platform/platform_checks.h"
#include "src/platform/store_achievements.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/settings/ui/setting_changer.h"
#include "src/settings/ui/settings_list.h"
#include "src/settings/ui/settings_ui.h"
#include "src/startup/game_globals.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/platform/play_games_device.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;

namespace {

constexpr double kCream = 0xD3E9F8;

// The names of a definition's cells that are there (an undefined cell takes no place).
std::vector<std::string> cell_names(const Value& def) {
  std::vector<std::string> out;
  const Value cells = def["cells"];
  for (size_t i = 0; cells.is_array() && i < array_length(cells); ++i) {
    const Value c = cells.at(static_cast<int64_t>(i));
    if (c.is_struct_value()) out.push_back(string(c["name"]));
  }
  return out;
}

// The first live frame under the frame with the name, depth first.
Value find_named(const Value& frame, const std::string& name) {
  const Value cells = cells_of(frame);
  for (size_t i = 0; i < array_length(cells); ++i) {
    const Value c = cells.at(static_cast<int64_t>(i));
    if (c["name"] == Value(name)) return c;
    const Value deeper = find_named(c, name);
    if (!deeper.is_undefined()) return deeper;
  }
  return Value();
}

Value call(const Value& fn, std::initializer_list<Value> args = {}) {
  const std::vector<Value> a(args);
  return method_call(fn, Args(a.data(), a.size()));
}

class SettingRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    room_goto(room_get_index("rm_settings"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("settings_list"); }, 5));
    game_frames(40);  // past the fade-in
  }
  void TearDown() override {
    dialog_set_answer_hook({});
    platform_set_os_type(Value());
    PLATFORM_TEST_MODE = 0;
    DEVELOPER_MODE = false;
    GAMEPAD_ACTIVE = false;
    DARK_UI_MODE = false;
    t::started_screen_close();
  }
  static void press_pad(double slot, double button) {
    input_inject_gamepad_button(slot, button, true);
    game_frame();
    input_inject_gamepad_button(slot, button, false);
    game_frames(3);
  }
  static double wake_pad() {
    // The pointer rests in the middle of the list, where the pad's cursor then starts.
    input_inject_mouse_move_gui(0, GUI_XCENTER, GUI_YCENTER);
    game_frames(2);
    const double slot = input_inject_gamepad_connect("Xbox Wireless Controller");
    game_frames(2);
    press_pad(slot, gp_shoulderl);
    return slot;
  }
  OffscreenPlatform platform_;
};

TEST_F(SettingRows, EachKindOfSettingShowsItsOwnPartsInOrder) {
  // A preset-colour setting, which the shipped table has none of.
  setting_create_preset_colors("test_swatch", "Swatch", true, "cat_ui", "", 0x0000FF, undefined,
                               false, array_of({0x0000FF, 0x00FF00, 0xFF0000}));
  struct Case {
    const char* id;
    std::vector<std::string> top;
    bool described;
  };
  const Case cases[] = {
      {"lang",
       {"Language Icon Frame", "Setting Name Frame", "Setting Text Frame",
        "Increment Lookup Cycler"},
       false},
      {"scroll_speed", {"Setting Name Frame", "Slider"}, true},
      {"m", {"Setting Name Frame", "Toggle+Slider Combo"}, false},
      {"combat_sound", {"Setting Name Frame", "Toggle+Slider Combo"}, true},
      {"splash_screen", {"Setting Name Frame", "Setting Text Frame", "Checkbox"}, false},
      {"fs", {"Setting Name Frame", "Setting Text Frame", "Increment Cycler"}, false},
      {"test_swatch",
       {"Setting Name Frame", "Preset Color Frame", "Increment Lookup Cycler"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Value row = skd_settings_changer(c.id);
    EXPECT_EQ(row["id"], Value(c.id));
    EXPECT_EQ(row["size"].at(0), Value(1));
    EXPECT_EQ(row["size"].at(1), Value(-1));
    EXPECT_EQ(row["properties"]["setting_id"], Value(c.id));
    const std::vector<std::string> halves = cell_names(row);
    ASSERT_EQ(halves.size(), c.described ? 2u : 1u);
    EXPECT_EQ(halves[0], "Setting Top Half");
    if (c.described) {
      EXPECT_EQ(halves[1], "Setting Description Body");
    }
    const Value top = row["cells"].at(0);
    EXPECT_EQ(cell_names(top), c.top);
    // The gamepad input display is switched off: the top half has no attachment.
    const Value attachments = top["attachments"];
    ASSERT_TRUE(attachments.is_array());
    for (size_t i = 0; i < array_length(attachments); ++i) {
      EXPECT_TRUE(attachments.at(static_cast<int64_t>(i)).is_undefined());
    }
  }
  // The volume's pair: the slider first, then the toggle of its enabled flag.
  const Value combo = skd_settings_changer("m")["cells"].at(0)["cells"].at(3);
  EXPECT_EQ(cell_names(combo), (std::vector<std::string>{"Slider", "Checkbox"}));
  EXPECT_EQ(combo["cells"].at(0)["size"].at(0), Value(0));
  EXPECT_EQ(skd_settings_changer("scroll_speed")["cells"].at(0)["cells"].at(3)["size"].at(0),
            Value(0.4));
  // A given width is the row's width.
  EXPECT_EQ(skd_settings_changer("fs", 0.5)["size"].at(0), Value(0.5));
}

TEST_F(SettingRows, TheToggleSwitchesFromTheStoredValueWhateverStateItIsHanded) {
  // A value between the bounds counts as checked; one press stores the lower bound.
  setting_set_value("splash_screen", 0.5);
  Value toggle = setting_changer_toggler(struct_create({{"setting_id", "splash_screen"}}));
  EXPECT_EQ(toggle["format"]["checked"], Value(true));
  call(toggle["format"]["on_change"], {Value(true)});
  EXPECT_EQ(setting_get_value("splash_screen"), Value(0));
  EXPECT_EQ(SPLASH_SCREEN_ENABLED, Value(0));  // applied at once
  // Mirrored while off: the scale follows the stored setting.
  EXPECT_EQ(call(toggle["format"]["scale"]).at(0), Value(-1));
  call(toggle["format"]["on_change"], {Value(false)});
  EXPECT_EQ(setting_get_value("splash_screen"), Value(1));
  EXPECT_EQ(call(toggle["format"]["scale"]).at(0), Value(1));

  // In the volume's pair it switches the enabled flag and leaves the level alone.
  setting_set_value("m", 0.8);
  setting_set_enabled("m", true);
  toggle = setting_changer_toggler(struct_create({{"setting_id", "m"}}), true);
  call(toggle["format"]["on_change"], {Value(false)});
  EXPECT_FALSE(setting_is_enabled("m"));
  EXPECT_EQ(setting_get_value("m", false), Value(0.8));
  EXPECT_EQ(setting_get_value("m"), Value(0));
  EXPECT_EQ(call(toggle["format"]["scale"]).at(0), Value(-1));
}

TEST_F(SettingRows, ThePadsSliderStepStartsFromTheStoredLevelAndStopsAtTheEnd) {
  const double slot = wake_pad();
  ASSERT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  tl_select("m");
  game_frame();
  // A muted volume steps its stored level and stays muted.
  setting_set_value("m", 0.8);
  setting_set_enabled("m", false);
  press_pad(slot, gp_padr);
  EXPECT_NEAR(real(setting_get_value("m", false)), 0.81, 1e-9);
  EXPECT_FALSE(setting_is_enabled("m"));
  // Near the top the step is limited to the maximum, and a further step stores it again.
  setting_set_enabled("m", true);
  setting_set_value("m", 0.995);
  press_pad(slot, gp_padr);
  EXPECT_EQ(setting_get_value("m"), Value(1));
  press_pad(slot, gp_padr);
  EXPECT_EQ(setting_get_value("m"), Value(1));
  // Left from a dragged, off-grid level.
  setting_set_value("m", 0.4372);
  game_frame();
  press_pad(slot, gp_padl);
  EXPECT_NEAR(real(setting_get_value("m")), 0.4272, 1e-9);
}

TEST_F(SettingRows, TheCyclerWrapsToTheOppositeEndAndKeepsOffGridValuesOffIt) {
  setting_create("test_quarter", "Quarters", true, "cat_ui", "", SettingType::INCREMENT, 0, 1, 0,
                 undefined, 0.25);
  setting_create_preset_colors("test_swatch", "Swatch", true, "cat_ui", "", 0x0000FF, undefined,
                               false, array_of({0x0000FF, 0x00FF00, 0xFF0000}));
  tl_add_cells("settings_list", array_of({skd_settings_changer("test_quarter"),
                                          skd_settings_changer("test_swatch")}));
  game_frames(2);
  const auto step = [](const char* id, double start, double direction) {
    const Value cycler =
        find_named(tl_get_frame(id), std::string(id) == "test_quarter" ? "Increment Cycler"
                                                                       : "Increment Lookup Cycler");
    EXPECT_FALSE(cycler.is_undefined()) << id;
    if (std::string(id) == "test_quarter") {
      setting_set_value(id, start);
    } else {
      setting_set_lookup_position(id, start);
    }
    game_frames(2);  // the shown value follows the stored one
    call(cycler["properties"]["click_cycler"], {cycler, Value(direction)});
    game_frames(3);
  };
  struct Case {
    double start, direction, stored;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{0, -1, 1}, Case{0.3, 1, 0.55}, Case{0.5, -1, 0.25}}) {
    step("test_quarter", c.start, c.direction);
    EXPECT_NEAR(real(setting_get_value("test_quarter")), c.stored, 1e-9)
        << c.start << " by " << c.direction;
  }
  // Lookup: past the last colour to the first, before the first to the last.
  step("test_swatch", 2, 1);
  EXPECT_EQ(setting_get_value("test_swatch"), Value(0x0000FF));
  step("test_swatch", 0, -1);
  EXPECT_EQ(setting_get_value("test_swatch"), Value(0xFF0000));
  // The swatch: 200 wide, a black rim of 2 and inside it the colour now chosen.
  const Value swatch = skd_settings_changer("test_swatch")["cells"].at(0)["cells"].at(2);
  EXPECT_EQ(swatch["size"].at(0), Value(200));
  EXPECT_EQ(swatch["padding"], Value(2));
  const Value rim = swatch["renderers"].at(0);
  EXPECT_EQ(rim["box"], Value("edge"));
  EXPECT_EQ(rim["color"], Value(0));
  const Value frame =
      tl_get_frame(find_named(tl_get_frame("test_swatch"), "Preset Color Frame")["id"]);
  EXPECT_EQ(call(swatch["renderers"].at(1)["color"], {frame}), Value(0xFF0000));
}

TEST_F(SettingRows, UnderThePadOnlyTheSelectedRowKeepsItsFullColours) {
  EXPECT_EQ(wj_settings_changer_text_color(), kCream);
  EXPECT_EQ(wj_settings_changer_text_color(false), kCream);
  // Only the selected row's widgets take the pad.
  tl_select("fs");
  game_frame();
  GAMEPAD_ACTIVE = true;
  EXPECT_EQ(wj_settings_changer_text_color(), kCream);  // no argument counts as selected
  EXPECT_EQ(wj_settings_changer_text_color(true), kCream);
  EXPECT_EQ(wj_settings_changer_text_color(false), gray(200));
  EXPECT_TRUE(settingui_changer_is_gamepad_interactable("fs"));
  EXPECT_FALSE(settingui_changer_is_gamepad_interactable("lang"));
  GAMEPAD_ACTIVE = false;
  EXPECT_FALSE(settingui_changer_is_gamepad_interactable("fs"));
  EXPECT_EQ(setting_changer_input_frame_color(), 16777215);
  EXPECT_EQ(setting_changer_slider_color(), 13887992);
}

TEST_F(SettingRows, DeveloperButtonsExistOnlyInDeveloperModeAndActAtOnce) {
  using Factory = Value (*)();
  const std::pair<Factory, const char*> developer[] = {
      {&button_settings_reset_collectibles, "Reset Collectibles"},
      {&button_settings_unlock_collectibles, "Discover Collectibles"},
      {&button_settings_master_collectibles, "Master Collectibles"},
      {&button_settings_windows_force_crash, "Force Silent Crash"},
      {&button_settings_windows_force_audio_crash, "Force Silent Crash for Audio"},
      {&button_settings_achievement_ui, "Achievements UI"},
      {&button_settings_achievement_reset, "Reset All Achievements"},
  };
  for (const auto& [factory, label] : developer) EXPECT_TRUE(factory().is_undefined()) << label;
  EXPECT_TRUE(button_settings_reset_progress().is_struct_value());
  const Value plain = button_in_settings("Label", undefined, undefined);
  ASSERT_TRUE(plain["format"]["variables"].is_struct_value());
  EXPECT_EQ(struct_names_count(plain["format"]["variables"]), 0);
  EXPECT_EQ(plain["renderers"].at(1)["color"], Value(0x070079));
  DARK_UI_MODE = true;
  EXPECT_EQ(button_in_settings("Label", undefined, undefined)["renderers"].at(1)["color"],
            Value(0x171717));
  DARK_UI_MODE = false;

  DEVELOPER_MODE = true;
  for (const auto& [factory, label] : developer) {
    const Value b = factory();
    ASSERT_TRUE(b.is_struct_value()) << label;
    EXPECT_EQ(b["renderers"].at(1)["text"], Value(label));
    EXPECT_EQ(b["format"]["sound"], Value("sfx_ui_click"));
  }
  // The achievement reset reports itself; on Google Play it is refused and says only that.
  std::vector<std::string> messages;
  dialog_set_answer_hook([&messages](const DialogRequest& r) -> std::optional<DialogAnswer> {
    messages.push_back(r.message);
    return DialogAnswer{true, ""};
  });
  const Value reset = button_settings_achievement_reset()["format"]["action"];
  call(reset);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Reset initiated. Check the achievement UI to confirm."}));
  messages.clear();
  platform_set_os_type(os_android);
  call(reset);
  EXPECT_EQ(
      messages,
      (std::vector<std::string>{"Cannot reset achievements for Google Play. This is intended."}));
}

// The developer's two achievement buttons take each platform's own calls, as the main menu's
// achievements button does; the reset reports itself except where it is refused.
TEST_F(SettingRows, TheAchievementButtonsTakeThePlatformsOwnCalls) {
  const std::vector<std::string> reset_sent[] = {
      {"reset all"}, {"reset all"}, {"reset"}, {}, {}, {}, {}};
  const char* reported = "Reset initiated. Check the achievement UI to confirm.";
  const char* refused = "Cannot reset achievements for Google Play. This is intended.";
  DEVELOPER_MODE = true;
  const Value view = button_settings_achievement_ui()["format"]["action"];
  const Value reset = button_settings_achievement_reset()["format"]["action"];
  std::vector<std::string> messages;
  dialog_set_answer_hook([&messages](const DialogRequest& r) -> std::optional<DialogAnswer> {
    messages.push_back(r.message);
    return DialogAnswer{true, ""};
  });
  const auto& cases = t::achievements_view_cases();
  for (size_t i = 0; i < cases.size(); ++i) {
    const t::AchievementsViewCase& c = cases[i];
    SCOPED_TRACE(c.mode);
    PLATFORM_TEST_MODE = c.mode;
    t::play_games_device(c.play_games_signed_in);
    store_achievements_stand_in(StoreAchievementsStandIn{});
    call(view);
    EXPECT_EQ(store_achievements_stand_in_get()->sent, c.sent);
    EXPECT_EQ(google_play_layer_stand_in_get()->calls, c.google_calls);
    // The reset: Steam's and Game Center's own; refused on Google Play; elsewhere only reported.
    store_achievements_stand_in(StoreAchievementsStandIn{});
    messages.clear();
    call(reset);
    EXPECT_EQ(store_achievements_stand_in_get()->sent, reset_sent[i]);
    EXPECT_EQ(messages, std::vector<std::string>{c.mode == 4 ? refused : reported});
  }
  t::play_games_device_close();
  store_achievements_stand_in(std::nullopt);
  PLATFORM_TEST_MODE = 0;
}

TEST_F(SettingRows, TheServerCheckRunsOnlyInDeveloperModeAndOnlyOnAChange) {
  const Value start = tl_get_frame("settings_ui")["properties"]["dev_server_start"];
  const Value other = Value(real(start) == 0 ? 1 : 0);
  const Value server = TANDRY_SERVER;
  // Outside developer mode a changed server is not acted on.
  setting_set_value("server", other);
  game_frames(3);
  EXPECT_TRUE(tl_exists("settings_ui"));
  EXPECT_EQ(TANDRY_SERVER, server);
  // Changed and changed back between two steps: nothing either.
  DEVELOPER_MODE = true;
  setting_set_value("server", start);
  game_frames(3);
  EXPECT_TRUE(tl_exists("settings_ui"));
  EXPECT_EQ(TANDRY_SERVER, server);
  // A change the step sees switches the server and leaves the room.
  setting_set_value("server", other);
  game_frames(3);
  EXPECT_EQ(TANDRY_SERVER, other);
  EXPECT_TRUE(game_run_until([] { return !tl_exists("settings_ui"); }, 60));
  setting_set_value("server", start);
}

}  // namespace
