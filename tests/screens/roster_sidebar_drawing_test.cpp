// The roster list's cards drawn while a card is dragged: each bordered panel, whose gold outer
// rectangle is kept off the middle of its opaque inner one, gives the pixels of the two
// rectangles drawn in full one after the other (as they are drawn through a shader look).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "src/graphics/resolution.h"
#include "src/screens/dude_roster_drag.h"
#include "src/screens/roster_sidebar.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kWidth = 1000, kHeight = 700;

class RosterCardsDrawnWhileDragging : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    trellaneframes_unit_start();
    ASSERT_TRUE(render_open_offscreen(kWidth, kHeight));
    engine::detail::draw_state_reset();
    UI_CORNERS = 30;
    UI_INTERIOR_CORNERS = 25;
    gui_width_ = GUIWIDTH;
    gui_height_ = GUIHEIGHT;
    GUIWIDTH = kWidth;
    GUIHEIGHT = kHeight;
  }
  void TearDown() override {
    render_set_look(RenderLook());
    if (TrellaneCursor* cursor = tl_cursor()) cursor->drag_and_drop_variables = Value();
    render_close();
    GUIWIDTH = gui_width_;
    GUIHEIGHT = gui_height_;
    trellaneframes_unit_start();
    ZuvovTest::TearDown();
  }
  double gui_width_ = 0, gui_height_ = 0;
  static void give_borders_a_colour(Trellane& frame, size_t& count) {
    for (const Value& r : array_items(frame.renderers)) {
      if (!r["border_color"].is_undefined()) {
        r.set("border_color", c_fuchsia);
        ++count;
      }
    }
    for (const Value& c : array_items(frame.children)) {
      if (Trellane* child = struct_cast<Trellane>(c)) give_borders_a_colour(*child, count);
    }
  }
  static std::vector<uint32_t> sidebar_pixels() {
    draw_clear(c_black);
    tl_draw("holder");
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) out.push_back(render_read_pixel(x, y));
    }
    return out;
  }
};

TEST_F(RosterCardsDrawnWhileDragging, GiveThePixelsOfTheirPanelsDrawnInFull) {
  for (const char* t : {"general", "viking", "zombie", "vampire"}) generate(t, 1);
  ROSTER_ORDER = array_of({"general", "viking", "zombie", "vampire"});
  tl_parse(struct_create({{"id", "holder"},
                          {"size", array_of({kWidth, 1200})},
                          {"position", array_of({kWidth / 2, 600})},
                          {"cells", array_of({dude_roster_list_frame()})}}),
           undefined);
  tl_update("holder");
  TRELLANEFRAMES->validate_cursors();
  TrellaneCursor* cursor = tl_cursor();
  ASSERT_NE(cursor, nullptr);
  cursor->drag_and_drop_variables = struct_create({{"dude_type_id", "zombie"}, {"order", 2}});
  cursor->x = 300;
  cursor->y = 480;
  dude_roster_list_step(tl_get_frame("dude_list"), Args());
  tl_update("holder");
  // The bordered panels' borders in a colour of their own, so that a border pixel left undrawn
  // would show (the cards' borders are the list's own colour).
  size_t bordered = 0;
  give_borders_a_colour(*tl_frame("holder"), bordered);
  EXPECT_GT(bordered, 8u);
  const std::vector<uint32_t> drawn = sidebar_pixels();
  // A shader look that draws what it is given as it is: every shape is the same, but a bordered
  // panel's outer rectangle is then drawn in full under its inner one.
  render_set_look([](Texture* tex, const RenderVertex* v, int n, const int* idx, int ni) {
    render_geometry_plain(tex, v, n, idx, ni);
  });
  const std::vector<uint32_t> in_full = sidebar_pixels();
  render_set_look(RenderLook());
  size_t lit = 0, differ = 0, first = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    lit += (drawn[i] & 0xFFFFFF) != 0;
    if (drawn[i] != in_full[i] && differ++ == 0) first = i;
  }
  EXPECT_GT(lit, drawn.size() / 10);
  EXPECT_EQ(differ, 0u) << "first at (" << first % kWidth << ", " << first / kWidth << ")";
}

}  // namespace
