// A text screen through the program's own start-up and the UI driver, drawn offscreen: parsed
// from a two-level template chain, with a row of colour-markup labels, a paragraph wrapped in a
// fixed-width box, a shadowed label, a label revealing seven characters and an attachment whose
// animator plays by id; switched off and on again; and destroyed, leaving nothing behind.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/text.h"
#include "engine/io/debug.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/startup/o_init.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/renderers/trellane_multiline.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "tests/graphics/exact_screen.h"
#include "tests/graphics/picture.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
namespace fs = std::filesystem;

namespace {

constexpr double kPanel = 0x302820, kBadge = 0x2060C0;

// A renderer filling the frame's visual edge box in a colour.
Value filled(double colour) {
  return def({{"draw", fn([colour](const Value&, Args args) {
                 const TrellaneBox& e = box(arg(args, 0)["visual"]["edge"]);
                 draw_set_colour(colour);
                 draw_rectangle(num(e.left), num(e.top), num(e.right) - 1, num(e.bottom) - 1,
                                false);
                 return Value();
               })}});
}

class TextScreen : public TrellaneTest {
 protected:
  // The program's own start-up, headless and drawn offscreen as the game's headless session
  // draws: what main settles before the first room, then the start-up room's o_init, until the
  // user-transition room; then the screen sized to the window exactly, as for a screenshot.
  void SetUp() override {
    echo_unit_start();
    vantor_internal_unit_start();
    assertions_unit_start();
    trellaneframes_unit_start();
    fresh_launch();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    engine::detail::draw_state_reset();
    engine::detail::fonts_reset();
    ASSERT_TRUE(platform_.open(800, 600));
    game_set_platform(&platform_);
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    skirmada::testing::user_transition_backdrop_hide();
    ASSERT_TRUE(skirmada::testing::studio_splash_room_emptied());
    ASSERT_TRUE(font_exists(FONT_REGULAR));
    ASSERT_EQ(instance_number(o_trellaneframes_object()), 1);
    // This screen is laid out and read in the window's own pixels.
    exact_screen(800, 600);
    ASSERT_EQ(display_get_gui_width(), 800);
    ASSERT_EQ(display_get_gui_height(), 600);
    ASSERT_EQ(surface_get_width(application_surface), 800);
    ASSERT_EQ(render_backbuffer_width(), 800);
    ASSERT_EQ(render_backbuffer_height(), 600);
  }
  void TearDown() override {
    exact_screen_end();
    TrellaneTest::TearDown();
    game_set_platform(nullptr);
    engine_reset();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    engine::detail::fonts_reset();
    FONT_REGULAR = FONT_HEADER = FONT_SYMBOLS = FONT_OUTLINE = FONTS_PRIOR = undefined;
    render_close();
  }

  // Every frame's template logs its destruction.
  Value frame_base() {
    return def({{"on_destroy", fn([this](const Value&, Args args) {
                   destroyed.push_back(string(arg(args, 0)["id"]));
                   return Value();
                 })}});
  }
  // A label: its text renderer's definition takes a text style as its own template.
  Value label(const char* id, Fields text_settings, double width = 0, double height = 40) {
    Value text = def(text_settings);
    text.set("template", def({{"scale", 0.3}, {"color", c_white}}));
    return def({{"id", id},
                {"template", def({{"size", pair(width, height)}, {"template", frame_base()}})},
                {"renderers", text}});
  }
  // The screen: a column panel from a two-level template chain.
  Value screen() {
    const Value panel_base =
        def({{"size", pair(700, 540)},
             {"padding", 20},
             {"cells_gap", 10},
             {"renderers", filled(kPanel)},
             {"callbacks", def({{"event", "language_change"}, {"callback", noop()}})},
             {"template", frame_base()}});
    const Value panel = def(
        {{"cells_type", "column"}, {"tags", arr({"screen", "text"})}, {"template", panel_base}});
    const Value row = def(
        {{"id", "row"},
         {"size", pair(0, 50)},
         {"scroller", def({})},
         {"template", frame_base()},
         {"cells",
          arr({label("red", {{"text", "[c:ff3030]Red[/c] one"}, {"colorstring", true}}),
               label("green", {{"text", "Two [c:30ff30]green[/c]"}, {"colorstring", true}}),
               label("blue", {{"text", "[c:3030ff]Blue[/c] three"}, {"colorstring", true}})})}});
    return def(
        {{"id", "text_screen"},
         {"position", pair(400, 300)},
         {"template", panel},
         {"cells", arr({row,
                        label("paragraph",
                              {{"text", _multiline_sample_text()},
                               {"multi_line", true},
                               {"scale", 0.2},
                               {"alignment", pair(0, 0)}},
                              560, 260),
                        label("shadowed", {{"text", "Shadowed label"},
                                           {"shadow_offset", pair(4, 4)},
                                           {"shadow_color", 0x0000A0}}),
                        label("reveal", {{"text", "Revealing slowly"}, {"num_characters", 7}})})},
         {"attachments", def({{"id", "badge"},
                              {"size", 40},
                              {"anchor", pair(1, 1)},
                              {"origin", pair(1, 1)},
                              {"offset", pair(-30, -30)},
                              {"renderers", filled(kBadge)},
                              {"animators", def({{"id", "pulse"},
                                                 {"type", "ease_linear"},
                                                 {"start_value", 1.5},
                                                 {"end_value", 1.5},
                                                 {"seconds", 30},
                                                 {"fields", "scale"}})},
                              {"template", frame_base()}})}});
  }
  TrellaneTextRenderer& text_of(const char* id) {
    return *struct_cast<TrellaneTextRenderer>(frame(id).renderers.at(0));
  }
  // The ids of a frame and its subtree.
  void subtree(Trellane& f, std::vector<std::string>* out) {
    out->push_back(string(f.id));
    for (double i = 0; i < array_length(f.children); ++i) {
      subtree(*struct_cast<Trellane>(f.children.at(static_cast<int64_t>(i))), out);
    }
  }
  // Each lit pixel's colour inside a box, counted.
  std::map<uint32_t, int> colours_in(const TrellaneBox& b) {
    std::map<uint32_t, int> out;
    for (int y = static_cast<int>(num(b.top)); y < static_cast<int>(num(b.bottom)); ++y) {
      for (int x = static_cast<int>(num(b.left)); x < static_cast<int>(num(b.right)); ++x) {
        ++out[gui_pixel(x, y)];
      }
    }
    return out;
  }
  OffscreenPlatform platform_;
  std::vector<std::string> destroyed;
};

TEST_F(TextScreen, DrawnSwitchedOffAndOnAndTakenApart) {
  tl_parse(screen());
  // The chain reached the definition: the panel's settings, tags and callbacks.
  Trellane& root = frame("text_screen");
  EXPECT_EQ(root.cells_type.number(), Column);
  EXPECT_EQ(ds_map_size(reg().tags), 2);
  EXPECT_EQ(ds_map_size(reg().callbacks), 1);
  tl_play_animator("badge", "pulse");
  game_frames(2);

  // The colour labels show their colours; the paragraph wraps inside its box; the shadow lies
  // under its label; the reveal stops after seven characters; the badge is drawn half again
  // as large as it is laid out.
  const std::map<uint32_t, int> red = colours_in(box(frame("red").edge));
  EXPECT_GT(red.count(0xFF3030) ? red.at(0xFF3030) : 0, 10);
  const std::map<uint32_t, int> green = colours_in(box(frame("green").edge));
  EXPECT_GT(green.count(0x30FF30) ? green.at(0x30FF30) : 0, 10);
  TrellaneTextRenderer& paragraph = text_of("paragraph");
  EXPECT_GT(paragraph.num_lines.number(), 5);
  EXPECT_EQ(paragraph.cached_scale, Value(0.2));
  const std::map<uint32_t, int> shadow = colours_in(box(frame("shadowed").edge));
  EXPECT_GT(shadow.count(backbuffer_rgb(0x0000A0)) ? shadow.at(backbuffer_rgb(0x0000A0)) : 0, 10);
  EXPECT_EQ(text_of("reveal").num_characters, Value(7));
  const TrellaneBox& badge = box(frame("badge").edge);
  EXPECT_EQ(gui_pixel(static_cast<int>(num(badge.left)) - 5, static_cast<int>(num(badge.ycenter))),
            backbuffer_rgb(kBadge));
  const fs::path dir = fs::temp_directory_path() / "skirmada_text_screen";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("trellane_text_screen.png"));
  const std::vector<uint32_t> shown = backbuffer_pixels();

  // Lit pixels of the paragraph lie inside its box.
  {
    const TrellaneBox& p = box(frame("paragraph").edge);
    const int w = render_backbuffer_width();
    for (size_t i = 0; i < shown.size(); ++i) {
      const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
      if ((shown[i] & 0xFFFFFF) != 0xFFFFFF) continue;
      if (x < num(p.left) || x >= num(p.right) || y < num(p.top) || y >= num(p.bottom)) {
        const Trellane& row = frame("row");
        const bool in_other = y < num(p.top) ? y >= num(box(row.edge).top) : y >= num(p.bottom);
        EXPECT_TRUE(in_other) << x << "," << y;
      }
    }
  }

  // Switched off and on: exactly what was switched off comes back; a frame switched off on
  // its own stays off.
  tl_set_active("shadowed", false);
  game_frame();
  const std::vector<uint32_t> without_shadowed = backbuffer_pixels();
  EXPECT_NE(without_shadowed, shown);
  std::vector<std::string> ids;
  subtree(root, &ids);
  std::map<std::string, bool> active_before;
  for (const std::string& id : ids) active_before[id] = tl_is_active(id);
  tl_set_active("text_screen", false);
  game_frame();
  EXPECT_EQ(array_length(reg().active_frames), 0);
  EXPECT_EQ(array_length(reg().active_scrollers), 0);
  EXPECT_EQ(lit_box(backbuffer_pixels()), LitBox());
  tl_set_active("text_screen", true);
  game_frame();
  for (const std::string& id : ids) EXPECT_EQ(tl_is_active(id), active_before[id]) << id;
  EXPECT_FALSE(tl_is_active("shadowed"));
  EXPECT_EQ(array_length(reg().active_frames), 1);
  EXPECT_EQ(array_length(reg().active_scrollers), 1);
  EXPECT_EQ(backbuffer_pixels(), without_shadowed);
  tl_set_active("shadowed", true);
  game_frame();
  EXPECT_EQ(backbuffer_pixels(), shown);
  EXPECT_TRUE(screen_save("trellane_text_screen_again.png"));
  file_set_save_area("");

  // Destroyed: every frame's handler ran after those of its subtree, and nothing is left.
  std::map<std::string, std::vector<std::string>> below;
  for (const std::string& id : ids) {
    std::vector<std::string> sub;
    subtree(frame(id), &sub);
    below[id] = std::vector<std::string>(sub.begin() + 1, sub.end());
  }
  tl_destroy("text_screen");
  ASSERT_EQ(std::set<std::string>(destroyed.begin(), destroyed.end()),
            std::set<std::string>(ids.begin(), ids.end()));
  for (size_t i = 0; i < destroyed.size(); ++i) {
    for (const std::string& descendant : below[destroyed[i]]) {
      const auto at = std::find(destroyed.begin(), destroyed.end(), descendant);
      EXPECT_LT(at - destroyed.begin(), static_cast<std::ptrdiff_t>(i))
          << descendant << " before " << destroyed[i];
    }
  }
  EXPECT_EQ(destroyed.back(), "text_screen");
  game_frame();
  EXPECT_EQ(struct_names_count(reg().frames), 0);
  EXPECT_EQ(struct_names_count(reg().changes), 0);
  EXPECT_EQ(ds_map_size(reg().tags), 0);
  EXPECT_EQ(ds_map_size(reg().callbacks), 0);
  EXPECT_EQ(array_length(reg().active_frames), 0);
  EXPECT_EQ(array_length(reg().active_scrollers), 0);
  EXPECT_EQ(lit_box(backbuffer_pixels()), LitBox());
}

// Once the screen is gone the collector frees all of it: the live objects come back to where
// they were.
TEST_F(TextScreen, DestroyingTheScreenGivesBackEveryObject) {
  const auto build_and_destroy = [this] {
    tl_parse(screen());
    tl_play_animator("badge", "pulse");
    game_frames(2);
    tl_set_active("text_screen", false);
    game_frame();
    tl_set_active("text_screen", true);
    game_frame();
    tl_destroy("text_screen");
    game_frame();
  };
  build_and_destroy();  // what is made once, on first use, is made here
  gc_collect();
  const Value before = gc_get_stats()["objects_alive"];
  if (before.is_undefined()) GTEST_SKIP() << "the engine reports no live-object count";
  build_and_destroy();
  gc_collect();
  EXPECT_EQ(gc_get_stats()["objects_alive"], before);
}

}  // namespace
