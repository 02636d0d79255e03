// The UI after the program's real start-up, headless, drawn offscreen: one driver that outlives
// room changes, its first pass's mode change and its clock; then a first screen, whose
// content-sized text label, fitted sprite, background and rounded rectangle are laid out and
// drawn in their first frame, and whose longer label grows its frame in the frame that changes
// it. The pictures are saved as PNG files for a look.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/core/log/vantor_internal.h"
#include "src/startup/o_init.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "tests/graphics/exact_screen.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Engine colours (blue in the high byte).
constexpr double kScreen = 0x402010, kLabel = 0x303030, kPanel = 0x0080FF;

// The program as it starts: what its script files settle when it loads, the registration
// table, then the game's first room, whose start-up object runs the whole start-up (the common
// start-up with the UI framework and its driver among it) and goes on to the user transition.
// The screen is then sized to the window the program opens exactly, as for a screenshot, so
// that the GUI and the back buffer measure the same.
class FirstScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    echo_unit_start();
    vantor_internal_unit_start();
    assertions_unit_start();
    trellaneframes_unit_start();
    fresh_launch();
    badge = sprite_register(SpriteDef{
        .name = "sp_ui_first_screen_badge", .width = 64, .height = 64, .shape = SpriteShape::Icon});
    rm_next = room_register("rm_ui_first_screen_next", 800, 600);
    ASSERT_TRUE(platform_.open(1280, 720));
    game_set_platform(&platform_);
    // A frame that stands before the first room hears the first pass's mode change.
    const Value listener = tl_parse(def({{"id", "mode_listener"}}));
    tl_callback_register(listener, "input_mode_change", "count", fn([this](const Value&, Args) {
                           ++mode_changes;
                           modes.push_back(num(TRELLANEFRAMES->input_mode));
                           return Value();
                         }));
    game_start();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    skirmada::testing::user_transition_backdrop_hide();
    ASSERT_TRUE(skirmada::testing::studio_splash_room_emptied());
    exact_screen(1280, 720);
    ASSERT_EQ(display_get_gui_width(), render_backbuffer_width());
    ASSERT_EQ(display_get_gui_height(), render_backbuffer_height());
  }
  void TearDown() override {
    exact_screen_end();
    game_set_platform(nullptr);
    trellaneframes_unit_start();
    engine_reset();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    render_close();
    gc_collect();
  }
  // A screen in the middle of the GUI: its background, then a column of a content-sized label
  // on its own background, a 64 x 64 sprite fitted into a 200 x 100 box and a rounded panel.
  Value screen() {
    const Value label_text = fn([this](const Value&, Args) { return Value(label); });
    return def(
        {{"id", "first_screen"},
         {"size", pair(600, 440)},
         {"position", pair(num(display_get_gui_width()) / 2, num(display_get_gui_height()) / 2)},
         {"padding", 20},
         {"cells_type", "column"},
         {"cells_gap", 20},
         {"renderers", def({{"color", kScreen}})},
         {"cells", arr({def({{"id", "label"},
                             {"size", -1},
                             {"padding", 8},
                             {"renderers", arr({def({{"color", kLabel}, {"box", "edge"}}),
                                                def({{"text", label_text}, {"scale", 0.6}})})}}),
                        def({{"id", "badge"},
                             {"size", pair(200, 100)},
                             {"renderers", def({{"sprite", badge}, {"style", "fit"}})}}),
                        def({{"id", "panel"},
                             {"size", pair(300, 80)},
                             {"renderers", def({{"corners", 0.4}, {"color", kPanel}})}})})}});
  }
  Trellane& frame(const char* id) { return *tl_frame(id); }
  const TrellaneBox& edge_box(const char* id) { return box(frame(id).edge); }
  double edge(const char* id, int axis) { return edge_box(id).pixels.get(axis); }
  bool save(const std::string& name) {
    return started_screen_save("skirmada_ui_first_screen", name);
  }
  OffscreenPlatform platform_;
  Value badge, rm_next;
  std::string label = "Skirmada";
  int mode_changes = 0;
  std::vector<double> modes;
};

TEST_F(FirstScreen, TheStartUpLeavesOneDriverWhoseFirstPassSetsTheModeAndWhoseClockRuns) {
  EXPECT_EQ(instance_number(o_trellaneframes_object()), 1);
  EXPECT_EQ(mode_changes, 1);
  EXPECT_EQ(modes, std::vector<double>{0});
  EXPECT_EQ(TRELLANEFRAMES->input_mode, Value(0));
  EXPECT_EQ(TRELLANEFRAMES->frame_number, Value(game_frame_count()));
  // A headless frame is a sixtieth of a second; a frame of two seconds counts as a tenth.
  game_frame();
  EXPECT_NEAR(num(TRELLANEFRAMES->seconds_delta), 1.0 / 60, 1e-12);
  const double before = num(TRELLANEFRAMES->total_seconds);
  game_set_speed(0.5, gamespeed_fps);
  game_frame();
  EXPECT_NEAR(num(TRELLANEFRAMES->seconds_delta), 0.1, 1e-12);
  EXPECT_NEAR(num(TRELLANEFRAMES->total_seconds), before + 0.1, 1e-12);
  EXPECT_EQ(mode_changes, 1);
  // The same driver through a room change.
  const Value id = instance_find(o_trellaneframes_object(), 0);
  room_goto(rm_next);
  game_frame();
  EXPECT_EQ(room(), rm_next);
  EXPECT_EQ(instance_number(o_trellaneframes_object()), 1);
  EXPECT_EQ(instance_find(o_trellaneframes_object(), 0), id);
}

TEST_F(FirstScreen, IsLaidOutAndDrawnInItsFirstFrameAndALongerLabelGrowsAtOnce) {
  tl_parse(screen());
  game_frame();
  // The label asks its text's size at its scale, plus its padding.
  const TrellaneTextRenderer& text =
      *struct_cast<TrellaneTextRenderer>(frame("label").renderers.at(1));
  const double natural = at(text.get("box_intended_pixels"), 0);
  EXPECT_GT(natural, 20);
  EXPECT_DOUBLE_EQ(edge("label", 0), natural + 16);
  EXPECT_DOUBLE_EQ(edge("label", 1), at(text.get("box_intended_pixels"), 1) + 16);
  EXPECT_EQ(num(text.cached_draw_scale), 0.6);
  // All of it drawn in that first frame: the screen's background, the label's, the text on it,
  // the fitted sprite (100 x 100 in its 200 x 100 box) and the rounded panel.
  const TrellaneBox& whole = edge_box("first_screen");
  EXPECT_EQ(gui_pixel(num(whole.left) + 30, num(whole.top) + 30),
            backbuffer_rgb(kScreen));                                   // the canvas
  EXPECT_EQ(gui_pixel(num(whole.left) + 10, num(whole.top) + 10), 0u);  // the padding
  const TrellaneBox& label_box = edge_box("label");
  const double label_y = num(label_box.ycenter);
  EXPECT_EQ(gui_pixel(num(label_box.left) + 2, label_y), backbuffer_rgb(kLabel));
  int text_pixels = 0;
  for (double x = num(label_box.left); x < num(label_box.right); ++x) {
    const uint32_t p = gui_pixel(x, label_y);
    if (p != backbuffer_rgb(kLabel) && p != backbuffer_rgb(kScreen)) ++text_pixels;
  }
  EXPECT_GT(text_pixels, 3);
  const TrellaneBox& sprite_box = edge_box("badge");
  EXPECT_NE(gui_pixel(num(sprite_box.xcenter), num(sprite_box.ycenter)), backbuffer_rgb(kScreen));
  EXPECT_EQ(gui_pixel(num(sprite_box.left) + 5, num(sprite_box.ycenter)),
            backbuffer_rgb(kScreen));  // outside the fitted square
  const TrellaneBox& panel = edge_box("panel");
  EXPECT_EQ(gui_pixel(num(panel.xcenter), num(panel.ycenter)), backbuffer_rgb(kPanel));
  EXPECT_EQ(gui_pixel(num(panel.left) + 1, num(panel.top) + 1),
            backbuffer_rgb(kScreen));  // a rounded corner
  EXPECT_TRUE(save("trellane_first_screen.png"));

  // A longer label: measured, laid out and drawn wider in the same frame.
  label = "Skirmada, longer";
  const double before = edge("label", 0);
  game_frame();
  EXPECT_GT(edge("label", 0), before + 40);
  EXPECT_DOUBLE_EQ(edge("label", 0), at(text.get("box_intended_pixels"), 0) + 16);
  EXPECT_EQ(gui_pixel(num(label_box.right) - 2, label_y), backbuffer_rgb(kLabel));
  EXPECT_TRUE(save("trellane_first_screen_longer.png"));

  // The screen stays through a room change, with the driver that draws it.
  room_goto(rm_next);
  game_frame();
  EXPECT_EQ(instance_number(o_trellaneframes_object()), 1);
  EXPECT_EQ(gui_pixel(num(panel.xcenter), num(panel.ycenter)), backbuffer_rgb(kPanel));
}

}  // namespace
