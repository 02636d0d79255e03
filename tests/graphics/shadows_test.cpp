// The shadow layer: the ground, the ring only in the battle room, the casters composited once,
// the cosmic recolour, and an offscreen picture of a battle floor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/arena.h"
#include "src/combat/effects/eff_shadow.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/decals.h"
#include "src/graphics/depths.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/resolution.h"
#include "src/graphics/skd_depths.h"
#include "src/graphics/view.h"
#include "src/input/actions/input_handler.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/ranch/o_ranch.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/acts.h"
#include "src/settings/skd_settings.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/dude_body.h"
#include "tests/combat/combat_fixture.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::backbuffer_pixels;

namespace {

// What the persistent controller refreshes at every end step.
void refresh_view_cache() {
  const double c = view_camera[0];
  VIEW_W = camera_get_view_width(c);
  VIEW_H = camera_get_view_height(c);
  _view_update_pos_variables();
  APPLICATION_SURFACE_WIDTH = surface_get_width(application_surface);
  APPLICATION_SURFACE_HEIGHT = surface_get_height(application_surface);
  APPLICATION_SURFACE_VIEW_RATIO = APPLICATION_SURFACE_WIDTH / VIEW_W;
  VIEW_APPLICATION_SURFACE_RATIO = VIEW_W / APPLICATION_SURFACE_WIDTH;
}

class Shadows : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    trellaneframes_unit_start();  // the battle object builds its HUD on the UI registry
    ASSERT_TRUE(platform_.open(320, 180));
    game_set_platform(&platform_);
    registration_table_run();
    init_depths();
    init_skd_depths();
    init_acts();
    init_inputs();  // player 0's cursor, for the drawn cursor the ranch makes
    WEEK = 1;
    arena_update_dimensions(1);
    UNCONSCIOUS_DUDE_SHADOWS = struct_create();
    ARENA_RING_VISIBLE = true;
    RESOLUTION_MODE = 1;  // a 1280 x 720 surface
  }
  void TearDown() override {
    RESOLUTION_MODE = 0;
    UNCONSCIOUS_DUDE_SHADOWS = struct_create();
    game_set_platform(nullptr);
    render_close();
    engine_reset();
  }
  void enter(const char* room_name) {
    if (room() == Value(-1)) {
      game_start(room_get_index(room_name));
    } else {
      room_goto(room_get_index(room_name));
      game_frames(1);
    }
    // The ranch's controller would frame its own view over the figures and fade in from black:
    // the pictures here are of the floor alone, under the test's view.
    if (instance_exists(o_ranch_object())) {
      ranch_ui_despawn();  // what its room end would do
      with(o_ranch_object(), [](Instance& i) { instance_destroy(i.id.value()); });
    }
    with(o_colorfade_object(), [](Instance& i) { instance_destroy(i.id.value()); });
    with(o_ql_cursor_object(), [](Instance& i) { instance_destroy(i.id.value()); });
    resolution_set(1920, 1080);
    window_set_size(320, 180);   // the back buffer the pictures are read from
    view_set_pos(-1920, -1080);  // the room's origin (the ring's place) in the middle
    refresh_view_cache();
    game_frames(1);
  }
  // A layer of the test's own: the one the ranch's controller makes on entering goes first.
  o_shadows& layer() {
    if (!own_layer_) {
      with(o_shadows_object(), [](Instance& i) { instance_destroy(i.id.value()); });
      own_layer_ = true;
    }
    if (!instance_exists(o_shadows_object())) instance_create(o_shadows_object());
    return *instance_get<o_shadows>(instance_find(o_shadows_object(), 0));
  }
  std::vector<uint32_t> frame() {
    game_frames(1);
    return backbuffer_pixels();
  }
  OffscreenPlatform platform_;
  bool own_layer_ = false;
};

TEST_F(Shadows, CreatedWithTheActsFloor) {
  enter("rm_ranch");
  o_shadows& s = layer();
  EXPECT_EQ(s.depth, 100000);
  EXPECT_EQ(s.shadow_color, Value(1858));
  EXPECT_EQ(s.shadow_color_prior, Value(1858));
  EXPECT_EQ(s.terrain_sprite, assets_sprite_find("sp_act_ground_flats"));
  EXPECT_FALSE(static_cast<bool>(s.cosmic_mode));
  EXPECT_EQ(s.arena_scale, (ARENA_WIDTH + Value(600)) / Value(2048));
  EXPECT_EQ(surface_get_width(real(s.shadow_surface)), 3840);
  frame();
  EXPECT_EQ(surface_get_width(real(s.shadow_surface)), 1280);  // the application surface's
  const double surface = real(s.shadow_surface);
  s.on_room_end();
  EXPECT_FALSE(surface_exists(surface));
}

TEST_F(Shadows, TheRingOnlyInTheBattleRoomWhileTheSettingShowsIt) {
  enter("rm_ranch");
  layer();
  const auto ranch_ring = frame();
  ARENA_RING_VISIBLE = false;
  EXPECT_EQ(frame(), ranch_ring);
  ARENA_RING_VISIBLE = true;
  EXPECT_EQ(frame(), ranch_ring);

  enter("rm_battle");  // the battle object makes its camera and the layer
  ASSERT_EQ(instance_number(o_shadows_object()), 1);
  view_set_size(3840, 2160);
  view_set_pos(-1920, -1080);
  refresh_view_cache();
  with<o_gameplay_camera>(o_gameplay_camera_object(),
                          [](o_gameplay_camera& c) { instance_destroy(c.id.value()); });
  const auto battle_ring = frame();
  ARENA_RING_VISIBLE = false;
  const auto battle_bare = frame();
  EXPECT_NE(battle_ring, battle_bare);
  EXPECT_EQ(battle_bare, ranch_ring);
}

TEST_F(Shadows, OverlappingShadowsAreNoDarkerThanOne) {
  enter("rm_ranch");
  layer();
  const auto bare = frame();
  auto cast = [] {
    instance_get<eff_shadow>(instance_create(0, 0, eff_shadow_object()))->radius = 1000;
  };
  cast();
  const auto one = frame();
  cast();
  const auto two = frame();
  EXPECT_NE(one, bare);
  // The shadow darkens the floor where it lies and only there; a second one on it may fill in
  // the soft rim but never goes darker than a single shadow's core.
  const int w = render_backbuffer_width();
  const size_t centre = static_cast<size_t>(90 * w + 160), corner = static_cast<size_t>(5 * w + 5);
  EXPECT_NE(one[centre], bare[centre]);
  EXPECT_EQ(two[centre], one[centre]);
  EXPECT_EQ(one[corner], bare[corner]);
  auto brightness = [](uint32_t p) { return (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF); };
  int darkest_drop_one = 0, darkest_drop_two = 0;
  for (size_t i = 0; i < bare.size(); ++i) {
    const int b = static_cast<int>(brightness(bare[i]));
    darkest_drop_one = std::max(darkest_drop_one, b - static_cast<int>(brightness(one[i])));
    darkest_drop_two = std::max(darkest_drop_two, b - static_cast<int>(brightness(two[i])));
  }
  EXPECT_GT(darkest_drop_one, 0);
  EXPECT_LE(darkest_drop_two, darkest_drop_one);
}

TEST_F(Shadows, AShadowSpansTwiceItsRadiusInTheActsColour) {
  enter("rm_ranch");
  layer();
  const auto bare = frame();
  // A radius of 600 room pixels under the middle of the view: 1200 of its 3840 room pixels
  // across, 100 of the picture's 320.
  instance_get<eff_shadow>(instance_create(0, 0, eff_shadow_object()))->radius = 600;
  const auto shaded = frame();
  const int w = render_backbuffer_width(), h = render_backbuffer_height();
  auto changed = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y * w + x);
    return (shaded[i] & 0xFFFFFF) != (bare[i] & 0xFFFFFF);
  };
  int left = w, right = -1, top = h, bottom = -1;
  for (int x = 0; x < w; ++x) {
    if (changed(x, h / 2)) left = std::min(left, x), right = std::max(right, x);
  }
  for (int y = 0; y < h; ++y) {
    if (changed(w / 2, y)) top = std::min(top, y), bottom = std::max(bottom, y);
  }
  EXPECT_GE(right - left + 1, 85);
  EXPECT_LE(right - left + 1, 102);
  // Lying on the ground: as flat as the sprite, 90 of its 240 pixels high.
  EXPECT_LE(bottom - top + 1, 40);
  // The core is the act's colour laid over the floor at 0.4, whatever colour the sprite has.
  const uint32_t floor = bare[static_cast<size_t>(h / 2 * w + w / 2)];
  const uint32_t core = shaded[static_cast<size_t>(h / 2 * w + w / 2)];
  const int shadow = 1858;  // the first act's: red 66, green 7, blue 0
  for (int channel = 0; channel < 3; ++channel) {
    const int f = static_cast<int>((floor >> (16 - 8 * channel)) & 0xFF);
    const int s = (shadow >> (8 * channel)) & 0xFF;
    EXPECT_NEAR(static_cast<int>((core >> (16 - 8 * channel)) & 0xFF), 0.6 * f + 0.4 * s, 3)
        << "channel " << channel;
  }
}

TEST_F(Shadows, CosmicModeRecoloursTheFallenOnce) {
  enter("rm_ranch");
  o_shadows& s = layer();
  const double l = layer_create(99999);
  const double body = layer_sprite_create(l, 0, 0, assets_sprite_find("sp_shadow"));
  layer_sprite_blend(body, 1858);
  struct_set(UNCONSCIOUS_DUDE_SHADOWS, "d1", body);
  const auto plain = frame();
  EXPECT_EQ(layer_sprite_get_blend(body), 1858);  // no change of colour, no recolour
  s.cosmic_mode = true;
  const auto cosmic = frame();
  EXPECT_NE(cosmic, plain);
  EXPECT_EQ(s.shadow_color_prior, Value(3289650));
  EXPECT_EQ(layer_sprite_get_blend(body), 3289650);
  layer_sprite_blend(body, 255);
  frame();
  EXPECT_EQ(layer_sprite_get_blend(body), 255);  // once, not every frame
}

// The battle floor from the fighters' side: the camera frames six fighters over the terrain,
// a decal stamped across x = 1024 and the shadows under everyone.
class ShadowsPicture : public skirmada::testing::CombatTest {
 protected:
  void TearDown() override {
    decals_cleanup();
    game_set_platform(nullptr);
    render_close();
    RESOLUTION_MODE = 0;
    CombatTest::TearDown();
  }
  OffscreenPlatform platform_;
};

TEST_F(ShadowsPicture, AFloorWithADecalAndShadows) {
  ASSERT_TRUE(platform_.open(960, 540));
  game_set_platform(&platform_);
  init_depths();
  init_skd_depths();
  init_acts();
  WEEK = 1;
  ARENA_CENTER_X = 1100;
  ARENA_CENTER_Y = 700;
  arena_update_dimensions(1);
  RESOLUTION_MODE = 1;
  resolution_set(1920, 1080);
  dude_type("brawler");
  enemy_type("beast");
  instance_create(o_gameplay_camera_object());
  instance_create(o_shadows_object());
  for (int i = 0; i < 3; ++i) spawn_dude("brawler", 500 + 120 * i, 500 + 160 * i);
  for (int i = 0; i < 3; ++i) spawn_enemy("beast", 1700 - 120 * i, 900 - 160 * i).radius = 110;
  decal_draw(assets_sprite_find("sp_blood_splatter"), 0, 1024, 700, 2, 1);
  GAMEPLAY_STATE = 0;  // the intro: everyone stands and is framed
  for (int f = 0; f < 90; ++f) {
    TRELLANEFRAMES->seconds_delta = 1.0 / 60;
    game_frames(1);
    refresh_view_cache();  // the persistent controller's refresh
  }
  EXPECT_EQ(instance_number(o_combatant_object()), 6);
  EXPECT_TRUE(struct_exists(DECAL_SURFACES, "0_0"));
  EXPECT_TRUE(struct_exists(DECAL_SURFACES, "1_0"));
  // The decal shows on both sides of the cell border.
  const auto pixels = backbuffer_pixels();
  const int w = render_backbuffer_width(), h = render_backbuffer_height();
  auto at = [&](double rx, double ry) {
    const int px = static_cast<int>((rx - view_left()) / view_w() * w);
    const int py = static_cast<int>((ry - view_top()) / view_h() * h);
    return pixels.at(static_cast<size_t>(py * w + px)) & 0xFFFFFF;
  };
  const uint32_t floor_far = at(view_left() + 20, view_top() + 20);
  EXPECT_NE(at(1024 - 60, 700), floor_far);
  EXPECT_NE(at(1024 + 60, 700), floor_far);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skirmada_floor";
  std::filesystem::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("battle_floor.png"));
  file_set_save_area("");
  EXPECT_TRUE(std::filesystem::exists(dir / "battle_floor.png"));
}

}  // namespace
