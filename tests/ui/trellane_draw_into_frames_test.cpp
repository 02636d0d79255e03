// Drawing sprites and text by hand into a frame's canvas, offscreen: the fit, the padding as a
// fraction or as pixels, placement fractions, offsets, mirroring, the text's scale limits and
// shadow, and frames that draw nothing.

#include <gtest/gtest.h>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/trellane_draw_into_frames.h"
#include "tests/graphics/picture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Draws into an offscreen 400 x 300 target and compares the box of lit pixels. Boxes give left,
// top, right and bottom, the last two exclusive, so a full canvas reads {100, 100, 300, 200}.
class DrawIntoFrames : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(400, 300));
    // Drawing state and fonts are global, so both are reset lest settings from an earlier test
    // change the picture.
    engine::detail::draw_state_reset();
    engine::detail::fonts_reset();
    // A solid 40 x 20 sprite with its origin in its middle.
    sprite = sprite_register(SpriteDef{.name = "sp_ui_test_block",
                                       .width = 40,
                                       .height = 20,
                                       .xoffset = 20,
                                       .yoffset = 10,
                                       .shape = SpriteShape::Panel,
                                       .colour = 0xFFFFFF});
    // The canvas: 200 x 100 with its top-left corner at (100, 100).
    make(def({{"id", "canvas"}, {"size", pair(200, 100)}, {"position", pair(200, 150)}}));
  }
  void TearDown() override {
    render_close();
    engine::detail::fonts_reset();
    TrellaneTest::TearDown();
  }
  LitBox lit(const std::function<void()>& draw) { return lit_box(picture(draw)); }
  Value sprite;
};

TEST_F(DrawIntoFrames, SpritesFitThePaddedCanvasAndFollowPlacementAndOffsets) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    LitBox box;
  } cases[] = {
      {"defaults: fitted on the tighter axis, centred",
       [&] { trellane_draw_sprite_to_fit("canvas", sprite); },
       {100, 100, 300, 200}},
      {"padding 0.1: margins of 20 and 10",
       [&] { trellane_draw_sprite_to_fit("canvas", sprite, 0, 0.1); },
       {120, 110, 280, 190}},
      {"padding 1: one pixel on every side",
       [&] { trellane_draw_sprite_to_fit("canvas", sprite, 0, 1); },
       {102, 101, 298, 199}},
      {"placement [0, 0] ignores the padding's shift",
       [&] {
         // The sprite's middle lands on the canvas corner (100, 100); at scale 4 it reaches 80 and
         // 40 pixels each way.
         trellane_draw_sprite_to_fit("canvas", sprite, 0, 0.1, 1, 1, undefined, 0, 1, pair(0, 0));
       },
       {20, 60, 180, 140}},
      {"x offset 0.25: a quarter of the width",
       [&] {
         trellane_draw_sprite_to_fit("canvas", sprite, 0, 0, 1, 1, undefined, 0, 1, undefined,
                                     0.25);
       },
       {150, 100, 350, 200}},
      {"x offset -0.5: half the width left",
       [&] {
         // The 0.5 after the padding halves the fitted scale to 2.5, a 100 x 50 sprite, and the
         // offset moves its middle from x 200 to 100.
         trellane_draw_sprite_to_fit("canvas", sprite, 0, 0, 0.5, 1, undefined, 0, 1, undefined,
                                     -0.5);
       },
       {50, 125, 150, 175}},
      {"x offset 1: one pixel",
       [&] {
         // An offset of exactly 1 already counts as pixels, so the middle moves to 201 and not by
         // a full canvas width.
         trellane_draw_sprite_to_fit("canvas", sprite, 0, 0, 0.5, 1, undefined, 0, 1, undefined, 1);
       },
       {151, 125, 251, 175}},
      {"mirrored at the same size",
       [&] { trellane_draw_sprite_to_fit("canvas", sprite, 0, 0, 1, -1); },
       {100, 100, 300, 200}},
      {"ext at its own scale, from the bottom-right corner",
       [&] {
         // The placement gives (300, 200), the pixel offsets bring it to (290, 195), and the
         // unscaled sprite spreads 20 and 10 pixels around that point, past the canvas edge.
         trellane_draw_sprite_ext("canvas", sprite, 0, 1, 1, undefined, 0, 1, pair(1, 1), -10, -5);
       },
       {270, 185, 310, 205}},
  };
  for (const Case& c : cases) {
    const LitBox b = lit(c.draw);
    EXPECT_EQ(b, c.box) << c.what << ": " << b.left << "," << b.top << "," << b.right << ","
                        << b.bottom;
  }
}

TEST_F(DrawIntoFrames, AMissingOrInactiveFrameDrawsNothing) {
  const LitBox none{};
  EXPECT_EQ(lit([&] { trellane_draw_sprite_to_fit("nowhere", sprite); }), none);
  tl_set_active("canvas", false);
  EXPECT_EQ(lit([&] { trellane_draw_sprite_ext("canvas", sprite); }), none);
  EXPECT_EQ(lit([&] { trellane_draw_text_to_fit("canvas", "hello"); }), none);
}

// A placement is read as the engine reads an array: one that is no array of two entries is the
// engine's error in each of the three, and nothing is drawn.
TEST_F(DrawIntoFrames, APlacementThatIsNoPairIsTheEnginesArrayError) {
  // Entry 0 is read before entry 1, so an array of one entry fails at index 1 and an empty one at
  // index 0.
  const char* not_an_array = "array_get :: argument 0 is not an array";
  struct Case {
    const char* what;
    Value placement;
    const char* error;
  } cases[] = {
      {"one number", 0.5, not_an_array},
      {"a name", "centre", not_an_array},
      {"a record", def({{"x", 0.5}, {"y", 0.5}}), not_an_array},
      {"one entry", arr({0.5}), "array_get :: index out of bounds (index 1, length 1)"},
      {"no entry", arr({}), "array_get :: index out of bounds (index 0, length 0)"},
  };
  const LitBox none{};
  for (const Case& c : cases) {
    const Value& p = c.placement;
    const std::function<void()> draws[] = {
        [&] { trellane_draw_sprite_ext("canvas", sprite, 0, 1, 1, c_white, 0, 1, p); },
        [&] { trellane_draw_sprite_to_fit("canvas", sprite, 0, 0, 1, 1, c_white, 0, 1, p); },
        [&] { trellane_draw_text_to_fit("canvas", "hello", 0, 1, 1, c_white, 1, 0, p); },
    };
    for (const auto& draw : draws) {
      std::string error;
      // The error is caught inside the drawing callback, so the picture is still finished and can
      // be checked for being empty.
      EXPECT_EQ(lit([&] { error = error_of(draw); }), none) << c.what;
      EXPECT_EQ(error, c.error) << c.what;
    }
  }
}

TEST_F(DrawIntoFrames, TextShrinksToTheWidthGrowsOnlyUpToItsLimitsAndCastsAShadow) {
  const Value font = font_load("DejaVuSansMono.ttf", 12);
  ASSERT_TRUE(font_exists(font));
  draw_set_font(font);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  const LitBox plain = lit([&] { trellane_draw_text_to_fit("canvas", "hi"); });
  EXPECT_LT(plain.right - plain.left, 30);  // already fits: scale 1
  // "hi" at three times its size still fits the 200 pixels, so the limit of 3 decides the scale;
  // the tolerance of 4 leaves room for rounding at the glyph edges.
  const LitBox grown = lit([&] { trellane_draw_text_to_fit("canvas", "hi", 0, 3, 3); });
  EXPECT_NEAR(grown.right - grown.left, 3 * (plain.right - plain.left), 4);
  // Padding 10 leaves x 110 to 290, 180 pixels for 60 letters. The lower bound of 170 catches text
  // shrunk further than the width requires.
  const LitBox wide = lit([&] { trellane_draw_text_to_fit("canvas", std::string(60, 'W'), 10); });
  EXPECT_GE(wide.left, 110);
  EXPECT_LE(wide.right, 290);
  EXPECT_GT(wide.right - wide.left, 170);
  const LitBox shadowed =
      lit([&] { trellane_draw_text_to_fit("canvas", "hi", 0, 1, 1, undefined, 1, 2); });
  // The shadow falls 2 pixels lower while the text itself stays put, so the bottom edge moves and
  // the top does not.
  EXPECT_EQ(shadowed.bottom, plain.bottom + 2);
  EXPECT_EQ(shadowed.top, plain.top);
}

}  // namespace
