// A sheet of every fighter body in its three frames (standing, down, striking), drawn offscreen
// and saved as assets_fighter_bodies.png in the temporary folder (under skirmada_asset_pictures),
// so that the placeholders can be looked at. Each body is fitted to its cell by its bounding box
// with its feet on the cell's ground line; a small cross marks where the foot position lands.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "src/assets/assets.h"
#include "src/assets/sprites.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Body {
  std::string label, sprite;
  double foot_x, foot_y;
};

std::vector<Body> every_body() {
  std::vector<Body> out;
  for (std::string_view t : assets_dude_type_ids()) {
    out.push_back(
        {std::string(t), assets_dude_body_name(t), ASSETS_DUDE_FOOT_X, ASSETS_DUDE_FOOT_Y});
  }
  out.push_back({"druid bear", "sp_dude_druid_bear", ASSETS_DUDE_FOOT_X, ASSETS_DUDE_FOOT_Y});
  for (const EnemyBody& e : assets_enemy_bodies()) {
    if (!e.body_of.empty()) continue;
    out.push_back({std::string(e.id), assets_enemy_body_name(e.id), e.foot_x, e.foot_y});
  }
  out.push_back({"teddy", "sp_enemy_teddy", 159, 154});
  out.push_back({"vozezer emerged", "sp_enemy_vozezer_emerged", 700, 1546});
  out.push_back({"vozezer cosmic", "sp_enemy_vozezer_cosmic", 1400, 2294});
  return out;
}

constexpr int kCell = 84, kLabel = 16, kPerRow = 8;

TEST(AssetBodySheet, EveryBodyInItsThreeFramesStandsOnItsFeet) {
  engine_reset();
  assets_register_all();
  const std::vector<Body> bodies = every_body();
  const int rows = static_cast<int>((bodies.size() + kPerRow - 1) / kPerRow);
  const int width = kPerRow * 3 * kCell, height = rows * (kCell + kLabel);
  ASSERT_TRUE(render_open_offscreen(width, height));
  draw_clear(make_colour_rgb(40, 44, 52));
  Value font = font_add("DejaVuSans.ttf", 8, false, false, 32, 128);
  draw_set_font(font);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Body& b = bodies[i];
    Value s = asset_get_index(b.sprite);
    ASSERT_TRUE(sprite_exists(s)) << b.sprite;
    const double bw = sprite_get_bbox_right(s) - sprite_get_bbox_left(s) + 1;
    const double bh = sprite_get_bbox_bottom(s) - sprite_get_bbox_top(s) + 1;
    const double scale = std::min((kCell - 8) / bw, (kCell - 8) / bh);
    const int col = static_cast<int>(i % kPerRow), row = static_cast<int>(i / kPerRow);
    const double top = row * (kCell + kLabel);
    for (int f = 0; f < 3; ++f) {
      const double left = (col * 3 + f) * kCell;
      // The figure's box centred in the cell, its bottom (the feet) 4 px above the cell's end.
      const double ground = top + kCell - 4;
      const double cx = left + kCell / 2.0;
      const double bx = (sprite_get_bbox_left(s) + sprite_get_bbox_right(s)) / 2;
      const double x = cx + (sprite_get_xoffset(s) - bx) * scale;
      const double y = ground - (sprite_get_bbox_bottom(s) - sprite_get_yoffset(s)) * scale;
      draw_set_colour(make_colour_rgb(70, 76, 88));
      draw_rectangle(left + 1, top + 1, left + kCell - 2, top + kCell - 2, true);
      draw_line(left + 2, ground, left + kCell - 3, ground);
      draw_sprite_ext(s, f, x, y, scale, scale, 0, c_white, 1);
      // Where the foot position lands: it must lie on the ground line.
      const double fx = x + (b.foot_x - sprite_get_xoffset(s)) * scale;
      const double fy = y + (b.foot_y - sprite_get_yoffset(s)) * scale;
      EXPECT_NEAR(fy, ground, 0.5) << b.label;
      draw_set_colour(c_red);
      draw_line(fx - 3, fy, fx + 3, fy);
      draw_line(fx, fy - 3, fx, fy + 3);
    }
    draw_set_colour(c_white);
    draw_text(col * 3 * kCell + 4, top + kCell + 1, b.label);
  }
  SDL_Surface* sheet = render_read_backbuffer();
  ASSERT_NE(sheet, nullptr);
  // Each body's three frames differ, and its standing frame touches the ground at its feet.
  auto px = [&](int x, int y) {
    return static_cast<uint32_t*>(sheet->pixels)[y * (sheet->pitch / 4) + x];
  };
  for (size_t i = 0; i < bodies.size(); ++i) {
    const int col = static_cast<int>(i % kPerRow), row = static_cast<int>(i / kPerRow);
    const int top = row * (kCell + kLabel);
    std::vector<std::vector<uint32_t>> frames(3);
    for (int f = 0; f < 3; ++f) {
      const int left = (col * 3 + f) * kCell;
      for (int y = top + 4; y < top + kCell - 6; ++y) {
        for (int x = left + 4; x < left + kCell - 4; ++x) frames[f].push_back(px(x, y));
      }
    }
    EXPECT_NE(frames[0], frames[1]) << bodies[i].label << ": standing looks like down";
    EXPECT_NE(frames[0], frames[2]) << bodies[i].label << ": standing looks like striking";
  }
  std::vector<uint8_t> png = render_encode_png(sheet);
  SDL_FreeSurface(sheet);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "skirmada_asset_pictures";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "assets_fighter_bodies.png").string();
  EXPECT_TRUE(file_write_atomic(path, png.data(), png.size())) << path;
  std::printf("fighter body sheet: %s (%d x %d, %zu bodies)\n", path.c_str(), width, height,
              bodies.size());
  font_delete(font);
  render_close();
}

}  // namespace
