// The services the real start-up leaves running, headless and drawn offscreen as the headless
// program draws (a 1280 x 720 back buffer), at the fixed frame time and with the start-up's own
// seed from a fixed clock: the UI registry and its driver, the input actions and the input
// object, and the drawing toolkit's tables.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/debug.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/o_buff_effect.h"
#include "src/core/log/tracelet.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/o_ground_pop.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/graphics/sprite_functions.h"
#include "src/graphics/surface_targeting.h"
#include "src/graphics/surface_utilities.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/o_input.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_geometry.h"
#include "tests/graphics/exact_screen.h"
#include "tests/input/action_sequences.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui/trellane_test_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
namespace fs = std::filesystem;

namespace {

// 2025-03-01 12:00:00 UTC.
constexpr double kFixedUnixTime = 1740830400;
constexpr int kWidth = 1280, kHeight = 720;

// Made after the start-up, so that each of its events runs after those of the persistent
// objects: its step sees what the persistent controller's step saw, and it draws what a test
// asks in the GUI layer.
class o_services_probe : public Instance {
 public:
  std::vector<bool> back_pressed_in_step;
  std::function<void()> gui;
  void on_step() override { back_pressed_in_step.push_back(input_pressed("back")); }
  void on_draw_gui() override {
    if (gui) gui();
  }
};

// Where the pictures go.
fs::path picture_dir() { return fs::temp_directory_path() / "skirmada_startup_services"; }

class StartupServices : public ::testing::Test {
 protected:
  void SetUp() override {
    date_set_clock([] { return kFixedUnixTime; });
    fresh_launch();
    // An empty save area of its own: the program's other tests, run beside this one, save a
    // profile and a run into the shared game folder, and a start-up that finds them loads them.
    std::filesystem::remove_all(save_area());
    std::filesystem::create_directories(save_area());
    file_set_save_area(save_area().string());
    // Persistent: the user transition moves on to the next room in the frame after it starts.
    object_register<o_services_probe>("o_services_probe", {.persistent = true});
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    engine::detail::draw_state_reset();
    engine::detail::display_window_focus(true);
    ASSERT_TRUE(platform_.open(kWidth, kHeight));
    game_set_platform(&platform_);
  }
  void TearDown() override {
    exact_screen_end();
    tracelet_set_redactor(undefined);
    file_set_save_area("");
    std::filesystem::remove_all(save_area());
    game_set_platform(nullptr);
    date_set_clock({});
    engine_reset();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    engine::detail::display_window_focus(true);
    render_close();
  }
  // Runs the start-up: it ends in the user-transition room within its first frame.
  static fs::path save_area() {
    return fs::temp_directory_path() / ("skirmada_startup_services_" + std::to_string(::getpid()));
  }
  static bool start() {
    const bool started = game_run_until([] { return room() == room_user_transition(); }, 10);
    skirmada::testing::user_transition_backdrop_hide();
    return started;
  }
  static o_services_probe& probe() {
    return *instance_get<o_services_probe>(
        instance_create_depth(0, 0, 0, object_of<o_services_probe>()));
  }
  static double state(const char* id) { return real(input_get_state(id)); }
  static bool saved(const std::string& name) {
    fs::create_directories(picture_dir());
    file_set_save_area(picture_dir().string());
    const bool ok = screen_save(name);
    file_set_save_area(save_area().string());
    std::printf("picture: %s\n", (picture_dir() / name).string().c_str());
    return ok && fs::exists(picture_dir() / name);
  }

  OffscreenPlatform platform_;
};

// ---------------------------------------------------------------------------------------------
// The UI registry and its driver

TEST_F(StartupServices, TheUiLaysOutDrawsAndTakesApartAScreen) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(TRELLANEFRAMES);
  TrellaneFrames& reg = *TRELLANEFRAMES;
  EXPECT_EQ(instance_number(o_trellaneframes_object()), 1);
  EXPECT_EQ(struct_names_count(reg.frames), 0);
  // The driver has run once: the clock advanced by one frame and the input mode was decided.
  EXPECT_DOUBLE_EQ(reg.total_seconds.number(), 1.0 / 60);
  EXPECT_EQ(reg.input_mode, Value(0));
  // The screen below is placed in window pixels: the screen sized to the window exactly, as for
  // a screenshot (the start-up's own sizing lays the GUI out 3840 wide).
  exact_screen(kWidth, kHeight, true);
  ASSERT_EQ(display_get_gui_width(), kWidth);
  ASSERT_EQ(display_get_gui_height(), kHeight);
  ASSERT_TRUE(skirmada::testing::studio_splash_room_emptied());
  exact_screen(kWidth, kHeight);

  // A language the translations enable, other than English.
  Value other = LANGUAGE_AUTOMATIC;
  for (double l = 1; l < LANGUAGE_AUTOMATIC; ++l) {
    if (language_is_enabled(l)) {
      other = l;
      break;
    }
  }
  int language_changes = 0;
  const Value on_language_change = fn([&language_changes](const Value&, Args) {
    ++language_changes;
    return Value();
  });
  const double left = kWidth / 2 - 300, top = kHeight / 2 - 200;
  const auto frame_edge = [](const char* id) -> const TrellaneBox& {
    return box(struct_get(TRELLANEFRAMES->frames, id)["edge"]);
  };

  // Built, drawn, resized, told of a language change and destroyed; the checks only the first
  // time.
  const auto screen_life = [&](bool check) {
    tl_parse(test_screen(kWidth / 2, kHeight / 2, on_language_change));
    if (check) {
      for (const ScreenBox& e : test_screen_boxes()) {
        const TrellaneBox& b = frame_edge(e.id);
        EXPECT_EQ(num(b.left), left + e.left) << e.id;
        EXPECT_EQ(num(b.right), left + e.right) << e.id;
        EXPECT_EQ(num(b.top), top + e.top) << e.id;
        EXPECT_EQ(num(b.bottom), top + e.bottom) << e.id;
      }
      EXPECT_EQ(struct_names_count(reg.changes), 0);  // laid out on registration
    }
    game_frame();
    if (check) {
      for (const ScreenProbe& p : test_screen_probes()) {
        EXPECT_EQ(screen_px(left + p.dx, top + p.dy), screen_rgb(p.colour)) << p.dx << ", " << p.dy;
      }
      EXPECT_EQ(screen_px(left - 10, top - 10), 0u);
      EXPECT_TRUE(saved("startup_ui_screen.png"));
    }
    // Wider by 100: laid out and drawn in that same frame, about the same centre.
    tl_set_size("screen", 700, 400);
    game_frame();
    if (check) {
      EXPECT_EQ(num(frame_edge("screen").left), left - 50);
      EXPECT_EQ(num(frame_edge("fill").right), left - 50 + 580);
      EXPECT_EQ(screen_px(left - 40, top + 10), screen_rgb(kScreenRoot));
      EXPECT_EQ(screen_px(left + 500, top + 200), screen_rgb(kScreenFill));
      EXPECT_TRUE(saved("startup_ui_screen_resized.png"));
    }
    const int changes_before = language_changes;
    loctext_set_current_language(other);
    if (check) {
      EXPECT_EQ(language_changes, changes_before + 1);
    }
    loctext_set_current_language(LANGUAGE_ENGLISH);
    tl_destroy("screen");
    game_frame();
    if (check) {
      EXPECT_EQ(struct_names_count(reg.frames), 0);
      EXPECT_EQ(struct_names_count(reg.changes), 0);
      EXPECT_EQ(ds_map_size(reg.tags), 0);
      EXPECT_EQ(ds_map_size(reg.callbacks), 0);
      EXPECT_EQ(array_length(reg.active_frames), 0);
      EXPECT_EQ(screen_px(left + 350, top + 200), 0u);
    }
  };
  screen_life(true);
  // A second life: what the first made once, on first use, stays; the second leaves nothing.
  gc_collect();
  const Value alive = gc_get_stats()["objects_alive"];
  screen_life(false);
  EXPECT_EQ(language_changes, 4);
  gc_collect();
  EXPECT_EQ(gc_get_stats()["objects_alive"], alive);
}

// ---------------------------------------------------------------------------------------------
// The input actions

TEST_F(StartupServices, TheGamesActionsAnswerKeysFromTheFirstFrameOn) {
  ASSERT_TRUE(start());
  const std::vector<std::string> ids = {
      "back",           "cursor_press", "ui_right",     "ui_left",    "ui_up",        "ui_down",
      "gameplay_pause", "speed_slow",   "speed_normal", "speed_fast", "c_dude_juice", "c_healthpot",
      "c_spores",       "c_phone",      "c_lightning",  "c_meteor"};
  std::vector<std::string> order, active;
  for (const Value& id : array_items(INPUT_ORDER)) order.push_back(engine::string(id));
  for (const Value& id : array_items(INPUTS_ACTIVE)) active.push_back(engine::string(id));
  EXPECT_EQ(order, ids);
  EXPECT_EQ(active, ids);
  EXPECT_EQ(input_get_name("back"), "Back");
  EXPECT_EQ(instance_number(o_input_object()), 1);
  EXPECT_EQ(MAX_PLAYERS, Value(1));

  // A frame that answers the back action through the UI's input events.
  int ui_presses = 0;
  tl_parse(def({{"id", "back_listener"},
                {"size", 10},
                {"input_action", "back"},
                {"on_input_press", fn([&ui_presses](const Value&, Args) {
                   ++ui_presses;
                   return Value();
                 })}}));
  o_services_probe& p = probe();
  EXPECT_EQ(press_sequence(vk_escape, "back"), kPressSequence);
  // The persistent controller's step, where the back action is triggered, sees the press in
  // the frame the key went down, and only then.
  EXPECT_EQ(p.back_pressed_in_step, (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(ui_presses, 1);
  EXPECT_EQ(press_sequence(vk_backspace, "back"), kPressSequence);
  EXPECT_EQ(ui_presses, 2);
  EXPECT_EQ(press_sequence(vk_enter, "cursor_press"), kPressSequence);
  EXPECT_EQ(state("back"), InputState::none);

  // A tap within one frame: pressed in that frame, then buffered for the rest of 0.2 s.
  EXPECT_EQ(tap_buffered_frames(vk_escape, "back"), 11);
  tl_destroy("back_listener");
  game_frame();
}

TEST_F(StartupServices, AGamepadTakesOverAndLosingFocusClearsEveryAction) {
  ASSERT_TRUE(start());
  input_inject_mouse_move_gui(0, 100, 100);
  game_frame();
  const double slot = input_inject_gamepad_connect("Xbox Wireless Controller");
  int mode_changes = 0;
  tl_parse(def({{"id", "mode_listener"},
                {"size", 10},
                {"callbacks", def({{"event", "input_mode_change"},
                                   {"callback", fn([&mode_changes](const Value&, Args) {
                                      ++mode_changes;
                                      return Value();
                                    })}})}}));
  // A pad's press makes it player 0's and puts the game in gamepad mode; the driver switches to
  // the gamepad mode in its next pass, and says so once.
  input_inject_gamepad_button(slot, gp_face1, true);
  game_frame();
  input_inject_gamepad_button(slot, gp_face1, false);
  EXPECT_TRUE(static_cast<bool>(GAMEPAD_ACTIVE));
  game_frame();
  EXPECT_EQ(TRELLANEFRAMES->input_mode, Value(1));
  game_frame();
  EXPECT_EQ(mode_changes, 1);
  input_inject_gamepad_button(slot, gp_face3, true);
  game_frame();
  EXPECT_EQ(state("gameplay_pause"), InputState::pressed);
  input_inject_gamepad_button(slot, gp_face3, false);
  game_frame();
  EXPECT_EQ(state("gameplay_pause"), InputState::released);
  game_frame();
  // A key counts only in the keyboard mode: in the frame it goes down the pad still drives the
  // UI, so it is ignored; the press gives player 0 back to the keyboard.
  input_inject_key_down(vk_space);
  game_frame();
  EXPECT_EQ(state("gameplay_pause"), InputState::none);
  EXPECT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));
  input_inject_key_up(vk_space);
  game_frame();
  EXPECT_EQ(TRELLANEFRAMES->input_mode, Value(0));
  // Moving the mouse keeps the keyboard mode.
  input_inject_mouse_move_gui(0, 110, 100);
  game_frame();
  EXPECT_FALSE(static_cast<bool>(GAMEPAD_ACTIVE));
  EXPECT_EQ(mode_changes, 2);
  tl_destroy("mode_listener");

  // The window loses the focus, or a frame takes it: every action is cleared while it lasts.
  tl_parse(def({{"id", "text_field"}, {"size", 10}, {"focusable", true}}));
  expect_focus_loss_clears_every_action([] { engine::detail::display_window_focus(false); },
                                        [] { engine::detail::display_window_focus(true); });
  expect_focus_loss_clears_every_action(
      [] {
        tl_set_focus("text_field");
        EXPECT_TRUE(tl_has_focus_frame());
      },
      [] { tl_unset_focus(); });
  tl_destroy("text_field");
}

// ---------------------------------------------------------------------------------------------
// The drawing toolkit

TEST_F(StartupServices, TheDepthAndLayerTablesStandBeforeTheFirstRegistry) {
  // What the tables hold when the start-up logs its first registry call.
  struct Seen {
    bool reached = false;
    std::vector<double> rows;
    double depth_rows = -1;
    bool maps = false, always_on_top = false;
    Value icon, missing;
  } seen;
  const Value fallback = Value::ref(RefType::Sprite, 0);
  tracelet_set_redactor(fn([&seen, &fallback](const Value&, Args args) {
    const Value line = arg(args, 0);
    if (!seen.reached && line == Value("urand_init")) {
      seen.reached = true;
      seen.depth_rows = ds_map_size(DEPTHS);
      for (const Value& o : {o_shadows_object(), o_ground_pop_object(), o_buff_effect_object(),
                             o_gameplay_object()}) {
        seen.rows.push_back(real(ds_map_find_value(DEPTHS, o)));
      }
      seen.maps = ds_exists(LAYERSPRITE_SPRITE_LAYERS, ds_type_map) &&
                  ds_exists(LAYERSPRITE_NUM_SPRITES_IN_LAYER, ds_type_map) &&
                  ds_exists(LAYERSPRITE_LAYER_AT_DEPTH, ds_type_map);
      seen.always_on_top = ds_exists(ALWAYS_ON_TOP, ds_type_list);
      seen.icon = sprite_fallback("sp_famicon_action", fallback);
      seen.missing = sprite_fallback("sp_no_such_icon", fallback);
    }
    return line;
  }));
  ASSERT_TRUE(start());
  ASSERT_TRUE(seen.reached);
  EXPECT_EQ(seen.depth_rows, 4);
  EXPECT_EQ(seen.rows, (std::vector<double>{100000, 99997, 99995, 99000}));
  EXPECT_TRUE(seen.maps);
  EXPECT_TRUE(seen.always_on_top);
  // The asset lookup that the registries' icons go through is ready too.
  EXPECT_EQ(seen.icon, asset_get_index("sp_famicon_action"));
  EXPECT_NE(seen.icon, fallback);
  EXPECT_EQ(seen.missing, fallback);
}

TEST_F(StartupServices, BodiesLaidInABattleGoWithTheirTablesWhenTheRoomEnds) {
  ASSERT_TRUE(start());
  room_goto(room_battle());
  game_frame();
  ASSERT_EQ(room(), room_battle());
  const Value gameplay = instance_find(o_gameplay_object(), 0);
  ASSERT_TRUE(instance_exists(gameplay));
  EXPECT_EQ(instance_get<o_gameplay>(gameplay)->depth, 99000);

  const Value body = asset_get_index(assets_dude_body_name(assets_dude_type_ids()[0]));
  ASSERT_TRUE(sprite_exists(body));
  std::vector<double> elements;
  for (double depth : {-10.5, -11.5, -10.4, -300.0}) {
    elements.push_back(layersprite_add(body, 1, 400, -depth, depth, 1, -1));
  }
  EXPECT_EQ(ds_map_size(LAYERSPRITE_SPRITE_LAYERS), 4);
  EXPECT_EQ(ds_map_size(LAYERSPRITE_LAYER_AT_DEPTH), 3);  // -10, -12, -300
  const Value layer = ds_map_find_value(LAYERSPRITE_SPRITE_LAYERS, elements[0]);
  ASSERT_TRUE(layer_exists(layer));
  EXPECT_EQ(layer_get_depth(layer), -10);
  game_frames(3);

  room_goto(room_ranch());
  game_frame();
  ASSERT_EQ(room(), room_ranch());
  EXPECT_EQ(ds_map_size(LAYERSPRITE_SPRITE_LAYERS), 0);
  EXPECT_EQ(ds_map_size(LAYERSPRITE_NUM_SPRITES_IN_LAYER), 0);
  EXPECT_EQ(ds_map_size(LAYERSPRITE_LAYER_AT_DEPTH), 0);
  EXPECT_FALSE(layer_exists(layer));
  // The next battle lays its bodies afresh.
  room_goto(room_battle());
  game_frame();
  const double again = layersprite_add(body, 1, 400, 10, -10, 1, 1);
  EXPECT_TRUE(layer_exists(ds_map_find_value(LAYERSPRITE_SPRITE_LAYERS, again)));
  EXPECT_EQ(ds_map_size(LAYERSPRITE_NUM_SPRITES_IN_LAYER), 1);
}

// A 64 x 48 surface in four quadrants (red, green / blue, white), kept by surface_verify and
// drawn skewed about its centre on (640, 360): angle 90, ratio 0.5, scale 2.
TEST_F(StartupServices, ASkewedSurfaceDrawnAfterTheStartUpLandsWhereItsCornersSay) {
  ASSERT_TRUE(start());
  exact_screen(kWidth, kHeight);  // GUI pixels are the picture's
  constexpr double kRed = 255, kGreen = 65280, kBlue = 16711680, kWhite = 16777215;
  double surface = -1;
  probe().gui = [&surface] {
    surface = surface_verify(surface, 64, 48);
    surface_target_set(surface);
    draw_clear_alpha(c_black, 0);
    const double colours[4] = {kRed, kGreen, kBlue, kWhite};
    for (int k = 0; k < 4; ++k) {
      const double x = (k % 2) * 32, y = (k / 2) * 24;
      draw_rectangle_colour(x, y, x + 31, y + 23, colours[k], colours[k], colours[k], colours[k],
                            false);
    }
    surface_target_end();
    surface_draw_skewed_centered(surface, 640, 360, 90, 0.5, 2);
  };
  game_frame();
  ASSERT_TRUE(saved("startup_skewed_surface.png"));
  SDL_Surface* shot = render_load_image((picture_dir() / "startup_skewed_surface.png").string());
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, kWidth);
  auto at = [&](int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch)[x] &
           0xFFFFFF;
  };
  // Turned a quarter counter-clockwise, its vertical offsets halved, all doubled: 96 wide and
  // 64 high on (640, 360). The top-left corner lands at the bottom left (592, 392), the
  // top-right at the top left, the bottom-left at the bottom right, the bottom-right at the top
  // right; outside, the black of the room.
  const struct {
    int x, y;
    uint32_t rgb;
  } probes[] = {
      {594, 390, 0xFF0000}, {594, 330, 0x00FF00}, {685, 390, 0x0000FF}, {685, 330, 0xFFFFFF},
      {590, 360, 0},        {690, 360, 0},        {640, 326, 0},        {640, 394, 0},
  };
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.rgb) << p.x << ", " << p.y;
  SDL_FreeSurface(shot);
  surface_purge(surface);
}

}  // namespace
