// The main menu's room object and its large buttons: version comparison, the remote
// configuration's verdict, the room's entry (speed, an ended run, the Steam notice and the
// timeline, the remote configuration while telemetry is on), the departure cover and the
// new-run button's choice with its question. The started cases run the real start-up headless
// on a small offscreen window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/resolution.h"
#include "src/meta/best_runs.h"
#include "src/online/remote_config.h"
#include "src/online/tandry_client.h"
#include "src/platform/steam_layer.h"
#include "src/run/game_modes.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/save_files.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_buttons.h"
#include "src/screens/mainmenu_liminal_frame.h"
#include "src/settings/settings_file.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/version.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/tooltips.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The menu's comparison of the build with the service's minimum: a minimum of three parts against
// the build's four reads its missing part as 0.
TEST(GameVersion, PartsAndComparisonReadMissingPartsAsZero) {
  const auto numbers = [](const char* version) {
    std::vector<double> out;
    const Value parts = game_version_to_array(version);
    for (size_t i = 0; i < array_length(parts); ++i) out.push_back(real(parts.at(int64_t(i))));
    return out;
  };
  EXPECT_EQ(numbers("1.0.5-rc.3"), (std::vector<double>{1, 0, 5, 3}));
  EXPECT_EQ(numbers("1.1.0"), (std::vector<double>{1, 1, 0}));
  struct Case {
    const char* a;
    const char* b;
    double expected;
  };
  const Case cases[] = {
      {"1.0.5-rc.3", "1.0.5-rc.3", 0}, {"1.0.5-rc.3", "1.0.5-rc.4", 0},
      {"1.0.5-rc.3", "1.0.4-rc.9", 1}, {"1.0.5-rc.3", "1.1.0-rc.0", -1},
      {"2.0.0-rc.0", "1.9.9-rc.9", 1}, {"1.0.5-rc.3", "0.0.0-rc.0", 1},
      {"1.0.5-rc.3", "1.0.5", 0},      {"1.0.5-rc.0", "1.0.5", 0},
      {"1.0.5", "1.0.6-rc.0", -1},     {"1.0.10-rc.0", "1.0.9-rc.0", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game_version_compare_strings_filled(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(MainMenuRemoteConfig, TheVersionGateAndTheTelemetryRoll) {
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  echo_enable();
  const Value saved_build = BUILD_VERSION;
  BUILD_VERSION = "1.0.5-rc.3";
  struct Case {
    Value min_version;  // undefined: the key is missing
    Value public_rate;
    Value signed_in_rate;
    bool stored;  // false: the last reply failed, nothing is stored
    bool allowed;
    bool enabled;
  };
  const Case cases[] = {
      {"1.0.5-rc.3", 1, 0, true, true, true},    // equal: still enabled
      {"1.1.0-rc.0", 1, 1, true, false, false},  // the build is lower: switched off
      {"1.0.5-rc.9", 1, 0, true, true, true},    // a later candidate of this version: equal
      {"1.0.6", 1, 1, true, false, false},       // three parts against four, still lower
      {"1.0.4", 1, 0, true, true, true},         // three parts, higher build
      {"1.0.5-rc.2", 0, 1, true, false, true},   // the public rate counts for a guest
      {undefined, 1, 0, true, true, true},       // default minimum
      {12, 1, 0, true, true, true},              // not text: the default minimum
      {"9.9.9-rc.9", 1, 1, false, false, true},  // a failed reply: the defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min_version.is_string() ? c.min_version.str() : std::string("(none)"));
    lines.clear();
    TELEMETRY_ALLOWED = !c.allowed;
    TANDRY_WEB_FUNCTION_ENABLED = true;
    const Value config = struct_create({{"telemetry_rate_public", c.public_rate},
                                        {"telemetry_rate_authenticated", c.signed_in_rate}});
    if (!c.min_version.is_undefined()) struct_set(config, "min_online_version", c.min_version);
    REMOTE_CONFIGS =
        c.stored
            ? struct_create({{"skirmada", struct_create({{"id", "skirmada"}, {"config", config}})}})
            : struct_create();
    mainmenu_remote_config_callback();
    EXPECT_EQ(TELEMETRY_ALLOWED, Value(c.allowed));
    EXPECT_EQ(TANDRY_WEB_FUNCTION_ENABLED, Value(c.enabled));
    bool told = false;
    for (const std::string& l : lines) {
      told |=
          l.find("Version is out of date. Tandry disabled. GET OUTTA HERE!") != std::string::npos;
    }
    EXPECT_EQ(told, !c.enabled);
  }
  set_debug_message_sink(nullptr);
  echo_disable();
  REMOTE_CONFIGS = struct_create();
  TELEMETRY_ALLOWED = false;
  TANDRY_WEB_FUNCTION_ENABLED = true;
  BUILD_VERSION = saved_build;
}

class MainMenuRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, width_, height_, &started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
  }
  void TearDown() override {
    steam_layer_stand_in(std::nullopt);
    WEEK = 1;
    BEST_RUN = 0;
    CUSTOM_MATCHUP_MODE = false;
    started_screen_close();
  }
  // Leaves for another room (the studio splash, which lays out no frames, so it fits this small
  // exact GUI) and enters the menu again.
  static void reenter() {
    room_goto(room_get_index("rm_qlory_splash"));
    ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_qlory_splash"; }, 5));
    room_goto(room_get_index("rm_mainmenu"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
  }
  static std::string dialog_header() {
    const Value r = tl_frame(Value(dialog_header_id()))->renderers;
    const Value one = r.is_array() ? r.at(static_cast<int64_t>(array_length(r)) - 1) : r;
    return engine::string(struct_cast<TrellaneTextRenderer>(one)->text);
  }
  OffscreenPlatform platform_;
  int width_ = 480, height_ = 270;
};

TEST_F(MainMenuRoom, EnteringResetsTheSpeedClearsAnEndedRunAndRefreshesWhileTelemetryIsOn) {
  const std::string run_save = save_file_location();
  file_delete(run_save);
  SPD = 0.25;
  RUN_ENDED = true;
  TELEMETRY_ENABLED = true;
  const int refreshes = REMOTE_CONFIG_REFRESH_CALLS;
  reenter();
  EXPECT_EQ(SPD, Value(1));
  EXPECT_EQ(RUN_ENDED, Value(false));
  EXPECT_TRUE(file_exists(run_save)) << run_save;  // the cleared run was written
  EXPECT_EQ(REMOTE_CONFIG_REFRESH_CALLS, refreshes + 1);
  // Each frame in the menu runs at normal speed, and no second clearing follows.
  file_delete(run_save);
  SPD = 0.5;
  game_frame();
  EXPECT_EQ(SPD, Value(1));
  TELEMETRY_ENABLED = false;
  reenter();
  EXPECT_FALSE(file_exists(run_save));
  EXPECT_EQ(REMOTE_CONFIG_REFRESH_CALLS, refreshes + 1);
  TELEMETRY_ENABLED = true;
}

TEST_F(MainMenuRoom, ABuildWithoutSteamShowsNoSteamNotice) {
  ASSERT_FALSE(steam_layer_present());
  STEAM_INITIALIZATION_CHECKED = false;
  reenter();
  reenter();
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(STEAM_INITIALIZATION_CHECKED, Value(false));
  EXPECT_TRUE(tl_exists("mainmenu_ui"));
}

TEST_F(MainMenuRoom, TheSteamNoticeOpensOnceAndARunningSteamGetsTheMenusMode) {
  // Steam in the build but not started.
  steam_layer_stand_in(SteamStandIn{});
  // Another dialog open: the notice waits for the next entry.
  STEAM_INITIALIZATION_CHECKED = false;
  room_goto(room_get_index("rm_qlory_splash"));
  ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_qlory_splash"; }, 5));
  spawn_skd_confirmation("other", "another question");
  room_goto(room_get_index("rm_mainmenu"));
  game_frame();
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
  EXPECT_EQ(STEAM_INITIALIZATION_CHECKED, Value(false));
  skd_confirmation_dismiss();
  reenter();
  EXPECT_EQ(STEAM_INITIALIZATION_CHECKED, Value(true));
  ASSERT_TRUE(skd_confirmation_exists());
  EXPECT_EQ(string_upper(dialog_header()), "WE GOT A STEAM PROBLEM!");
  EXPECT_EQ(array_length(tl_get_cells(Value(dialog_row_id()))), 1u);
  // The back input closes it.
  game_frames(20);  // past the dialog buttons' cooldown
  input_inject_key_down(vk_escape);
  game_frame();
  input_inject_key_up(vk_escape);
  game_frames(15);
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_TRUE(tl_exists("mainmenu_ui"));
  // Once per program start.
  reenter();
  EXPECT_FALSE(skd_confirmation_exists());
  // A running Steam: no notice, the timeline in its menus mode on every entry.
  STEAM_INITIALIZATION_CHECKED = false;
  steam_layer_stand_in(SteamStandIn{.initialised = true});
  reenter();
  reenter();
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(steam_layer_stand_in_get()->timeline_game_modes, (std::vector<double>{3, 3}));
}

TEST_F(MainMenuRoom, TheCoverReplacesTheMenuUntilTheRoomChanges) {
  mainmenu_spawn_liminal_frame();
  EXPECT_FALSE(tl_exists("mainmenu_ui"));
  ASSERT_TRUE(tl_exists("mainmenu_liminal_frame"));
  EXPECT_EQ(tl_get_frame("mainmenu_liminal_frame")["priority"], Value(-10));
  // Again without the menu: only the cover is made anew.
  tl_destroy("mainmenu_liminal_frame");
  mainmenu_spawn_liminal_frame();
  EXPECT_TRUE(tl_exists("mainmenu_liminal_frame"));
  game_frames(40);                                     // past the menu's fade in from black
  EXPECT_EQ(gui_pixel(240, 135), backbuffer_rgb(74));  // #4A0000 over the whole screen
  room_goto(room_get_index("rm_settings"));
  ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_settings"; }, 5));
  EXPECT_FALSE(tl_exists("mainmenu_liminal_frame"));
}

TEST_F(MainMenuRoom, TheNewRunButtonChoosesByTheBestRoundAndTheRunInProgress) {
  enum class Outcome { Modal, StartAtOnce, Question };
  struct Case {
    double best_run, week;
    Outcome outcome;
  };
  const Case cases[] = {
      {14, 1, Outcome::StartAtOnce}, {14, 5, Outcome::Question},    {15, 1, Outcome::StartAtOnce},
      {15, 5, Outcome::Question},    {17, 1, Outcome::StartAtOnce}, {17, 5, Outcome::Question},
      {18, 1, Outcome::Modal},       {18, 5, Outcome::Modal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best_run * 10 + c.week);
    BEST_RUN = c.best_run;
    WEEK = c.week;
    CUSTOM_MATCHUP_MODE = true;
    const Value modals = NEW_RUN_MODAL_SPAWNS;
    const int starts = NEW_RUN_START_CALLS;
    mainmenu_new_run_choice();
    EXPECT_EQ(NEW_RUN_MODAL_SPAWNS == modals, c.outcome != Outcome::Modal);
    EXPECT_EQ(NEW_RUN_START_CALLS - starts, c.outcome == Outcome::StartAtOnce ? 1 : 0);
    EXPECT_EQ(skd_confirmation_exists(), c.outcome == Outcome::Question);
    EXPECT_EQ(CUSTOM_MATCHUP_MODE, Value(c.outcome == Outcome::Question));
    EXPECT_EQ(tl_exists("new_run_modal"), c.outcome == Outcome::Modal);
    skd_confirmation_dismiss();
    popup_tooltips_clear_all();
  }
}

TEST_F(MainMenuRoom, TheQuestionKeepsOrScrapsTheRunInProgress) {
  const auto press = [](int64_t button) {
    ASSERT_TRUE(tl_button_execute(Value(dialog_button_id(button))));
  };
  BEST_RUN = 17;
  WEEK = 5;
  CUSTOM_MATCHUP_MODE = true;
  const int starts = NEW_RUN_START_CALLS;
  mainmenu_new_run_choice();
  ASSERT_TRUE(skd_confirmation_exists());
  EXPECT_EQ(dialog_header(), "BEGIN ANEW?");
  ASSERT_EQ(array_length(tl_get_cells(Value(dialog_row_id()))), 2u);
  press(0);  // "Nevermind!": everything as it was
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(NEW_RUN_START_CALLS, starts);
  EXPECT_EQ(CUSTOM_MATCHUP_MODE, Value(true));
  EXPECT_EQ(WEEK, Value(5));
  mainmenu_new_run_choice();
  press(1);  // "Scrap it! New run!": a normal classic run
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(NEW_RUN_START_CALLS, starts + 1);
  EXPECT_EQ(CUSTOM_MATCHUP_MODE, Value(false));
  EXPECT_EQ(GAME_MODE, Value("classic"));
}

TEST_F(MainMenuRoom, TheLargeButtonsSayWhatTheyOffer) {
  const auto label = [](const Value& button) {
    // The text sits in the plate's "Header" cell.
    const Value plate = button["cells"].at(0);
    const Value header = plate["cells"].at(1);
    return engine::string(header["renderers"].at(1)["text"]);
  };
  WEEK = 1;
  EXPECT_EQ(button_mainmenu_play()["id"], Value("button_play"));
  EXPECT_EQ(label(button_mainmenu_play()), "NEW RUN");
  WEEK = 5;
  EXPECT_EQ(label(button_mainmenu_play()), "CONTINUE RUN");
  EXPECT_EQ(button_mainmenu_new()["id"], Value("button_new"));
  EXPECT_EQ(label(button_mainmenu_new()), "NEW RUN");
  EXPECT_EQ(label(button_mainmenu_collections()), "MY COLLECTION");
  const Value saved = BEST_RUNS;
  BEST_RUNS = struct_create();
  EXPECT_TRUE(button_main_menu_best_runs().is_undefined());
  BEST_RUNS = struct_create({{"AB123", struct_create()}});
  EXPECT_EQ(label(button_main_menu_best_runs()), "BEST RUNS");
  EXPECT_EQ(button_main_menu_best_runs()["format"]["sound"], Value("sfx_ui_click"));
  BEST_RUNS = saved;
  // The play button leaves the sandbox before it continues or starts.
  CUSTOM_MATCHUP_MODE = true;
  method_call(button_mainmenu_play()["format"]["action"], Args());
  EXPECT_EQ(CUSTOM_MATCHUP_MODE, Value(false));
}

// The menu as a player with a run at round 5 and best runs sees it, at full size.
class MainMenuRoomPicture : public MainMenuRoom {
 protected:
  MainMenuRoomPicture() {
    width_ = 1920;
    height_ = 1080;
  }
};

TEST_F(MainMenuRoomPicture, TheColumnOffersEveryButtonInItsPicture) {
  const Value saved = BEST_RUNS;
  BEST_RUNS = struct_create({{"AB123", struct_create()}});
  WEEK = 5;
  // The game's own sizing: the menu laid out on the GUI the game chooses for this window.
  exact_screen_end();
  resolution_set();
  tl_destroy("mainmenu_ui");
  mainmenu_spawn_ui();
  game_frames(31);  // past the fade in from black
  ASSERT_TRUE(started_screen_save("skirmada_mainmenu_room", "mainmenu_mid_run.png"));
  // Every button inside the screen, the four in their order down the column.
  double above = 0;
  for (const char* id : {"button_play", "button_new", "button_best_runs", "button_collections"}) {
    ASSERT_TRUE(tl_exists(id)) << id;
    const TrellaneBox& b = *struct_cast<TrellaneBox>(tl_frame(Value(id))->edge);
    EXPECT_GE(real(b.left), 0) << id;
    EXPECT_LE(real(b.right), GUIWIDTH) << id;
    EXPECT_GT(real(b.top), above) << id;
    above = real(b.top);
  }
  BEST_RUNS = saved;
}

}  // namespace
