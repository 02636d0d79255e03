/*
 * Checks the sprite drawing helpers by drawing the same thing twice and comparing the two
 * pictures: one through the helper, one through a plain engine call whose position and scale were
 * worked out by hand. Some results are also held against literal pixel boxes. Sprites are
 * registered once and shared, while each test gets a freshly opened 200 x 200 offscreen target.
 * The test of lines leans on draw_sprite_centered_ext for its reference pictures, so a failure in
 * the centring tests should be looked at first.
 */
#include "src/graphics/sprite_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::lit_box;
using skirmada::testing::LitBox;
using skirmada::testing::picture;

namespace {

class SpriteDrawing : public ::testing::Test {
 protected:
  // Runs once, before any SetUp, so the sprites are registered while no offscreen target is open.
  // The corner and middle sprites share a size and differ only in origin, which is what separates
  // the visual centre from the origin in the cases below.
  static void SetUpTestSuite() {
    corner = sprite_register("sp_centre_corner", 32, 16, 0, 0);
    middle = sprite_register("sp_centre_middle", 32, 16, 16, 8);
    tile = sprite_register("sp_line_tile", 10, 10, 0, 0);
    big = sprite_register("sp_pixels_big", 64, 32, 0, 0);
  }
  void SetUp() override {
    ASSERT_TRUE(render_open_offscreen(200, 200));
    engine::detail::draw_state_reset();
  }
  // Runs even when an ASSERT ends a test early, so the linear filtering that the snapping test
  // turns on does not reach the next test.
  void TearDown() override {
    gpu_set_texfilter(false);
    render_close();
  }

  static inline Value corner, middle, tile, big;
};

TEST_F(SpriteDrawing, TheVisualCentreLandsOnThePoint) {
  // With rotation r, the centre offset (x, y) from the origin, already scaled, turns into (x cos r
  // + y sin r, y cos r - x sin r), because y grows downwards. The origin belongs at (100, 100)
  // minus that. For the corner sprite at scale 2 and 90 degrees the offset (32, 16) becomes (16,
  // -32), which gives (84, 132). The right and bottom of a frame are exclusive: 84 to 116 is 32
  // pixels.
  struct Case {
    Value sprite;
    double xscale, yscale, rotation;
    double px, py;  // where the engine is asked to draw the origin
    LitBox frame;
  } cases[] = {
      {corner, 1, 1, 0, 84, 92, {84, 92, 116, 108}},
      {corner, 1, 1, 90, 92, 116, {92, 84, 108, 116}},
      {corner, 1, 1, 180, 116, 108, {84, 92, 116, 108}},
      {corner, 1, 1, 270, 108, 84, {92, 84, 108, 116}},
      {middle, 1, 1, 0, 100, 100, {84, 92, 116, 108}},
      {middle, 1, 1, 90, 100, 100, {92, 84, 108, 116}},
      {middle, 1, 1, 180, 100, 100, {84, 92, 116, 108}},
      {corner, 2, 1, 0, 68, 92, {68, 92, 132, 108}},
      {corner, -1, 1, 0, 116, 92, {84, 92, 116, 108}},
      {corner, 2, 2, 90, 84, 132, {84, 68, 116, 132}},
  };
  for (const Case& c : cases) {
    const auto got = picture([&] {
      draw_sprite_centered_ext(c.sprite, 0, 100, 100, c.xscale, c.yscale, c.rotation, c_white, 1);
    });
    const auto expected = picture([&] {
      draw_sprite_ext(c.sprite, 0, c.px, c.py, c.xscale, c.yscale, c.rotation, c_white, 1);
    });
    // The literal box ties the result to known pixels, whatever the reference call draws. It
    // cannot tell 0 degrees from 180, since both fill the same box, so the pictures are compared
    // as well.
    const LitBox b = lit_box(got);
    EXPECT_EQ(b.left, c.frame.left) << c.rotation << " " << c.xscale;
    EXPECT_EQ(b.top, c.frame.top) << c.rotation << " " << c.xscale;
    EXPECT_EQ(b.right, c.frame.right) << c.rotation << " " << c.xscale;
    EXPECT_EQ(b.bottom, c.frame.bottom) << c.rotation << " " << c.xscale;
    EXPECT_TRUE(got == expected) << c.rotation << " " << c.xscale;
  }
  // One scale: the same places.
  for (const Case& c : cases) {
    // The helper with a single scale cannot express the cases 2 x 1 and -1 x 1. In the others, its
    // default snapping changes nothing, because the target point (100, 100) is whole.
    if (c.xscale != c.yscale) continue;
    const auto got = picture(
        [&] { draw_sprite_centered(c.sprite, 0, 100, 100, c.xscale, c.rotation, c_white, 1); });
    const auto expected = picture([&] {
      draw_sprite_ext(c.sprite, 0, c.px, c.py, c.xscale, c.yscale, c.rotation, c_white, 1);
    });
    EXPECT_TRUE(got == expected) << c.rotation << " " << c.xscale;
  }
}

TEST_F(SpriteDrawing, SnappingDefaultsDifferBetweenTheTwo) {
  // Scaled with linear filtering, a fraction of a pixel shows.
  gpu_set_texfilter(true);
  auto at = [&](double x, double y) {
    return picture([&] { draw_sprite_ext(corner, 0, x, y, 2, 2, 0, c_white, 1); });
  };
  // At scale 2 the centre lies (32, 16) from the corner origin, so a target of (100.4, 100.3) puts
  // the origin at (68.4, 84.3), or at (68, 84) once snapped.
  const auto unsnapped = at(68.4, 84.3), snapped = at(68, 84);
  // If both pictures were equal, every check below would pass with either default, so the test
  // stops here.
  ASSERT_FALSE(unsnapped == snapped);
  EXPECT_TRUE(unsnapped == picture([&] {
                draw_sprite_centered_ext(corner, 0, 100.4, 100.3, 2, 2, 0, c_white, 1);
              }));
  EXPECT_TRUE(snapped == picture([&] {
                draw_sprite_centered_ext(corner, 0, 100.4, 100.3, 2, 2, 0, c_white, 1, true);
              }));
  // An undefined snap argument means the same as leaving it out: no snapping for this function,
  // snapping for draw_sprite_centered below.
  EXPECT_TRUE(unsnapped == picture([&] {
                draw_sprite_centered_ext(corner, 0, 100.4, 100.3, 2, 2, 0, c_white, 1, undefined);
              }));
  EXPECT_TRUE(snapped ==
              picture([&] { draw_sprite_centered(corner, 0, 100.4, 100.3, 2, 0, c_white, 1); }));
  EXPECT_TRUE(snapped == picture([&] {
                draw_sprite_centered(corner, 0, 100.4, 100.3, 2, 0, c_white, 1, undefined);
              }));
  EXPECT_TRUE(unsnapped == picture([&] {
                draw_sprite_centered(corner, 0, 100.4, 100.3, 2, 0, c_white, 1, false);
              }));
}

TEST_F(SpriteDrawing, PartsFitsAndPlainScales) {
  // A 20 x 10 part at scale 2 centred on (50, 50) starts at (30, 40).
  EXPECT_TRUE(
      picture([&] { draw_sprite_part_centered(corner, 0, 50, 50, 4, 2, 20, 10, 2, c_white, 1); }) ==
      picture([&] { draw_sprite_part_ext(corner, 0, 4, 2, 20, 10, 30, 40, 2, 2, c_white, 1); }));
  // A 64 x 32 sprite fitted to 32 pixels is drawn at 0.5, its origin on the point.
  const auto fitted = picture([&] { draw_sprite_pixels(big, 0, 20, 30, 32, 0, c_white, 1); });
  EXPECT_TRUE(fitted == picture([&] { draw_sprite_ext(big, 0, 20, 30, 0.5, 0.5, 0, c_white, 1); }));
  const LitBox b = lit_box(fitted);
  // The 64 pixel side comes out at exactly 32 and the other keeps the proportion, 32 * 0.5 = 16.
  EXPECT_EQ(b.right - b.left, 32);
  EXPECT_EQ(b.bottom - b.top, 16);
  // Unrotated and untinted, whatever the draw colour.
  draw_set_colour(c_red);
  // The last two arguments are one scale for both axes and the alpha. The red draw colour set
  // before must not tint the sprite, so the reference is drawn in white.
  EXPECT_TRUE(picture([&] { draw_sprite_scaled(corner, 0, 10, 10, 3, 0.5); }) ==
              picture([&] { draw_sprite_ext(corner, 0, 10, 10, 3, 3, 0, c_white, 0.5); }));
}

TEST_F(SpriteDrawing, LinesOfCopies) {
  struct Copy {
    double x, y, scale, rotation;
  };
  // Copy k stands at (x0 + k * dx, y0 + k * dy), so x0 and y0 are the centre of the first copy,
  // half a step in from the start of the line.
  auto copies = [](int n, double x0, double dx, double y0, double dy, double scale, double rot) {
    std::vector<Copy> out;
    for (int k = 0; k < n; ++k) out.push_back({x0 + k * dx, y0 + k * dy, scale, rot});
    return out;
  };
  // The count is the length over the step, rounded up: 100 / 12 gives 9 copies. Stretching then
  // makes them fill the line exactly: nine gaps of 2 leave 82 pixels for nine tiles of 10, hence
  // scale 82 / 90 and a step of 100 / 9. Unstretched copies keep their scale and may run past the
  // end, as with 95 pixels, where the tenth tile covers 90 to 100. A step of 0, from spacing -10
  // or scale 0, draws nothing.
  struct Case {
    const char* what;
    double x1, y1, x2, y2, spacing, scale;
    Value stretch;
    std::vector<Copy> expected;
  } cases[] = {
      {"100 long", 0, 50, 100, 50, 0, 1, undefined, copies(10, 5, 10, 50, 0, 1, 0)},
      {"95 long, stretched", 0, 50, 95, 50, 0, 1, true, copies(10, 4.75, 9.5, 50, 0, 0.95, 0)},
      {"95 long, not stretched", 0, 50, 95, 50, 0, 1, false, copies(10, 5, 10, 50, 0, 1, 0)},
      {"downwards", 50, 0, 50, 100, 0, 1, undefined, copies(10, 50, 0, 5, 10, 1, 270)},
      {"spacing 2, stretched", 0, 50, 100, 50, 2, 1, undefined,
       copies(9, 100.0 / 18, 100.0 / 9, 50, 0, 82.0 / 90, 0)},
      {"spacing 2, not stretched", 0, 50, 100, 50, 2, 1, false, copies(9, 6, 12, 50, 0, 1, 0)},
      {"scale 2", 0, 50, 100, 50, 0, 2, undefined, copies(5, 10, 20, 50, 0, 2, 0)},
      {"no length", 30, 30, 30, 30, 0, 1, undefined, {}},
      {"no step", 0, 50, 100, 50, -10, 1, undefined, {}},
      {"no width", 0, 50, 100, 50, 0, 0, undefined, {}},
  };
  for (const Case& c : cases) {
    const auto got = picture([&] {
      draw_sprite_line(tile, c.x1, c.y1, c.x2, c.y2, c.spacing, c_white, 1, c.scale, c.stretch);
    });
    const auto expected = picture([&] {
      for (const Copy& k : c.expected) {
        // This function leaves fractional centres such as 4.75 alone by default, where
        // draw_sprite_centered would snap them. A case without copies compares against a picture
        // with nothing drawn.
        draw_sprite_centered_ext(tile, 0, k.x, k.y, k.scale, k.scale, k.rotation, c_white, 1);
      }
    });
    EXPECT_TRUE(got == expected) << c.what;
  }
  // Nine arguments stretch.
  EXPECT_TRUE(picture([&] { draw_sprite_line(tile, 0, 50, 95, 50, 0, c_white, 1, 1); }) ==
              picture([&] { draw_sprite_line(tile, 0, 50, 95, 50, 0, c_white, 1, 1, true); }));
}

}  // namespace
