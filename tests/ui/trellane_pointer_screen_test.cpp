// A screen under player 0's cursor through the driver, from the real start-up, drawn offscreen: a
// scrolling list of 40 rows that a tap clicks at its release, a drag moves, a release in motion
// flings and that then settles onto its rows; a row that takes its presses itself; a steady press
// that drags a card onto a slot; frames destroyed under the cursor; and the hover outline.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/input_handler.h"
#include "src/input/gamepad/gamepads.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/ql_scroller.h"
#include "src/ui/trellane_cursor.h"
#include "tests/graphics/exact_screen.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

// Row colours, as the engine writes them (blue in the high byte), one per row in turn.
constexpr double kRows[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00};
constexpr double kCard = 0x00FFFF, kSlot = 0xFF00FF, kBack = 0x404040;

// A renderer that fills the frame's edge box, cut to the band from top to bottom (frames draw
// unclipped; the rows cut themselves to their list's window).
Value filled(double colour, double top = -1e9, double bottom = 1e9) {
  return def({{"draw", fn([colour, top, bottom](const Value&, Args args) {
                 const TrellaneBox& e = box(arg(args, 0)["visual"]["edge"]);
                 const double y1 = std::max(num(e.top), top);
                 const double y2 = std::min(num(e.bottom), bottom);
                 if (y1 >= y2) return Value();
                 draw_set_colour(colour);
                 draw_rectangle(num(e.left), y1, num(e.right) - 1, y2 - 1, false);
                 return Value();
               })}});
}

// The game as it starts: the real start-up, headless, drawing offscreen at the fixed frame time
// into a back buffer of 1280 x 720, up to the user-transition room; then the screen sized to
// that back buffer exactly, as for a screenshot, so that GUI pixels are the picture's; the
// screen is then built on the registry and the driver that the start-up made.
class PointerScreen : public TrellaneTest {
 protected:
  void SetUp() override {
    fresh_launch();
    trellaneframes_unit_start();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    engine::detail::draw_state_reset();
    ASSERT_TRUE(platform_.open(kBackWidth, kBackHeight));
    game_set_platform(&platform_);
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    ASSERT_TRUE(studio_splash_room_emptied());
    ASSERT_EQ(instance_number(o_trellaneframes_object()), 1);
    exact_screen(kBackWidth, kBackHeight);
    ASSERT_EQ(display_get_gui_width(), kBackWidth);
    ASSERT_EQ(display_get_gui_height(), kBackHeight);
    build();
  }
  void TearDown() override {
    exact_screen_end();
    TrellaneTest::TearDown();
    game_set_platform(nullptr);
    engine_reset();
    engine::detail::display_reset();
    engine::detail::surfaces_reset();
    render_close();
  }

  static constexpr int kBackWidth = 1280, kBackHeight = 720;

  // The list of 400 x 300 at (100, 100) with 40 rows of 50; row 3 takes its presses itself.
  // The card and the slot lie beside it.
  void build() {
    Value rows = arr({});
    for (int i = 0; i < 40; ++i) {
      const std::string id = "row" + std::to_string(i);
      Value row = def({{"id", id},
                       {"size", pair(400, 50)},
                       {"interactive", true},
                       {"renderers", filled(kRows[i % 4], 100, 400)},
                       {"on_click", logger(log, id)}});
      if (i == 3) row.set("scroll_intercept", true);
      array_push(rows, row);
    }
    tl_parse(def({{"id", "back"},
                  {"size", pair(kBackWidth, kBackHeight)},
                  {"renderers", filled(kBack)},
                  {"position", pair(kBackWidth / 2, kBackHeight / 2)}}));
    tl_parse(def({{"id", "list"},
                  {"size", pair(400, 300)},
                  {"position", pair(100, 100)},
                  {"origin", pair(0, 0)},
                  {"priority", 1},
                  {"scroller", def({{"snap_interval", 50}})},
                  {"cells_type", "column"},
                  {"cells", rows}}));
    const auto square = [this](const char* id, double top, double colour, Fields extra) {
      Value d = def({{"id", id},
                     {"size", 100},
                     {"position", pair(600, top)},
                     {"origin", pair(0, 0)},
                     {"priority", 1},
                     {"interactive", true},
                     {"renderers", filled(colour)}});
      for (const auto& [k, v] : extra) d.set(k, v);
      tl_parse(d);
    };
    payload = def({{"card", "ace"}});
    square("card", 100, kCard,
           {{"on_drag_start", fn([this](const Value&, Args) {
               log.push_back("pick");
               return payload;
             })},
            {"on_drag_end", handler("end")}});
    square("slot", 300, kSlot, {{"on_drop", handler("drop")}});
  }
  Value handler(const std::string& word) {
    return fn([this, word](const Value&, Args args) {
      EXPECT_TRUE(arg(args, 0).same(payload)) << word;
      EXPECT_TRUE(arg(args, 1).same(tl_cursor_get_struct())) << word;
      log.push_back(word);
      return Value();
    });
  }
  // Player 0's game cursor at (x, y) in the state, as the drawn cursor leaves it, then a frame.
  void frame_at(double x, double y, double state) {
    Cursor& c = *struct_cast<Cursor>(cursor_get(0));
    c.set_position(x, y);
    c.set_state(state);
    game_frame();
  }
  QLScroller& scroller() { return *struct_cast<QLScroller>(frame("list").scroller); }
  double offset() { return tl_detail::pair_get(scroller().offset, 1); }
  double row_top(int i) { return num(box(frame("row" + std::to_string(i)).edge).top); }

  OffscreenPlatform platform_;
  Log log;
  Value payload;
};

TEST_F(PointerScreen, TapsDragsFlingsAndDrops) {
  ASSERT_EQ(array_length(reg().cursors), 1);
  frame_at(300, 175, 0);
  frame_at(300, 175, 0);  // the scroller's cooldown has run out
  for (int i = 0; i < 6; ++i) frame_at(300, 175, 0);
  EXPECT_EQ(row_top(0), 100);

  // A tap on row 1 clicks it at the release, not at the press.
  frame_at(300, 175, 1);
  EXPECT_TRUE(log.empty());
  frame_at(300, 175, 2);
  frame_at(300, 175, 3);
  EXPECT_EQ(log, Log({"row1"}));
  frame_at(300, 175, 0);

  // Row 3 takes its press itself, at the press.
  log.clear();
  frame_at(300, 275, 1);
  EXPECT_EQ(log, Log({"row3"}));
  frame_at(300, 275, 3);
  frame_at(300, 275, 0);
  EXPECT_EQ(log, Log({"row3"}));

  // A drag of 30 pixels moves the content with the pointer.
  log.clear();
  frame_at(300, 225, 1);
  frame_at(300, 215, 2);
  frame_at(300, 205, 2);
  EXPECT_FALSE(qlscroller_is_dragging(frame("list").scroller));
  frame_at(300, 195, 2);
  EXPECT_TRUE(qlscroller_is_dragging(frame("list").scroller));
  EXPECT_EQ(tl_detail::pair_get(scroller().offset_target, 1), -30);
  for (int i = 0; i < 40; ++i) frame_at(300, 195, 2);
  EXPECT_EQ(offset(), -30);
  EXPECT_NEAR(row_top(0), 70, 1e-6);
  // Let go while still: no fling, and the content settles onto a row.
  frame_at(300, 195, 3);
  for (int i = 0; i < 60; ++i) frame_at(300, 195, 0);
  EXPECT_EQ(offset(), -50);
  EXPECT_NEAR(row_top(0), 50, 1e-6);
  EXPECT_TRUE(log.empty());

  // A quick drag of 200 pixels let go in motion flings the content on, and it settles.
  frame_at(300, 380, 1);
  for (int i = 1; i <= 8; ++i) frame_at(300, 380 - 25 * i, 2);
  const double dragged_to = offset();
  frame_at(300, 180, 3);
  EXPECT_LT(tl_detail::pair_get(scroller().current_speed, 1), -500);
  int frames = 0;
  while (frames < 600 && (tl_detail::pair_get(scroller().current_speed, 1) != 0 ||
                          offset() != tl_detail::pair_get(scroller().offset_target, 1) ||
                          std::fmod(offset(), 50) != 0)) {
    frame_at(300, 180, 0);
    ++frames;
  }
  ASSERT_LT(frames, 600);
  EXPECT_LT(offset(), dragged_to - 100);
  EXPECT_GE(offset(), -1700);
  EXPECT_EQ(std::fmod(offset(), 50), 0);
  EXPECT_NEAR(row_top(0), 100 + offset(), 1e-6);
  EXPECT_TRUE(log.empty());

  // The picture shows the rows at their offset.
  frame_at(300, 180, 0);
  const int first = static_cast<int>(-offset() / 50);
  for (int k = 0; k < 6; ++k) {
    const int row = first + k;
    const int y = static_cast<int>(100 + offset() + 50 * row + 25);
    EXPECT_EQ(gui_pixel(300, y), backbuffer_rgb(kRows[row % 4])) << "row " << row;
  }
  EXPECT_EQ(gui_pixel(650, 150), backbuffer_rgb(kCard));
  const fs::path dir = fs::temp_directory_path() / "skirmada_ui_pointer";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("trellane_pointer_screen.png"));
  EXPECT_TRUE(fs::exists(dir / "trellane_pointer_screen.png"));
  file_set_save_area("");

  // A steady press on the card picks it up; released over the slot it is dropped there.
  frame_at(650, 150, 1);
  for (int i = 0; i < 14; ++i) frame_at(650, 150, 2);
  EXPECT_EQ(log, Log({"pick"}));
  EXPECT_TRUE(tl_cursor_is_dragging());
  frame_at(650, 250, 2);
  frame_at(650, 350, 2);
  frame_at(650, 350, 3);
  EXPECT_EQ(log, Log({"pick", "drop", "end"}));
  EXPECT_FALSE(tl_cursor_is_dragging());
  frame_at(650, 350, 0);
}

TEST_F(PointerScreen, FramesDestroyedUnderTheCursorGetNoHandler) {
  for (int i = 0; i < 8; ++i) frame_at(650, 150, 0);
  // The slot goes while the card is carried over it: the drag ends without a drop.
  frame_at(650, 150, 1);
  for (int i = 0; i < 14; ++i) frame_at(650, 150, 2);
  frame_at(650, 350, 2);
  tl_destroy("slot");
  frame_at(650, 350, 3);
  EXPECT_EQ(log, Log({"pick", "end"}));
  frame_at(650, 350, 0);
  // A button destroyed under the cursor is not clicked by the tap on it.
  log.clear();
  tl_parse(def({{"id", "doomed"},
                {"size", 100},
                {"position", pair(700, 500)},
                {"interactive", true},
                {"on_click", logger(log, "doomed")},
                {"on_hover_end", logger(log, "doomed_hover_end")}}));
  frame_at(700, 500, 0);
  EXPECT_EQ(tl_cursor_get_struct()["trellane_id"], Value("doomed"));
  tl_destroy("doomed");
  frame_at(700, 500, 1);
  frame_at(700, 500, 3);
  frame_at(700, 500, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerScreen, TheHoveredFrameIsOutlinedOnRequest) {
  frame_at(650, 150, 0);
  EXPECT_EQ(gui_pixel(600, 150), backbuffer_rgb(kCard));
  reg().cursor_debug_highlights = true;
  frame_at(650, 150, 0);
  EXPECT_EQ(gui_pixel(600, 150), backbuffer_rgb(0x00FF00));
  EXPECT_EQ(gui_pixel(650, 150), backbuffer_rgb(kCard));  // an outline only
}

}  // namespace
