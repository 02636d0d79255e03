#include "engine/graphics/sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba& o) const {
    return std::abs(r - o.r) <= 3 && std::abs(g - o.g) <= 3 && std::abs(b - o.b) <= 3 &&
           std::abs(a - o.a) <= 3;
  }
};

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

Rgba px(int x, int y) {
  uint32_t p = render_read_pixel(x, y);
  return Rgba{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
              static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
}

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// An ARGB surface filled by a function of the pixel.
template <class F>
SDL_Surface* make_image(int w, int h, F colour_at) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = colour_at(x, y);
  }
  return s;
}

void write_png(const fs::path& path, SDL_Surface* s) {
  std::vector<uint8_t> png = render_encode_png(s);
  SDL_FreeSurface(s);
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(file_write_atomic(path.string(), png.data(), png.size()));
}

// Quadrants of a w x w image: red, green / blue, white.
uint32_t quadrants(int x, int y, int w) {
  bool right = x >= w / 2, bottom = y >= w / 2;
  if (!bottom) return right ? 0xFF00FF00 : 0xFFFF0000;
  return right ? 0xFFFFFFFF : 0xFF0000FF;
}

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> n{0};
    dir_ = fs::temp_directory_path() /
           ("skirmada_sprite_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(dir_ / "sprites");
    file_set_included_area(dir_.string());
  }
  void TearDown() override {
    render_close();
    detail::draw_state_reset();
    file_set_included_area("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A unique name for this test's sprites (the manifest lives as long as the program).
  std::string name(const std::string& base) {
    return "sp_" + base + "_" + std::to_string(reinterpret_cast<uintptr_t>(this) % 100000);
  }
  fs::path dir_;
};

TEST_F(SpriteTest, PlaceholderAnswersTheManifestsFacts) {
  SpriteDef d;
  d.name = name("relic_probe");
  d.width = 48;
  d.height = 40;
  d.xoffset = 24;
  d.yoffset = 20;
  d.frames = 3;
  d.speed = 10;
  d.speed_per_game_frame = false;
  Value s = sprite_register(d);
  EXPECT_TRUE(sprite_exists(s));
  EXPECT_EQ(asset_get_index(d.name), s);
  EXPECT_EQ(asset_get_type(d.name), asset_sprite);
  EXPECT_EQ(sprite_get_name(s), d.name);
  EXPECT_EQ(sprite_get_width(s), 48);
  EXPECT_EQ(sprite_get_height(s), 40);
  EXPECT_EQ(sprite_get_xoffset(s), 24);
  EXPECT_EQ(sprite_get_yoffset(s), 20);
  EXPECT_EQ(sprite_get_number(s), 3);
  EXPECT_EQ(sprite_get_bbox_left(s), 0);
  EXPECT_EQ(sprite_get_bbox_right(s), 47);
  EXPECT_EQ(sprite_get_bbox_bottom(s), 39);
  EXPECT_EQ(sprite_get_speed(s), 10);
  EXPECT_EQ(sprite_get_speed_type(s), spritespeed_framespersecond);
  EXPECT_FALSE(sprite_from_file(s));
  Value info = sprite_get_info(s);
  EXPECT_EQ(info["type"], Value(0));
  EXPECT_EQ(info["num_subimages"], Value(3));
  // The origin moves for good.
  sprite_set_offset(s, 3, 4);
  EXPECT_EQ(sprite_get_xoffset(s), 3);
  EXPECT_EQ(sprite_get_yoffset(s), 4);
  // Values that name no sprite.
  EXPECT_FALSE(sprite_exists(Value(-1)));
  EXPECT_FALSE(sprite_exists(Value(1e9)));
  EXPECT_FALSE(sprite_exists(Value("sp_relic_probe")));
  EXPECT_EQ(sprite_get_name(Value(-1)), "<undefined>");
  EXPECT_EQ(sprite_get_width(Value(-1)), 0);
  EXPECT_TRUE(sprite_get_info(Value(-1)).is_undefined());
  // The index as a plain number works too.
  EXPECT_EQ(sprite_get_width(Value(static_cast<double>(s.integer()))), 48);
}

// Also after another hook was set and taken away in between (as a test of the instances' own
// hook does): the sprites registered since bring the sprites' hook back.
TEST_F(SpriteTest, InstancesSeeTheSpritesFacts) {
  sprite_register(name("earlier_probe"), 8, 8, 0, 0);
  instance_set_sprite_hook(nullptr);
  Value s = sprite_register(name("dude_probe"), 20, 30, 10, 28, 4);
  SpriteFacts f;
  ASSERT_TRUE(instance_sprite_facts(s, f));
  EXPECT_EQ(f.frames, 4);
  EXPECT_EQ(f.width, 20);
  EXPECT_EQ(f.yoffset, 28);
  EXPECT_FALSE(instance_sprite_facts(Value(-1), f));
}

TEST_F(SpriteTest, PlaceholdersAreReadableDistinctAndDifferByFrame) {
  const char* families[] = {"relic_a", "tr_b", "dude_c", "enemy_d", "particle_e", "panel_f"};
  std::vector<std::vector<uint32_t>> firsts;
  for (const char* fam : families) {
    Value s = sprite_register(name(fam), 32, 32, 16, 30, 2);
    int64_t i = s.integer();
    SDL_Surface* f0 = detail::sprite_placeholder_pixels(i, 0);
    SDL_Surface* f1 = detail::sprite_placeholder_pixels(i, 1);
    ASSERT_NE(f0, nullptr);
    ASSERT_NE(f1, nullptr);
    std::vector<uint32_t> a(static_cast<uint32_t*>(f0->pixels),
                            static_cast<uint32_t*>(f0->pixels) + 32 * 32);
    std::vector<uint32_t> b(static_cast<uint32_t*>(f1->pixels),
                            static_cast<uint32_t*>(f1->pixels) + 32 * 32);
    int opaque = 0;
    for (uint32_t p : a) opaque += (p >> 24) > 128;
    EXPECT_GT(opaque, 32 * 32 / 10) << fam << " is nearly blank";
    EXPECT_NE(a, b) << fam << ": frames look the same";
    for (const auto& other : firsts) EXPECT_NE(a, other) << fam << " looks like another sprite";
    firsts.push_back(a);
    SDL_FreeSurface(f0);
    SDL_FreeSurface(f1);
  }
}

TEST_F(SpriteTest, PngStripReplacesThePlaceholder) {
  std::string n = name("strip");
  // Three frames of 8 x 6; the middle frame has opaque pixels only from (2, 1) to (5, 4).
  write_png(dir_ / "sprites" / (n + "_strip3.png"), make_image(24, 6, [](int x, int y) {
              int f = x / 8, fx = x % 8;
              if (f == 1) return (fx >= 2 && fx <= 5 && y >= 1 && y <= 4) ? 0xFFFFFFFFu : 0u;
              return f == 0 ? 0xFFFF0000u : 0x800000FFu;
            }));
  Value s = sprite_register(n, 16, 12, 8, 12, 1);  // manifest: 16 x 12, origin at the feet
  EXPECT_TRUE(sprite_from_file(s));
  EXPECT_EQ(sprite_get_number(s), 3);
  EXPECT_EQ(sprite_get_width(s), 8);
  EXPECT_EQ(sprite_get_height(s), 6);
  EXPECT_EQ(sprite_get_xoffset(s), 4);  // the origin keeps its place relative to the size
  EXPECT_EQ(sprite_get_yoffset(s), 6);
  // The opaque pixels of all frames: frames 0 and 2 fill the whole frame.
  EXPECT_EQ(sprite_get_bbox_left(s), 0);
  EXPECT_EQ(sprite_get_bbox_right(s), 7);
  EXPECT_EQ(sprite_get_bbox_bottom(s), 5);
  ASSERT_TRUE(render_open_offscreen(32, 32));
  draw_clear(c_black);
  draw_sprite_ext(s, 1, 10, 10, 1, 1, 0, c_white, 1);  // top-left at (6, 4)
  EXPECT_EQ(px(8, 5), kWhite);
  EXPECT_EQ(px(7, 5), kBlack);
  draw_sprite_ext(s, 3, 20, 10, 1, 1, 0, c_white, 1);  // frame 3 wraps to frame 0
  EXPECT_EQ(px(17, 6), kRed);
  draw_sprite_ext(s, -1, 20, 20, 1, 1, 0, c_white, 1);  // outside events: frame 0
  EXPECT_EQ(px(17, 16), kRed);
}

TEST_F(SpriteTest, OneFilePerFrameAndPlainFiles) {
  std::string n = name("frames");
  for (int k = 0; k < 2; ++k) {
    write_png(dir_ / "sprites" / (n + "_" + std::to_string(k) + ".png"),
              make_image(5, 7, [k](int, int) { return k ? 0xFF00FF00u : 0xFFFF0000u; }));
  }
  Value s = sprite_register(n, 10, 10, 0, 0, 4);
  EXPECT_EQ(sprite_get_number(s), 2);
  EXPECT_EQ(sprite_get_width(s), 5);
  EXPECT_EQ(sprite_get_height(s), 7);

  // A plain file holds the manifest's frames when its width divides by them, else one frame.
  std::string p = name("plain");
  write_png(dir_ / "sprites" / (p + ".png"),
            make_image(12, 4, [](int, int) { return 0xFFFFFFFFu; }));
  EXPECT_EQ(sprite_get_number(sprite_register(p, 4, 4, 0, 0, 3)), 3);
  EXPECT_EQ(sprite_get_width(sprite_register(p, 4, 4, 0, 0, 3)), 4);
  EXPECT_EQ(sprite_get_number(sprite_register(p, 4, 4, 0, 0, 5)), 1);
  EXPECT_EQ(sprite_get_width(sprite_register(p, 4, 4, 0, 0, 5)), 12);

  // Taking the file away and reloading brings the placeholder and the manifest back.
  fs::remove(dir_ / "sprites" / (p + ".png"));
  sprite_reload_files();
  Value q = asset_get_index(p);
  EXPECT_FALSE(sprite_from_file(q));
  EXPECT_EQ(sprite_get_width(q), 4);
  EXPECT_EQ(sprite_get_number(q), 5);
}

class SpriteDrawTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    std::string n = name("quad");
    write_png(dir_ / "sprites" / (n + ".png"),
              make_image(8, 8, [](int x, int y) { return quadrants(x, y, 8); }));
    spr_ = sprite_register(n, 8, 8, 4, 4, 1);
    ASSERT_TRUE(render_open_offscreen(64, 64));
    draw_clear(c_black);
  }
  Value spr_;
};

TEST_F(SpriteDrawTest, ScaleRotationColourAndAlpha) {
  // Scale 2 about the centre origin: 16 x 16 from (12, 12).
  draw_sprite_ext(spr_, 0, 20, 20, 2, 2, 0, c_white, 1);
  EXPECT_EQ(px(13, 13), kRed);
  EXPECT_EQ(px(26, 13), kGreen);
  EXPECT_EQ(px(13, 26), kBlue);
  EXPECT_EQ(px(26, 26), kWhite);
  EXPECT_EQ(px(11, 13), kBlack);
  EXPECT_EQ(px(28, 28), kBlack);
  // Turned 90 degrees counter-clockwise: the top-left (red) quadrant goes to the bottom-left.
  draw_clear(c_black);
  draw_sprite_ext(spr_, 0, 20, 20, 2, 2, 90, c_white, 1);
  EXPECT_EQ(px(14, 26), kRed);
  EXPECT_EQ(px(14, 14), kGreen);
  EXPECT_EQ(px(26, 26), kBlue);
  EXPECT_EQ(px(26, 14), kWhite);
  // Mirrored: the red quadrant on the right.
  draw_clear(c_black);
  draw_sprite_ext(spr_, 0, 20, 20, -1, 1, 0, c_white, 1);
  EXPECT_EQ(px(22, 17), kRed);
  EXPECT_EQ(px(17, 17), kGreen);
  // The colour multiplies and the alpha blends.
  draw_clear(c_black);
  draw_sprite_ext(spr_, 0, 20, 20, 1, 1, 0, c_yellow, 0.5);
  EXPECT_EQ(px(22, 22), (Rgba{128, 128, 0, 255}));
  EXPECT_EQ(px(17, 17), (Rgba{128, 0, 0, 255}));
  EXPECT_EQ(px(17, 22), kBlack);  // blue times yellow is black
}

// Lit pixels of the target and whether all of them lie inside the rectangle (edges included).
int lit_pixels(int x0, int y0, int x1, int y1, bool& inside) {
  SDL_Surface* s = render_read_backbuffer();
  int n = 0;
  inside = true;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & 0xFFFFFF) == 0) continue;
      ++n;
      inside = inside && x >= x0 && x <= x1 && y >= y0 && y <= y1;
    }
  }
  SDL_FreeSurface(s);
  return n;
}

TEST_F(SpriteDrawTest, TurnedAndMirroredCopiesLandPixelForPixel) {
  // Scale 2 about the centre origin at (20, 20): a 16 x 16 square from (12, 12) to (27, 27),
  // whatever the quarter turn or mirroring. Each case names the colours at the top-left,
  // top-right, bottom-left and bottom-right quadrants.
  struct Case {
    const char* what;
    double xs, ys, rot;
    Rgba tl, tr, bl, br;
  };
  const Case cases[] = {
      {"half turn", 2, 2, 180, kWhite, kBlue, kGreen, kRed},
      {"three quarters", 2, 2, 270, kBlue, kRed, kWhite, kGreen},
      {"upside down", 2, -2, 0, kBlue, kWhite, kRed, kGreen},
      {"mirrored and turned", -2, 2, 90, kRed, kBlue, kGreen, kWhite},
      {"both mirrored", -2, -2, 0, kWhite, kBlue, kGreen, kRed},
  };
  for (const Case& c : cases) {
    draw_clear(c_black);
    draw_sprite_ext(spr_, 0, 20, 20, c.xs, c.ys, c.rot, c_white, 1);
    EXPECT_EQ(px(13, 13), c.tl) << c.what;
    EXPECT_EQ(px(26, 13), c.tr) << c.what;
    EXPECT_EQ(px(13, 26), c.bl) << c.what;
    EXPECT_EQ(px(26, 26), c.br) << c.what;
    bool inside = false;
    EXPECT_EQ(lit_pixels(12, 12, 27, 27, inside), 256) << c.what;
    EXPECT_TRUE(inside) << c.what;
  }
  // A turn of 30 degrees counter-clockwise at scale 3: the quadrants' centres (6 pixels from
  // the middle on each axis) turn with it, and the square keeps its area within its edge.
  draw_clear(c_black);
  draw_sprite_ext(spr_, 0, 32, 32, 3, 3, 30, c_white, 1);
  EXPECT_EQ(px(23, 29), kRed);
  EXPECT_EQ(px(34, 23), kGreen);
  EXPECT_EQ(px(29, 40), kBlue);
  EXPECT_EQ(px(40, 34), kWhite);
  EXPECT_EQ(px(21, 21), kBlack);
  EXPECT_EQ(px(43, 43), kBlack);
  bool inside = false;
  int area = lit_pixels(15, 15, 48, 48, inside);
  EXPECT_NEAR(area, 576, 40);
  EXPECT_TRUE(inside);
  // Tinted, faded and added while turned.
  draw_clear(c_black);
  draw_sprite_ext(spr_, 0, 20, 20, -2, 2, 180, c_yellow, 0.5);
  EXPECT_EQ(px(13, 26), (Rgba{128, 0, 0, 255}));    // red, mirrored and turned to bottom-left
  EXPECT_EQ(px(26, 13), (Rgba{128, 128, 0, 255}));  // white, tinted yellow, at half alpha
  EXPECT_EQ(px(13, 13), kBlack);                    // blue times yellow
  gpu_set_blendmode(bm_add);
  draw_sprite_ext(spr_, 0, 20, 20, -2, 2, 180, c_white, 0.5);
  gpu_set_blendmode(bm_normal);
  EXPECT_EQ(px(13, 26), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(13, 13), (Rgba{0, 0, 128, 255}));
}

// A mirrored copy, added or blended, is the upright copy turned over: every pixel of the target
// matches the upright draw read from the far side of the sprite's origin. The picture is
// asymmetric both ways (a gradient each way, fading down, an L of white across its top and down its
// left edge) and drawn at scales that shrink it, keep it and stretch it, as arcs and glows are
// drawn.
TEST_F(SpriteTest, MirroredCopiesAreTheUprightCopyTurnedOver) {
  const std::string n = name("grad");
  write_png(dir_ / "sprites" / (n + ".png"), make_image(240, 40, [](int x, int y) -> uint32_t {
              if (y < 4 || x < 16) return 0xFFFFFFFF;
              return static_cast<uint32_t>(40 + y * 5) << 24 | static_cast<uint32_t>(x) << 16 |
                     static_cast<uint32_t>(y * 7) << 8 | static_cast<uint32_t>(60 + (x + y) / 2);
            }));
  const Value spr = sprite_register(n, 240, 40, 0, 20, 1);
  const int size = 200, ox = 100, oy = 100;
  ASSERT_TRUE(render_open_offscreen(size, size));
  // Into the back buffer, or into a surface (which keeps its alpha, so adding there is
  // composited on the CPU).
  const double surf = surface_create(size, size);
  auto draw = [&](double xs, double ys, bool additive, bool into_surface) {
    if (into_surface) surface_set_target(surf);
    draw_clear_alpha(c_black, 1);
    if (additive) gpu_set_blendmode(bm_add);
    draw_sprite_ext(spr, 0, ox, oy, xs, ys, 0, c_white, 1);
    gpu_set_blendmode(bm_normal);
    std::vector<uint32_t> out(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x)
        out[static_cast<size_t>(y) * size + x] = render_read_pixel(x, y);
    }
    if (into_surface) surface_reset_target();
    return out;
  };
  struct Case {
    double xs, ys;
    bool across, down;
  };
  const Case cases[] = {
      {1, 1, false, true},      {1, 1, true, false},      {1, 1, true, true},
      {0.25, 0.8, false, true}, {0.25, 0.8, true, false}, {0.25, 0.8, true, true},
      {1.5, 1.5, false, true},  {1.5, 1.5, true, true},
  };
  for (const bool into_surface : {false, true}) {
    for (const bool additive : {false, true}) {
      for (const Case& c : cases) {
        const std::vector<uint32_t> upright = draw(c.xs, c.ys, additive, into_surface);
        const std::vector<uint32_t> mirrored =
            draw(c.across ? -c.xs : c.xs, c.down ? -c.ys : c.ys, additive, into_surface);
        int lit = 0, differ = 0, first_x = -1, first_y = -1;
        for (int y = 0; y < size; ++y) {
          for (int x = 0; x < size; ++x) {
            const int mx = c.across ? 2 * ox - 1 - x : x, my = c.down ? 2 * oy - 1 - y : y;
            const uint32_t a = upright[static_cast<size_t>(y) * size + x];
            const uint32_t b = mx >= 0 && mx < size && my >= 0 && my < size
                                   ? mirrored[static_cast<size_t>(my) * size + mx]
                                   : 0xFF000000u;
            if ((a & 0xFFFFFF) != 0) ++lit;
            bool same = true;
            for (int shift : {0, 8, 16}) {
              same = same && std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                      static_cast<int>((b >> shift) & 0xFF)) <= 8;
            }
            if (!same && differ++ == 0) {
              first_x = x;
              first_y = y;
            }
          }
        }
        const std::string what = std::string(into_surface ? "into a surface, " : "") +
                                 (additive ? "added" : "blended") + " at " + std::to_string(c.xs) +
                                 " x " + std::to_string(c.ys) + (c.across ? " across" : "") +
                                 (c.down ? " down" : "");
        EXPECT_GT(lit, 0) << what;
        EXPECT_EQ(differ, 0) << what << ": first at (" << first_x << ", " << first_y << ")";
      }
    }
  }
  surface_free(surf);
}

TEST_F(SpriteDrawTest, PartsStretchingTilingAndQuads) {
  // The bottom-right quadrant only, top-left at (30, 30) whatever the origin, scaled by 3.
  draw_sprite_part_ext(spr_, 0, 4, 4, 4, 4, 30, 30, 3, 3, c_white, 1);
  EXPECT_EQ(px(31, 31), kWhite);
  EXPECT_EQ(px(41, 41), kWhite);
  EXPECT_EQ(px(43, 43), kBlack);
  EXPECT_EQ(px(29, 31), kBlack);
  // A part reaching past the frame is clipped to it.
  draw_clear(c_black);
  draw_sprite_part_ext(spr_, 0, 6, 0, 10, 2, 0, 0, 1, 1, c_white, 1);
  EXPECT_EQ(px(1, 1), kGreen);
  EXPECT_EQ(px(3, 1), kBlack);
  // Stretched over a rectangle.
  draw_clear(c_black);
  draw_sprite_stretched_ext(spr_, 0, 0, 0, 40, 20, c_white, 1);
  EXPECT_EQ(px(38, 2), kGreen);
  EXPECT_EQ(px(2, 18), kBlue);
  // Tiled over the whole target with one copy's origin on (4, 4): copies start at 0, 8, ...
  draw_clear(c_black);
  draw_sprite_tiled_ext(spr_, 0, 4, 4, 1, 1, c_white, 1);
  for (int t = 0; t < 64; t += 8) {
    EXPECT_EQ(px(t + 1, t + 1), kRed) << t;
    EXPECT_EQ(px(t + 6, t + 6), kWhite) << t;
  }
  // Four corners.
  draw_clear(c_black);
  draw_sprite_pos(spr_, 0, 10, 10, 50, 10, 50, 30, 10, 30, 1);
  EXPECT_EQ(px(12, 12), kRed);
  EXPECT_EQ(px(48, 28), kWhite);
}

class o_sprite_probe : public Instance {};

TEST_F(SpriteDrawTest, AnInstanceWithoutADrawEventDrawsItsSprite) {
  static const Value obj = object_register<o_sprite_probe>("o_sprite_probe", {});
  engine_reset();
  room_register("rm_sprite_probe", 64, 64);
  Value id = instance_create_depth(32, 32, 0, obj);
  Instance* i = instance_get(id);
  i->sprite_index = spr_;
  i->image_speed = 0;
  i->image_xscale = 2;
  i->image_yscale = 2;
  i->image_blend = c_lime;
  game_frame();
  EXPECT_EQ(px(34, 34), kGreen);  // white quadrant, tinted lime
  EXPECT_EQ(px(27, 27), kBlack);  // red quadrant times lime
  EXPECT_EQ(px(20, 20), kBlack);
  engine_reset();
}

TEST(SpriteHeadless, FactsWithoutARenderer) {
  render_close();
  Value s = sprite_register("sp_headless_probe", 12, 14, 6, 7, 2);
  EXPECT_EQ(sprite_get_width(s), 12);
  EXPECT_EQ(sprite_get_number(s), 2);
  draw_sprite_ext(s, 0, 0, 0, 1, 1, 0, c_white, 1);  // nothing to draw on; no crash
  Value tex = sprite_get_texture(s, 0);
  EXPECT_TRUE(tex.is_ptr());
  EXPECT_DOUBLE_EQ(texture_get_texel_width(tex), 1.0 / 12);
  EXPECT_DOUBLE_EQ(texture_get_texel_height(tex), 1.0 / 14);
  EXPECT_EQ(sprite_get_uvs(s, 0)[2], Value(1));
  EXPECT_EQ(texture_get_texel_width(Value(-1)), 0);
}

}  // namespace

TEST(SkeletalSprites, NoSpriteHasASkeleton) {
  EXPECT_EQ(skeleton_animation_get_duration("idle"), 0);
  EXPECT_FALSE(skeleton_get_minmax());
}
