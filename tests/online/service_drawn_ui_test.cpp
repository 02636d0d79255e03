// The service's drawn widgets from the real start-up: the UI sizes, the immediate-mode button
// (backdrop, progress fill, text fitting, gamepad glyph, highlight) and the pulsing logo, each
// compared with the drawing its numbers make.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/graphics/draw_text_functions.h"
#include "src/input/actions/input_getters.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_draw_button.h"
#include "src/online/tandry_draw_logo.h"
#include "src/online/tandry_texts.h"
#include "src/startup/o_init.h"
#include "src/text/ql_fonts.h"
#include "tests/graphics/picture.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::picture;

namespace {

double g_timer_us = 0;
double fixed_timer() { return g_timer_us; }

// An engine colour as the back buffer reads it (0xRRGGBB).
uint32_t rgb_of(double colour) {
  const auto c = static_cast<uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

class ServiceDrawnUi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    skirmada::testing::fresh_launch();
    platform_ = new OffscreenPlatform();
    ASSERT_TRUE(platform_->open(400, 240));
    game_set_platform(platform_);
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
  }
  static void TearDownTestSuite() {
    game_set_platform(nullptr);
    engine_reset();
    render_close();
    delete platform_;
  }
  void SetUp() override {
    draw_set_alpha(1);
    GAMEPAD_ACTIVE = false;
  }
  void TearDown() override {
    date_set_frame_clock(nullptr, nullptr);
    GAMEPAD_ACTIVE = false;
    draw_set_alpha(1);
  }
  static uint32_t px(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y * render_backbuffer_width() + x)] & 0xFFFFFF;
  }
  // The button drawn by a self with `highlighted` as given.
  static std::vector<uint32_t> button_picture(bool highlighted, const std::function<void()>& draw) {
    const Value self_struct = struct_create({{"highlighted", highlighted}});
    return picture([&] { with(self_struct, [&] { draw(); }); });
  }
  static inline OffscreenPlatform* platform_ = nullptr;
};

TEST_F(ServiceDrawnUi, TheGuiScaleStaysOneAndTheDerivedSizesFollowTheirBases) {
  // The client's start-up set them in order.
  EXPECT_EQ(TANDRY_GUI_SCALE, Value(1));
  EXPECT_EQ(TANDRY_FONT_BASE_PT, Value(80));
  EXPECT_EQ(TANDRY_FONT_PT, Value(80));
  EXPECT_EQ(TANDRY_BUTTON_BASE_HEIGHT, Value(160));
  EXPECT_EQ(TANDRY_BUTTON_HEIGHT, Value(160));
  EXPECT_EQ(TANDRY_BUTTON_BACKDROP_ALPHA, Value(0.6));
  TANDRY_GUI_SCALE = 3;
  TANDRY_FONT_BASE_PT = 50;
  TANDRY_BUTTON_BASE_HEIGHT = 120;
  tandry_update_gui_scale();
  EXPECT_EQ(TANDRY_GUI_SCALE, Value(1));
  EXPECT_EQ(TANDRY_FONT_PT, Value(50));
  EXPECT_EQ(TANDRY_BUTTON_HEIGHT, Value(120));
  TANDRY_FONT_BASE_PT = 80;
  TANDRY_BUTTON_BASE_HEIGHT = 160;
  tandry_update_gui_scale();
  EXPECT_EQ(TANDRY_FONT_PT, Value(80));
  EXPECT_EQ(TANDRY_BUTTON_HEIGHT, Value(160));
}

TEST_F(ServiceDrawnUi, ButtonSizeScalesTheSpriteOnlyWhenOneIsGiven) {
  const Value inst = instance_create_depth(0, 0, 0, object_get_index("o_tandry_http_object"));
  ASSERT_TRUE(instance_exists(inst));
  const Value sprite = asset_get_index("sp_tandry_logo");  // 256 x 256
  with(inst, [&] { tandry_button_set_size(300, 64); });
  EXPECT_EQ(variable_instance_get(inst, "width"), Value(300));
  EXPECT_EQ(variable_instance_get(inst, "height"), Value(64));
  EXPECT_EQ(variable_instance_get(inst, "image_xscale"), Value(1));
  EXPECT_EQ(variable_instance_get(inst, "image_yscale"), Value(1));
  with(inst, [&] { tandry_button_set_size(512, 64, sprite); });
  EXPECT_DOUBLE_EQ(real(variable_instance_get(inst, "image_xscale")), 2);
  EXPECT_DOUBLE_EQ(real(variable_instance_get(inst, "image_yscale")), 0.25);
  instance_destroy(inst);
}

TEST_F(ServiceDrawnUi, TheBackdropFillsTheProgressShareAndLightensWhenHighlighted) {
  // Centred at (150, 100), 200 x 100: from x 50 to 250, y 50 to 150; the progress fill runs
  // from the left edge.
  struct Case {
    bool highlighted;
    double progress;
    uint32_t at_80, at_200, at_300;  // the pixels at (x, 100)
  } cases[] = {
      {false, 0, rgb_of(2167042), rgb_of(2167042), 0},
      {true, 0, rgb_of(3414787), rgb_of(3414787), 0},
      {false, 0.5, rgb_of(7884820), rgb_of(2167042), 0},
      {true, 0.5, rgb_of(7884820), rgb_of(3414787), 0},
      {false, 1.4, rgb_of(7884820), rgb_of(7884820), rgb_of(7884820)},  // past the right edge
      {false, -0.5, rgb_of(2167042), rgb_of(2167042), 0},
  };
  for (const Case& c : cases) {
    const auto pic = picture(
        [&] { tandry_draw_button_backdrop(150, 100, 200, 100, c.highlighted, c.progress); });
    EXPECT_EQ(px(pic, 80, 100), c.at_80) << c.highlighted << " " << c.progress;
    EXPECT_EQ(px(pic, 200, 100), c.at_200) << c.highlighted << " " << c.progress;
    EXPECT_EQ(px(pic, 300, 100), c.at_300) << c.highlighted << " " << c.progress;
    // The outline on top, along the top edge; nothing outside the bounds.
    EXPECT_EQ(px(pic, 150, 50), rgb_of(9069824)) << c.progress;
    EXPECT_EQ(px(pic, 150, 40), 0u);
    // The corners are rounded by 30: the very corner stays clear.
    EXPECT_EQ(px(pic, 51, 51), 0u);
  }
  // Drawn at the current alpha.
  draw_set_alpha(0);
  const auto clear = picture([] { tandry_draw_button_backdrop(150, 100, 200, 100); });
  draw_set_alpha(1);
  EXPECT_EQ(px(clear, 150, 100), 0u);
}

// What the button's steps draw, for a text already translated and a glyph already chosen.
void expected_button(double x, double y, double w, double h, const std::string& text,
                     double text_scale, double scale, double colour, bool highlighted,
                     const Value& glyph = -1) {
  tandry_draw_button_backdrop(x, y, w * scale, h * scale, highlighted, 0);
  double glyph_w = 0, glyph_s = 1;
  if (!(glyph == Value(-1))) {
    glyph_s = std::min(1.0, h * 0.9 / sprite_get_height(glyph));
    glyph_w = glyph_s * sprite_get_width(glyph);
  }
  font_set(FONT_REGULAR, 0, 1);
  const double sw = string_width(text);
  const double fitted =
      std::min(text_scale, std::max(1.0, w - h * 0.5 - glyph_w) / std::max(1.0, sw));
  const double content = sw * fitted + glyph_w;
  drawtext(x - content * 0.5 * scale, y, text, fitted * scale, 0, colour, 1);
  if (!(glyph == Value(-1))) {
    draw_sprite_ext(glyph, 0, x + (content * 0.5 - glyph_w * 0.5) * scale, y, glyph_s * scale,
                    glyph_s * scale, 0, c_white, 1);
  }
}

TEST_F(ServiceDrawnUi, TheButtonFitsItsTextAndTakesTheHighlightAndTheTranslation) {
  font_set(FONT_REGULAR);
  const double play_w = string_width("Play");
  ASSERT_GT(play_w, 10);
  struct Case {
    const char* text;  // drawn as given, or translated
    const char* shown;
    double w, h, text_scale, scale, colour;
    bool highlighted;
    double shown_colour;
  } cases[] = {
      // A short text keeps the scale it is given (never grows), in the default cyan.
      {"Play", "Play", 240, 60, 0.5, 1, -1, false, 16776960},
      // A long text shrinks to width - height / 2.
      {"A rather long label that cannot fit", "A rather long label that cannot fit", 240, 60, 3, 1,
       -1, false, 16776960},
      // A colour passed is used, unless highlighted: then white.
      {"Play", "Play", 240, 60, 0.5, 1, 255, false, 255},
      {"Play", "Play", 240, 60, 0.5, 1, 255, true, c_white},
      // Twice the size about the centre, fitted as at scale 1.
      {"A rather long label", "A rather long label", 150, 40, 3, 2, -1, false, 16776960},
      // A service key with a text is drawn translated; anything else as it stands.
      {"okay", "Okay", 240, 60, 0.5, 1, -1, false, 16776960},
      {"no_such_service_key", "no_such_service_key", 300, 60, 0.5, 1, -1, false, 16776960},
  };
  for (const Case& c : cases) {
    const auto got = button_picture(c.highlighted, [&] {
      tandry_draw_button(200, 120, c.w, c.h, c.text, c.text_scale, c.scale, c.colour);
    });
    const auto want = picture([&] {
      expected_button(200, 120, c.w, c.h, c.shown, c.text_scale, c.scale, c.shown_colour,
                      c.highlighted);
    });
    EXPECT_TRUE(got == want) << c.text << " scale " << c.scale;
    EXPECT_EQ(draw_get_alpha(), 1);
  }
}

TEST_F(ServiceDrawnUi, NothingIsDrawnWithoutSizeAndAnEmptyTextLeavesTheBackdropAlone) {
  for (const double w : {0.0, -5.0}) {
    draw_set_alpha(0.4);
    const auto pic = picture([&] { tandry_draw_button(200, 120, w, 60, "Play", 1); });
    EXPECT_EQ(skirmada::testing::lit_box(pic), skirmada::testing::LitBox{}) << w;
    EXPECT_EQ(draw_get_alpha(), 1) << w;
  }
  draw_set_alpha(0.4);
  const auto pic = picture([] { tandry_draw_button(200, 120, 240, 0, "Play", 1); });
  EXPECT_EQ(skirmada::testing::lit_box(pic), skirmada::testing::LitBox{});
  EXPECT_EQ(draw_get_alpha(), 1);
  const auto empty = button_picture(false, [] { tandry_draw_button(200, 120, 240, 60, "", 1); });
  const auto backdrop = picture([] { tandry_draw_button_backdrop(200, 120, 240, 60); });
  EXPECT_TRUE(empty == backdrop);
}

TEST_F(ServiceDrawnUi, TheGamepadGlyphFollowsTheTextOnlyWhileAGamepadIsInUse) {
  static const Value tall = sprite_register("sp_test_service_glyph_tall", 40, 200, 20, 100);
  static const Value small = sprite_register("sp_test_service_glyph_small", 20, 20, 10, 10);
  const Value saved = GAMEPAD_SPRITES;
  GAMEPAD_SPRITES = ds_map_create();
  ds_map_add(GAMEPAD_SPRITES, 32769, tall);
  ds_map_add(GAMEPAD_SPRITES, 32770, small);
  const auto text_only = button_picture(
      false, [] { expected_button(200, 120, 240, 60, "Play", 0.5, 1, 16776960, false); });
  // No gamepad in use: no glyph, whatever is passed.
  EXPECT_TRUE(button_picture(false, [] {
                tandry_draw_button(200, 120, 240, 60, "Play", 0.5, 1, -1, 32769);
              }) == text_only);
  GAMEPAD_ACTIVE = true;
  // A tall glyph is scaled to 0.9 x the height; a small one keeps its size.
  for (const Value& glyph : {tall, small}) {
    const double button = glyph == tall ? 32769 : 32770;
    const auto got = button_picture(
        false, [&] { tandry_draw_button(200, 120, 240, 60, "Play", 0.5, 1, -1, button); });
    const auto want = picture(
        [&] { expected_button(200, 120, 240, 60, "Play", 0.5, 1, 16776960, false, glyph); });
    EXPECT_TRUE(got == want) << button;
    EXPECT_FALSE(got == text_only) << button;
  }
  // A long text leaves the glyph its room: the text shrinks further.
  const std::string long_text = "A rather long label that cannot fit";
  const auto with_glyph = button_picture(
      false, [&] { tandry_draw_button(200, 120, 240, 60, long_text, 3, 1, -1, 32769); });
  EXPECT_TRUE(with_glyph == picture([&] {
                expected_button(200, 120, 240, 60, long_text, 3, 1, 16776960, false, tall);
              }));
  // Without a button, the input action's gamepad binding gives the glyph.
  const Value back_button = input_get_gamepad_key("gameplay_pause");
  ASSERT_FALSE(back_button == Value(-1));
  ds_map_add(GAMEPAD_SPRITES, get_gpconfig_button(back_button), small);
  EXPECT_TRUE(button_picture(false, [] {
                tandry_draw_button(200, 120, 240, 60, "Play", 0.5, 1, -1, -1, "gameplay_pause");
              }) == picture([&] {
                expected_button(200, 120, 240, 60, "Play", 0.5, 1, 16776960, false, small);
              }));
  // A button without a glyph draws the text alone with the whole room.
  EXPECT_TRUE(button_picture(false, [] {
                tandry_draw_button(200, 120, 240, 60, "Play", 0.5, 1, -1, 40000);
              }) == text_only);
  ds_map_destroy(GAMEPAD_SPRITES);
  GAMEPAD_SPRITES = saved;
}

TEST_F(ServiceDrawnUi, TheLogoPicksTheNarrowestRenditionAtLeastAsWide) {
  // Renditions 64, 128, 256 and 512 wide; none wide enough takes the first.
  const struct {
    double width;
    int index;
  } cases[] = {{1, 0},   {64, 0},  {65, 1},  {128, 1}, {129, 2},
               {256, 2}, {300, 3}, {512, 3}, {513, 0}};
  for (const auto& c : cases) EXPECT_EQ(tandry_logo_rendition(c.width), c.index) << c.width;
  EXPECT_EQ(sprite_get_width(asset_get_index(TANDRY_LOGO_SPRITES[1])), 128);
  // An exact match is drawn at scale 1.
  const Value s128 = asset_get_index("sp_tandry_logo_128");
  EXPECT_TRUE(picture([&] { tandry_draw_logo(200, 120, 128); }) ==
              picture([&] { draw_sprite_ext(s128, 0, 200, 120, 1, 1, 0, c_white, 1); }));
  // Wider than every rendition: the first one scaled up.
  const Value s64 = asset_get_index("sp_tandry_logo_64");
  EXPECT_TRUE(picture([&] { tandry_draw_logo(200, 120, 600, 0.5); }) == picture([&] {
                draw_sprite_ext(s64, 0, 200, 120, 600.0 / 64, 600.0 / 64, 0, c_white, 0.5);
              }));
}

TEST_F(ServiceDrawnUi, TheAnimatedLogoDrawsItsGhostsByTheTimerCycle) {
  date_set_frame_clock(&fixed_timer, nullptr);
  const Value s128 = asset_get_index("sp_tandry_logo_128");
  const double ghost = 1.4 * 100 / 128;
  const double logo = 100.0 / 128;
  // At 0.5 s and 2.5 s passes 0 and 2 are at their peak and pass 1 is invisible.
  for (const double t : {0.5, 2.5}) {
    g_timer_us = t * 1000000;
    const auto got = picture([] { tandry_draw_logo(200, 120, 100, 0.8, true); });
    const auto want = picture([&] {
      draw_sprite_ext(s128, 0, 200, 120, ghost * 0.85, ghost * 0.875, 17.0859375, c_white, 0.4);
      draw_sprite_ext(s128, 0, 200, 120, ghost * 0.85, ghost * 0.875, 17.0859375, c_white, 0.4);
      draw_sprite_ext(s128, 0, 200, 120, logo, logo, 0, c_white, 0.8);
    });
    EXPECT_TRUE(got == want) << t;
  }
  // At 0.25 s passes 0 and 2 are at phase 0.25 and pass 1 at 0.75: each at half opacity,
  // turned 1.25^7 and 1.75^7 degrees.
  g_timer_us = 250000;
  const auto quarter = picture([] { tandry_draw_logo(200, 120, 100, 1, true); });
  const auto quarter_want = picture([&] {
    draw_sprite_ext(s128, 0, 200, 120, ghost * 0.775, ghost * 0.8125, 4.76837158203125, c_white,
                    0.25);
    draw_sprite_ext(s128, 0, 200, 120, ghost * 0.925, ghost * 0.9375, 50.26507568359375, c_white,
                    0.25);
    draw_sprite_ext(s128, 0, 200, 120, ghost * 0.775, ghost * 0.8125, 4.76837158203125, c_white,
                    0.25);
    draw_sprite_ext(s128, 0, 200, 120, logo, logo, 0, c_white, 1);
  });
  EXPECT_TRUE(quarter == quarter_want);
  // The ghosts reach past the still logo; the still logo alone is one sprite.
  const auto still = picture([] { tandry_draw_logo(200, 120, 100, 1); });
  EXPECT_TRUE(still ==
              picture([&] { draw_sprite_ext(s128, 0, 200, 120, logo, logo, 0, c_white, 1); }));
  const auto lb_still = skirmada::testing::lit_box(still);
  const auto lb_anim = skirmada::testing::lit_box(quarter);
  EXPECT_LT(lb_anim.left, lb_still.left);
  EXPECT_GT(lb_anim.right, lb_still.right);
  // Alpha 0 shows nothing, animated or not.
  for (const bool animate : {false, true}) {
    const auto none = picture([&] { tandry_draw_logo(200, 120, 100, 0, animate); });
    EXPECT_EQ(skirmada::testing::lit_box(none), skirmada::testing::LitBox{}) << animate;
  }
}

}  // namespace
