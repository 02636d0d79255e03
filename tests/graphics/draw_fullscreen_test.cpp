/*
 * Fills a 200 x 200 offscreen surface with full-screen colours, timed fades and sprites, then
 * reads the pixels back. The fixture gives the GUI layer and the room view different places and
 * sizes, so the lit rectangle shows which of the two a call covered. Sprites are compared with a
 * plain draw_sprite_ext call whose position and scale stand in a table.
 */
#include "src/graphics/draw_fullscreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/resolution.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::backbuffer_pixels;
using skirmada::testing::lit_box;
using skirmada::testing::LitBox;
using skirmada::testing::picture;

namespace {

class Fullscreen : public ::testing::Test {
 protected:
  // What TearDown puts back is kept first: it runs also after a SetUp that failed.
  void SetUp() override {
    saved_ = {GUIWIDTH, GUIHEIGHT, GUI_XCENTER, GUI_YCENTER};
    ASSERT_TRUE(render_open_offscreen(200, 200));
    engine::detail::draw_state_reset();
    draw_clear(c_black);
    set_gui(100, 80);
    camera_ = camera_create_view(20, 30, 50, 40);
    view_camera[0] = camera_;
  }
  void TearDown() override {
    render_close();
    GUIWIDTH = saved_[0];
    GUIHEIGHT = saved_[1];
    GUI_XCENTER = saved_[2];
    GUI_YCENTER = saved_[3];
    camera_destroy(camera_);
  }
  static void set_gui(double w, double h) {
    GUIWIDTH = w;
    GUIHEIGHT = h;
    GUI_XCENTER = w * 0.5;
    GUI_YCENTER = h * 0.5;
  }
  // Reads the green byte alone: white blended over black has equal channels, so one is enough.
  static int grey(int x, int y) { return static_cast<int>((render_read_pixel(x, y) >> 8) & 0xFF); }
  // The lit rectangle, as {left, top, right, bottom}.
  static std::array<int, 4> lit() {
    const LitBox b = lit_box(backbuffer_pixels());
    return {b.left, b.top, b.right, b.bottom};
  }

  std::array<double, 4> saved_{};
  double camera_ = -1;
};

TEST_F(Fullscreen, TheGuiLayerOrTheRoomViewWithAMarginOfFive) {
  // Two arguments: the GUI layer, from (-5, -5) to (GUIWIDTH + 5, GUIHEIGHT + 5), corners
  // included.
  draw_fullscreen_color(1, c_white);
  EXPECT_EQ(lit(), (std::array<int, 4>{0, 0, 106, 86}));
  draw_clear(c_black);
  draw_fullscreen_color(1, c_white, true);
  EXPECT_EQ(lit(), (std::array<int, 4>{0, 0, 106, 86}));
  // The room view, and it follows the camera; an explicit undefined counts as false.
  draw_clear(c_black);
  draw_fullscreen_color(1, c_white, false);
  // The near corner is 20 - 5 and 30 - 5. The last lit pixel is at 20 + 50 + 5 = 75 across and 30
  // + 40 + 5 = 75 down, and the box's right and bottom lie one past it.
  EXPECT_EQ(lit(), (std::array<int, 4>{15, 25, 76, 76}));
  camera_set_view_pos(camera_, 40, 50);
  draw_clear(c_black);
  draw_fullscreen_color(1, c_white, undefined);
  EXPECT_EQ(lit(), (std::array<int, 4>{35, 45, 96, 96}));
}

TEST_F(Fullscreen, TheDrawAlphaIsOneAfterwards) {
  struct Case {
    double before, alpha;
    int grey;
  } cases[] = {{0.5, 1, 255}, {1, 0.5, 128}, {0.2, 2, 255}, {0.7, -1, 0}};
  // The alpha passed in replaces the draw alpha instead of multiplying it: 1 after 0.5 still gives
  // 255. Values outside 0 to 1 act as the nearer end.
  for (const Case& c : cases) {
    draw_clear(c_black);
    draw_set_alpha(c.before);
    draw_fullscreen_color(c.alpha, c_white);
    EXPECT_NEAR(grey(50, 50), c.grey, 1) << c.alpha;
    EXPECT_EQ(draw_get_alpha(), 1);
  }
  // The colour is not touched.
  draw_set_colour(c_red);
  draw_fullscreen_color(1, c_white);
  EXPECT_EQ(draw_get_colour(), c_red);
}

TEST_F(Fullscreen, TheFadingEnvelope) {
  struct Case {
    double time, in, hold, out;
    bool drew;
    int grey;
  } cases[] = {
      {-0.1, 1, 2, 1, false, 0}, {0, 1, 2, 1, true, 0},     {0.5, 1, 2, 1, true, 128},
      {1, 1, 2, 1, true, 255},   {2.9, 1, 2, 1, true, 255}, {3.25, 1, 2, 1, true, 191},
      {4, 1, 2, 1, false, 0},    {5, 1, 2, 1, false, 0},    {0, 0, 2, 1, true, 255},
      {2, 0, 2, 1, true, 255},   {2.5, 0, 2, 0, false, 0},  {0.5, 0, 0, 1, true, 128},
      {0, 0, 0, 0, false, 0},
  };
  // At 3.25 with phases 1, 2, 1 the fade-out is a quarter done, so the alpha is 0.75 and the grey
  // 191. The end is exclusive: time 4 of 4 draws nothing. Time 0 counts as drawn although its
  // alpha is 0.
  for (const Case& c : cases) {
    draw_clear(c_black);
    draw_set_alpha(0.4);
    EXPECT_EQ(draw_fullscreen_color_fading(c_white, c.time, c.in, c.hold, c.out), c.drew)
        << c.time << " " << c.in << " " << c.hold << " " << c.out;
    EXPECT_NEAR(grey(50, 50), c.grey, 1) << c.time;
    // Only a fill sets the alpha back to 1; it always fills the GUI layer.
    EXPECT_EQ(draw_get_alpha(), c.drew ? 1 : 0.4);
    // A fill at alpha 0 lights no pixel, so it has no rectangle to measure.
    if (c.drew && c.grey > 0) {
      EXPECT_EQ(lit(), (std::array<int, 4>{0, 0, 106, 86}));
    }
  }
}

TEST_F(Fullscreen, ASpriteCoversTheScreen) {
  const Value spr = sprite_register("sp_fill_backdrop", 100, 50, 50, 25);
  // The GUI's size grows by 4 and the room view's by 10 before the division by the sprite's 100 x
  // 50: 1084 / 50 = 21.68 and 730 / 50 = 14.6. Kept aspect takes the larger of the two scales for
  // both axes, so no strip stays bare; stretching uses each on its own axis.
  struct Case {
    const char* what;
    double gui_w, gui_h, view_w, view_h, angle;
    Value stretch, gui;
    double x, y, xscale, yscale, rotation;
  } cases[] = {
      {"GUI, kept aspect", 1920, 1080, 50, 40, 0, false, true, 960, 540, 21.68, 21.68, 0},
      {"GUI, stretched", 1920, 1080, 50, 40, 0, true, true, 960, 540, 19.24, 21.68, 0},
      {"small GUI", 196, 96, 50, 40, 0, false, true, 98, 48, 2, 2, 0},
      {"room view", 100, 80, 1280, 720, 0, false, false, 660, 390, 14.6, 14.6, 0},
      {"room view, stretched", 100, 80, 90, 90, 0, true, false, 65, 75, 1, 2, 0},
      {"room view, kept aspect", 100, 80, 90, 90, 0, false, false, 65, 75, 2, 2, 0},
      {"turned camera", 100, 80, 90, 40, 10, false, false, 65, 50, 1, 1, -10},
  };
  for (const Case& c : cases) {
    set_gui(c.gui_w, c.gui_h);
    camera_set_view_size(camera_, c.view_w, c.view_h);
    camera_set_view_angle(camera_, c.angle);
    const auto got =
        picture([&] { draw_fullscreen_sprite(spr, 0.75, c.stretch, c.gui, c_yellow); });
    const auto expected = picture(
        [&] { draw_sprite_ext(spr, 0, c.x, c.y, c.xscale, c.yscale, c.rotation, c_yellow, 0.75); });
    EXPECT_TRUE(got == expected) << c.what;
  }
  // The defaults: alpha 1, kept aspect, the room view, white.
  camera_set_view_angle(camera_, 0);
  // The last case left the view 90 x 40 at (20, 30), so (65, 50) is its centre; the GUI's would be
  // (50, 40).
  EXPECT_TRUE(picture([&] { draw_fullscreen_sprite(spr); }) ==
              picture([&] { draw_sprite_ext(spr, 0, 65, 50, 1, 1, 0, c_white, 1); }));
  EXPECT_EQ(draw_get_alpha(), 1);
}

}  // namespace
