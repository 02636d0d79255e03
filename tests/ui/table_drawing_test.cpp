// Drawing into table cells, read back from an offscreen back buffer: anchors, text shrunk to a
// cell's width, bars, instances placed on a cell's edges, and the debug view.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/startup/registration_table.h"
#include "src/text/ql_fonts.h"
#include "src/ui/buttons/o_interface_item.h"
#include "src/ui/table_drawing.h"
#include "src/ui/tables.h"

using namespace engine;
using namespace skirmada;

namespace {

// The lit columns and rows of the back buffer (any channel above 0).
struct Lit {
  int left = -1, right = -1, top = -1, bottom = -1;
  bool any() const { return left >= 0; }
};

Lit drawn(const std::function<void()>& draw) {
  draw_clear(c_black);
  draw();
  SDL_Surface* s = render_read_backbuffer();
  Lit l;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & 0xFFFFFF) == 0) continue;
      if (l.left < 0 || x < l.left) l.left = x;
      l.right = std::max(l.right, x);
      if (l.top < 0) l.top = y;
      l.bottom = y;
    }
  }
  SDL_FreeSurface(s);
  return l;
}

class TableDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_table_drawing", 400, 300));
    ASSERT_TRUE(render_open_offscreen(400, 300));
    detail::draw_state_reset();
    font = font_add("Fonts/PTSansNarrow-Bold.ttf", 20, false, false, 32, 128);
    // One row of two cells: 100 and 200 wide, 40 high, padding 0, the table's corner at (50, 50).
    table = table_create(300, 40, 200, 70, 0);
    table_add_cell_to_row(table, 0, 100);
    table_add_cell_to_row(table, 0, 200);
    table_calculate_dimensions(table);
    table_calculate_positions(table);
  }
  void TearDown() override {
    table_destroy(table);
    render_close();
    engine_reset();
  }
  Value font, table;
};

TEST_F(TableDrawing, AnchorsFollowTheAlignmentCodes) {
  const Value cell = table_get_cell(table, 0, 1);
  const struct {
    double h, v;
    const char *x, *y;
  } cases[] = {{0, 0, "xl", "yt"}, {2, 2, "xr", "yb"}, {1, 1, "xc", "yc"}, {5, -1, "xc", "yc"}};
  for (const auto& c : cases) {
    const Value a = _table_cell_get_xy_anchor(cell, c.h, c.v);
    EXPECT_EQ(a.at(0), ds_map_find_value(cell, c.x)) << c.h;
    EXPECT_EQ(a.at(1), ds_map_find_value(cell, c.y)) << c.v;
  }
  EXPECT_FALSE(_table_cell_get_xy_anchor(cell, 0, 0).same(_table_cell_get_xy_anchor(cell, 0, 0)));
}

TEST_F(TableDrawing, TextShrinksToTheInnerWidthAndNeverGrows) {
  font_set(font);
  const std::string wide = "A rather long line of text here";
  ASSERT_GT(string_width(wide), 150);
  // Left-aligned in the 100-wide cell from x 50: a wide text ends at the right edge.
  const Lit fit = drawn([&] { table_draw_text_to_fit(table, 0, 0, font, 0, 1, wide, c_white); });
  ASSERT_TRUE(fit.any());
  EXPECT_GE(fit.left, 49);
  EXPECT_LE(fit.right, 151);
  EXPECT_GE(fit.right, 140);
  // A short text keeps its scale: as wide as table_draw_text draws it.
  const Lit short_fit =
      drawn([&] { table_draw_text_to_fit(table, 0, 0, font, 0, 1, "Hi", c_white); });
  const Lit plain = drawn([&] { table_draw_text(table, 0, 0, font, 0, 1, "Hi", c_white); });
  EXPECT_EQ(short_fit.right, plain.right);
  // An offset as large as the width leaves no room on the left, twice the room on the right.
  EXPECT_FALSE(drawn([&] {
                 table_draw_text_to_fit(table, 0, 0, font, 0, 1, wide, c_white, 1, 1, 100);
               }).any());
  EXPECT_TRUE(drawn([&] {
                table_draw_text_to_fit(table, 0, 0, font, 2, 1, wide, c_white, 1, 1, 100);
              }).any());
}

TEST_F(TableDrawing, BarsFillTheFractionUnclampedAndLeaveTheAlphaAtOne) {
  // Cell 1 spans x 150 to 350, y 50 to 90.
  const Lit half = drawn([&] { table_draw_progress_bar(table, 0, 1, 0.5, c_white); });
  EXPECT_EQ(half.left, 150);
  EXPECT_NEAR(half.right, 250, 1);
  EXPECT_NEAR(half.top, 50, 1);
  const Lit over = drawn([&] { table_draw_progress_bar(table, 0, 1, 1.5, c_white); });
  EXPECT_NEAR(over.right, 399, 1);  // runs past the cell (to the buffer's edge here)
  // A background only with an alpha above 0; a border only when its colour is given.
  const Lit empty = drawn([&] { table_draw_progress_bar(table, 0, 1, 0, c_black, 0, c_white); });
  EXPECT_LE(empty.right, 151);
  const Lit back = drawn([&] { table_draw_progress_bar(table, 0, 1, 0, c_black, 0.5, c_white); });
  EXPECT_NEAR(back.right, 350, 1);
  const Lit border =
      drawn([&] { table_draw_progress_bar(table, 0, 1, 0, c_black, 0, 0, c_white); });
  EXPECT_NEAR(border.right, 350, 1);
  EXPECT_DOUBLE_EQ(draw_get_alpha(), 1);
}

TEST_F(TableDrawing, InstancesGoToTheAnchorInsetByTheirOwnSize) {
  const Value obj = o_interface_item_object();
  const Value a = instance_create_depth(0, 0, 0, obj), b = instance_create_depth(0, 0, 0, obj);
  instance_get<o_interface_item>(a)->width = 20;
  instance_get<o_interface_item>(b)->width = 40;
  for (const Value& i : {a, b}) instance_get<o_interface_item>(i)->height = 10;
  // Right and bottom of cell 1, every instance of the object, each by its own size.
  table_position_instance(table, obj, 0, 1, 2, 2);
  EXPECT_EQ(instance_get(a)->x, 340);
  EXPECT_EQ(instance_get(b)->x, 330);
  EXPECT_EQ(instance_get(a)->y, 85);
  // Centre and middle keep the anchor; without inset the edge itself.
  table_position_instance(table, a, 0, 1, 1, 1);
  EXPECT_EQ(instance_get(a)->x, 250);
  EXPECT_EQ(instance_get(a)->y, 70);
  table_position_instance(table, a, 0, 0, 0, 0, false);
  EXPECT_EQ(instance_get(a)->x, 50);
  EXPECT_EQ(instance_get(a)->y, 50);
}

TEST_F(TableDrawing, TheDebugViewOutlinesTheTableAndLabelsItsCells) {
  FONT_REGULAR = font;
  const Lit with_labels = drawn([&] { table_render_debug(table, 1, true); });
  EXPECT_EQ(with_labels.left, 50);
  EXPECT_NEAR(with_labels.right, 350, 1);
  EXPECT_EQ(with_labels.top, 50);
  // The labels fill the middle of the cells; without them only outlines are drawn.
  const auto middle_lit = [](const std::function<void()>& draw) {
    draw_clear(c_black);
    draw();
    SDL_Surface* s = render_read_backbuffer();
    int lit = 0;
    for (int y = 55; y < 85; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 60; x < 140; ++x) lit += (row[x] & 0xFFFFFF) != 0;
    }
    SDL_FreeSurface(s);
    return lit;
  };
  EXPECT_GT(middle_lit([&] { table_render_debug(table, 1, true); }), 0);
  EXPECT_EQ(middle_lit([&] { table_render_debug(table, 1, false); }), 0);
  EXPECT_DOUBLE_EQ(draw_get_alpha(), 1);
}

}  // namespace
