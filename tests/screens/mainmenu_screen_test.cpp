// The main menu on the program's real start-up, headless, on a 1920 x 1080 offscreen window: the
// user transition goes on to the menu when the studio splash is turned off; the frame tree, its
// column by round, its width on phones and wide screens, the development-server flag, the exit
// button and its click, the title's beat pulse with the menu music playing. A picture of the
// menu is saved as a PNG.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "engine/graphics/surface.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/music.h"
#include "src/audio/skd_audio.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/meta/best_runs.h"
#include "src/online/tandry_file_directory.h"
#include "src/platform/platform_checks.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_backdrop.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/settings/settings_file.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The first frame of the subtree under id (depth first, cells and attachments) with the name.
Value find_named(const Value& id, const std::string& name) {
  const Value frame = tl_get_frame(id);
  if (frame.is_struct_value() && frame["name"] == Value(name)) return frame;
  const Value children = tl_get_children(id);
  for (size_t i = 0; i < array_length(children); ++i) {
    Value child = children.at(static_cast<int64_t>(i));
    if (child.is_struct_value()) child = child["id"];
    const Value found = find_named(child, name);
    if (!found.is_undefined()) return found;
  }
  return undefined;
}

const TrellaneBox& edge_of(const Value& frame) {
  return *struct_cast<TrellaneBox>(struct_cast<Trellane>(frame)->edge);
}

class MainMenuScreen : public ::testing::Test {
 protected:
  // The real start-up with the studio splash turned off in the settings file, on to the menu.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, width_, height_, &started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
    EXPECT_EQ(room_get_name(room()), "rm_mainmenu");
    EXPECT_EQ(SPLASH_SCREEN_SEEN, Value(true));
  }
  void TearDown() override {
    PLATFORM_TEST_MODE = 0;
    TANDRY_SERVER = 2;
    WEEK = 1;
    started_screen_close();
  }
  // The menu built again by its room, with the globals as the case sets them.
  static void rebuild() {
    room_goto(room_get_index("rm_mainmenu"));
    game_frames(2);
    ASSERT_TRUE(tl_exists("mainmenu_ui"));
  }
  // The menu's tree built again in place, without the room's entry reloading the run save.
  static void respawn_ui() {
    tl_destroy("mainmenu_ui");
    mainmenu_spawn_ui();
    ASSERT_TRUE(tl_exists("mainmenu_ui"));
  }
  static std::vector<std::string> column_names() {
    std::vector<std::string> names;
    const Value column = find_named("mainmenu_ui", "Main Button Column");
    const Value cells = tl_get_cells(column["id"]);
    for (size_t i = 0; i < array_length(cells); ++i) {
      Value c = cells.at(static_cast<int64_t>(i));
      if (!c.is_struct_value()) c = tl_get_frame(c);
      // The large buttons by their ids, the other cells by their names.
      names.push_back(engine::string(c["name"].is_string() ? c["name"] : c["id"]));
    }
    return names;
  }
  OffscreenPlatform platform_;
  int width_ = kWidth, height_ = kHeight;
};

// For the cases that run many frames and read no layout: a small screen is drawn much faster.
class MainMenuSmallScreen : public MainMenuScreen {
 protected:
  MainMenuSmallScreen() {
    width_ = 640;
    height_ = 360;
  }
};

TEST_F(MainMenuScreen, TheTransitionLeadsToTheWholeMenuAndItsPicture) {
  // The brawl's dudes stand where the random sequence puts them: a fixed seed keeps the corner
  // read below clear of them.
  random_set_seed(2);
  rebuild();
  game_frames(30);
  const Value root = tl_get_frame("mainmenu_ui");
  const TrellaneBox& r = edge_of(root);
  EXPECT_DOUBLE_EQ(real(r.width), kWidth);
  EXPECT_DOUBLE_EQ(real(r.height), kHeight);
  // The left panel: half the root, 40 random discs and 16 edge discs at a height of 1080.
  const Value left = find_named("mainmenu_ui", "Main Menu Left");
  ASSERT_TRUE(left.is_struct_value());
  EXPECT_NEAR(real(edge_of(left).width), kWidth / 2.0, 1);
  const Value circles = left["renderers"].at(0)["circles"];
  ASSERT_EQ(array_length(circles), 56u);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(circles.at(i)["disappears"], Value(true)) << i;
  }
  const double n = 14;
  for (int i = 0; i < 16; ++i) {
    const MainMenuRedCircle* c = struct_cast<MainMenuRedCircle>(circles.at(40 + i));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->disappears, Value(false));
    EXPECT_DOUBLE_EQ(real(c->yspeed), 0.01);
    EXPECT_GE(real(c->radius), 60);
    EXPECT_LT(real(c->radius), 90);
    // Started at (i - 1) / n and drifted down by 0.01 of the height a second since.
    EXPECT_NEAR(real(c->y), (i - 1) / n + 0.01 * 31 / 60.0, 0.01) << i;
  }
  // Title, column, brawl, backdrop, exit button; no flag off the development server.
  EXPECT_TRUE(find_named("mainmenu_ui", "Title").is_struct_value());
  EXPECT_EQ(column_names(), (std::vector<std::string>{"button_play", "button_collections"}));
  EXPECT_TRUE(find_named("mainmenu_ui", "Main Menu Right").is_struct_value());
  EXPECT_TRUE(find_named("mainmenu_ui", "Dev Server Flag").is_undefined());
  const Value exit = find_named("mainmenu_ui", "Mainmenu Exit Button");
  ASSERT_TRUE(exit.is_struct_value());
  // The exit button touches the root's inner top-left corner (padding 60).
  EXPECT_NEAR(real(edge_of(exit).left), 60, 0.5);
  EXPECT_NEAR(real(edge_of(exit).top), 60, 0.5);
  EXPECT_NEAR(real(edge_of(exit).width), 80, 0.5);
  EXPECT_EQ(instance_number(o_mainmenu_gorilla_object()), 1);
  EXPECT_EQ(instance_number(o_mainmenu_dude_object()), 12);
  ASSERT_TRUE(started_screen_save("skirmada_mainmenu", "mainmenu.png"));
  // The backdrop is black where no disc lies: the far right top corner is black or a dark grey.
  const uint32_t corner = gui_pixel(kWidth - 2, 2);
  EXPECT_LE(corner & 0xFF, 25u);
  // The panel's red reaches the screen's left edge.
  EXPECT_EQ(gui_pixel(2, kHeight / 2.0), backbuffer_rgb(2883781));
}

TEST_F(MainMenuScreen, TheColumnFollowsTheRoundAndTheFlagTheServer) {
  struct Case {
    double week;
    bool best_run;
    double server;
    std::vector<std::string> column;
  };
  const Case cases[] = {
      {1, false, 2, {"button_play", "button_collections"}},
      {1, true, 1, {"button_play", "button_best_runs", "button_collections"}},
      {4,
       true,
       0,
       {"Mainmenu Run Summary", "button_play", "button_new", "button_best_runs",
        "button_collections"}},
      {4, false, 0, {"Mainmenu Run Summary", "button_play", "button_new", "button_collections"}},
  };
  const Value saved_best = BEST_RUNS;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.week * 10 + c.best_run);
    WEEK = c.week;
    TANDRY_SERVER = c.server;
    BEST_RUNS = c.best_run ? struct_create({{"1", struct_create({})}}) : struct_create({});
    respawn_ui();
    game_frames(2);
    EXPECT_EQ(column_names(), c.column);
    const Value flag = find_named("mainmenu_ui", "Dev Server Flag");
    EXPECT_EQ(flag.is_struct_value(), c.server == 0);
    if (flag.is_struct_value()) {
      EXPECT_NEAR(real(edge_of(flag).right), kWidth - 60, 0.5);
      EXPECT_NEAR(real(edge_of(flag).top), 60, 0.5);
    }
    // The first cell 100 px below the column's top, the others 30 px apart.
    const Value column = find_named("mainmenu_ui", "Main Button Column");
    const Value cells = tl_get_cells(column["id"]);
    double bottom = real(edge_of(column).top) + 100;
    for (size_t i = 0; i < array_length(cells); ++i) {
      Value cell = cells.at(static_cast<int64_t>(i));
      if (!cell.is_struct_value()) cell = tl_get_frame(cell);
      EXPECT_NEAR(real(edge_of(cell).top), bottom + (i == 0 ? 0 : 30), 0.5) << i;
      bottom = real(edge_of(cell).bottom);
    }
  }
  BEST_RUNS = saved_best;
}

TEST_F(MainMenuScreen, TheWidthFitsPhonesAndWideScreensAndFollowsResizes) {
  // A desktop GUI wider than the widest menu: the menu is centred at that width, the backdrop
  // still reaches the GUI's right edge.
  const Value saved_max = GUI_WIDTH_MAX;
  GUI_WIDTH_MAX = 1600;
  EXPECT_DOUBLE_EQ(mainmenu_width(), 1600);
  tl_event_emit("resolution_change");
  game_frames(2);
  const TrellaneBox& r = edge_of(tl_get_frame("mainmenu_ui"));
  EXPECT_NEAR(real(r.width), 1600, 0.5);
  EXPECT_NEAR(real(r.left), 160, 0.5);
  const Value attachments = struct_cast<Trellane>(tl_get_frame("mainmenu_ui"))->attachments;
  bool backdrop_seen = false;
  for (size_t i = 0; i < array_length(attachments); ++i) {
    Value a = attachments.at(static_cast<int64_t>(i));
    if (!a.is_struct_value()) a = tl_get_frame(a);
    if (!(a["priority"] == Value(-2))) continue;
    backdrop_seen = true;
    EXPECT_NEAR(real(edge_of(a).left), kWidth / 2.0, 0.5);
    EXPECT_NEAR(real(edge_of(a).right), kWidth, 0.5);
  }
  EXPECT_TRUE(backdrop_seen);
  GUI_WIDTH_MAX = saved_max;
  tl_event_emit("resolution_change");
  game_frames(2);
  EXPECT_NEAR(real(edge_of(tl_get_frame("mainmenu_ui")).width), kWidth, 0.5);
  // A phone: the GUI width less the notch on both sides.
  PLATFORM_TEST_MODE = 5;
  const Value saved_inset = IPHONEX_INSET;
  IPHONEX_INSET = 44;
  EXPECT_DOUBLE_EQ(mainmenu_width(), kWidth - 88);
  EXPECT_TRUE(button_mainmenu_exit().is_undefined());  // none on iOS
  rebuild();
  game_frames(2);
  EXPECT_NEAR(real(edge_of(tl_get_frame("mainmenu_ui")).width), kWidth - 88, 0.5);
  EXPECT_TRUE(find_named("mainmenu_ui", "Mainmenu Exit Button").is_undefined());
  PLATFORM_TEST_MODE = 4;  // Android keeps the exit button
  EXPECT_TRUE(button_mainmenu_exit().is_struct_value());
  IPHONEX_INSET = saved_inset;
}

TEST_F(MainMenuScreen, ClickingTheExitButtonAsksWhetherToQuit) {
  game_frames(20);
  const Value exit = find_named("mainmenu_ui", "Mainmenu Exit Button");
  ASSERT_TRUE(exit.is_struct_value());
  EXPECT_FALSE(skd_confirmation_exists());
  input_inject_mouse_move_gui(0, real(edge_of(exit).xcenter), real(edge_of(exit).ycenter));
  game_frames(2);
  EXPECT_TRUE(static_cast<bool>(exit["hover"]));
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(15);
  EXPECT_TRUE(skd_confirmation_exists());
  EXPECT_EQ(room_get_name(room()), "rm_mainmenu");
}

TEST_F(MainMenuSmallScreen, TheTitlePulsesOnTheBeatsOfTheMenuMusic) {
  ASSERT_TRUE(game_run_until([] { return MUSIC_CLIP.is_struct_value(); }, 10));
  const Value track = MUSIC_CLIP["sonavel_sound_id"];
  const Value bpm = struct_get(MUSIC_BPM, engine::string(track));
  ASSERT_FALSE(bpm.is_undefined()) << engine::string(track);
  const double beat = 60 / real(bpm);
  const Value title = find_named("mainmenu_ui", "Title");
  ASSERT_TRUE(title.is_struct_value());
  std::vector<int> pulses;
  std::vector<double> positions;
  for (int k = 0; k < 200; ++k) {
    game_frame();
    positions.push_back(audio_sound_get_track_position(MUSIC_CLIP["playing_sound_id"]));
    if (static_cast<bool>(MAINMENU_PULSED_THIS_FRAME)) {
      pulses.push_back(k);
      // The logo jumps to 1.05 on the beat.
      const TrellaneVisual* v = struct_cast<TrellaneVisual>(struct_cast<Trellane>(title)->visual);
      EXPECT_GT(v->scale.get(0), 1.02) << k;
    }
  }
  ASSERT_GE(pulses.size(), 2u);
  // The track time passed holds that many beats; one pulse per beat, a beat's frames apart.
  EXPECT_NEAR(static_cast<double>(pulses.size()), (positions.back() - positions.front()) / beat,
              1.5);
  for (size_t i = 1; i < pulses.size(); ++i) {
    EXPECT_NEAR(pulses[i] - pulses[i - 1], beat * 60, 1.01) << i;
  }
  // Every pulse frame is one on which the track passed a beat.
  for (int k : pulses) {
    if (k == 0) continue;
    const bool crossed =
        std::floor(positions[k] / beat) != std::floor(positions[k - 1] / beat) ||
        std::floor(positions[k - 1] / beat) != std::floor((k >= 2 ? positions[k - 2] : 0) / beat);
    EXPECT_TRUE(crossed) << k;
  }
}

TEST_F(MainMenuSmallScreen, TheTitleLogoFollowsTheLanguage) {
  const Value saved = LOCTEXT->current_language;
  LOCTEXT->current_language = 8;
  EXPECT_EQ(title_sprite_get(), asset_get_index("sp_title_logo_chinese"));
  LOCTEXT->current_language = 0;
  EXPECT_EQ(title_sprite_get(), asset_get_index("sp_title_logo"));
  LOCTEXT->current_language = saved;
}

// The brawl is painted only by its display frame: the room's own draw pass, into the
// application surface under the menu's panels, paints nothing of the fighters or their bursts
// at their arena points, though the view takes in the whole brawl.
TEST_F(MainMenuSmallScreen, TheRoomPaintsNothingOfTheBrawlOutsideItsFrame) {
  ASSERT_TRUE(game_run_until([] { return instance_number(eff_mainmenu_impact_object()) > 0; }, 20));
  EXPECT_EQ(instance_number(o_mainmenu_gorilla_object()), 1);
  EXPECT_EQ(instance_number(o_mainmenu_dude_object()), 12);
  const double camera = view_camera[0];
  camera_set_view_pos(camera, -2400, -2400 * 9 / 16.0);
  camera_set_view_size(camera, 4800, 4800 * 9 / 16.0);
  game_frame();
  ASSERT_GT(instance_number(eff_mainmenu_impact_object()), 0);
  EXPECT_DOUBLE_EQ(camera_get_view_x(camera), -2400);
  const int w = static_cast<int>(surface_get_width(application_surface));
  const int h = static_cast<int>(surface_get_height(application_surface));
  const double pixels = buffer_create(w * h * 4, buffer_fixed, 1);
  buffer_get_surface(pixels, application_surface, 0);
  int painted = 0;
  for (int i = 0; i < w * h; ++i) {
    const double rgb[] = {real(buffer_peek(pixels, i * 4, buffer_u8)),
                          real(buffer_peek(pixels, i * 4 + 1, buffer_u8)),
                          real(buffer_peek(pixels, i * 4 + 2, buffer_u8))};
    if (rgb[0] + rgb[1] + rgb[2] > 0) ++painted;
  }
  buffer_delete(pixels);
  EXPECT_EQ(painted, 0);
}

}  // namespace
