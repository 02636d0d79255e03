// Tables: building rows and cells, the getters and their range errors, the dimension pass with
// absolute, fractional and flexible specs, the position pass with its per-axis memory, and the
// setters that lay the table out again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "src/core/log/echo.h"
#include "src/ui/tables.h"

using namespace engine;
using namespace skirmada;

namespace {

double info(const Value& t, double r, double c, const char* k) {
  return table_get_cell_info(t, r, c, k).number();
}
double row_key(const Value& t, double r, const char* k) {
  return ds_map_find_value(table_get_row(t, r), k).number();
}
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineError& e) {
    return e.what();
  }
  return "<none>";
}

class Tables : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const Value& t : made) {
      if (ds_exists(t, ds_type_map)) table_destroy(t);
    }
    ECHO_ENABLED = false;
  }
  Value make(double w, double h, double x = 0, double y = 0, double pd = 0) {
    made.push_back(table_create(w, h, x, y, pd));
    return made.back();
  }
  std::vector<Value> made;
};

TEST_F(Tables, BuildingAddsRowsAndCellsWithoutLayingThemOut) {
  const Value t = table_create();
  EXPECT_EQ(ds_map_find_value(t, "wd"), Value(1));
  EXPECT_EQ(ds_map_find_value(t, "ht"), Value(1));
  EXPECT_EQ(ds_map_find_value(t, "pd"), Value(0));
  EXPECT_EQ(table_get_num_rows(t), 0);
  EXPECT_FALSE(ds_map_exists(t, "xprev"));
  // A cell for row 2 first makes rows 0, 1 and 2.
  const Value cell = table_add_cell_to_row(t, 2, 40);
  EXPECT_EQ(table_get_num_rows(t), 3);
  EXPECT_EQ(ds_map_find_value(cell, "wd"), Value(40));
  EXPECT_EQ(info(t, 2, 0, "rnum"), 2);
  EXPECT_EQ(ds_list_size(ds_map_find_value(table_get_row(t, 0), "cl")), 0);
  EXPECT_EQ(row_key(t, 1, "ht"), 0);
  EXPECT_EQ(table_add_row(t, 30), 3);
  table_add_cell_to_row(t, 3);
  EXPECT_EQ(table_get_num_rows(t), 4);
  EXPECT_EQ(info(t, 2, 0, "nothing"), 0);  // a key cells do not have
  // Before any pass every box is the point (0, 0).
  EXPECT_TRUE(table_point_is_in_cell(0, 0, t, 2, 0));
  EXPECT_FALSE(table_point_is_in_cell(0.1, 0, t, 2, 0));
  // Indexes outside the table or the row end with the engine's error.
  EXPECT_NE(
      error_of([&] { table_get_row(t, 4); }).find("Attempted to get a row from outside the table."),
      std::string::npos);
  EXPECT_NE(error_of([&] { table_get_row(t, -1); }).find("outside the table"), std::string::npos);
  EXPECT_NE(error_of([&] {
              table_get_cell(t, 3, 1);
            }).find("Attempted to get a cell from outside the row."),
            std::string::npos);
  EXPECT_NO_THROW(table_get_row(t, 3));
  // Destroying the table frees its lists, rows and cells.
  const Value rows = ds_map_find_value(t, "rw");
  const Value row = table_get_row(t, 2);
  table_destroy(t);
  EXPECT_FALSE(ds_exists(rows, ds_type_list));
  EXPECT_FALSE(ds_exists(row, ds_type_map));
  EXPECT_FALSE(ds_exists(cell, ds_type_map));
}

// Every operation that fetches a row or a cell through the table's checks ends the game with
// their words for an index past the end, and one below zero reads no list outside it.
TEST_F(Tables, EveryFetchThroughTheRowAndCellChecksRefusesAnIndexOutsideThem) {
  const Value t = make(200, 100);
  table_add_row(t, 20);
  table_add_cell_to_row(t, 0, 50);
  table_add_cell_to_row(t, 1, 50);  // a second row, with one cell
  const char* row = "Attempted to get a row from outside the table.";
  const char* cell = "Attempted to get a cell from outside the row.";
  struct Case {
    const char* call;
    std::function<void()> run;
    const char* error;
  };
  const Case cases[] = {
      {"table_get_row 2", [&] { table_get_row(t, 2); }, row},
      {"table_get_cell row 2", [&] { table_get_cell(t, 2, 0); }, row},
      {"table_get_cell cell 1", [&] { table_get_cell(t, 1, 1); }, cell},
      {"table_get_cell cell -1", [&] { table_get_cell(t, 0, -1); }, cell},
      {"table_get_cell_info row 5", [&] { table_get_cell_info(t, 5, 0, "wd"); }, row},
      {"table_get_cell_info cell 1", [&] { table_get_cell_info(t, 0, 1, "wd"); }, cell},
      {"table_point_is_in_cell row 2", [&] { table_point_is_in_cell(0, 0, t, 2, 0); }, row},
      {"table_point_is_in_cell cell 3", [&] { table_point_is_in_cell(0, 0, t, 1, 3); }, cell},
      {"table_point_is_in_cell row -1", [&] { table_point_is_in_cell(0, 0, t, -1, 0); }, row},
      {"table_set_row_height row 2", [&] { table_set_row_height(t, 2, 30); }, row},
      {"table_set_row_height row -2", [&] { table_set_row_height(t, -2, 30, false); }, row},
  };
  for (const Case& c : cases) {
    EXPECT_NE(error_of(c.run).find(c.error), std::string::npos)
        << c.call << ": " << error_of(c.run);
  }
  EXPECT_EQ(table_get_num_rows(t), 2);
  EXPECT_EQ(info(t, 1, 0, "wd"), 50);
}

TEST_F(Tables, TheDimensionPassSharesWhatFixedSpecsLeave) {
  struct Case {
    const char* what;
    double height, padding;
    std::vector<double> specs, heights;
  };
  const Case cases[] = {
      {"mixed", 100, 4, {30, 0.5, 0, 0}, {30, 50, 10, 10}},
      {"exactly 1 is a pixel", 100, 0, {1, 0}, {1, 99}},
      {"just under 1 counts as 1", 100, 0, {0.999995, 0}, {0.999995, 100 - 0.999995}},
      {"a tiny spec is flexible", 100, 0, {0.000005, 0}, {50, 50}},
      {"room left and no flexible row", 100, 0, {20, 30}, {20, 30}},
      {"overflow keeps the flexible row as it was", 100, 0, {60, 0.5, 0}, {60, 50, 0}},
  };
  for (const Case& c : cases) {
    const Value t = make(200, c.height, 0, 0, c.padding);
    for (double s : c.specs) table_add_row(t, s);
    table_calculate_dimensions(t);
    for (size_t i = 0; i < c.heights.size(); ++i) {
      EXPECT_NEAR(row_key(t, i, "cht"), c.heights[i], 1e-9) << c.what << " " << i;
      EXPECT_NEAR(row_key(t, i, "pht"), c.heights[i] - c.padding, 1e-9) << c.what << " " << i;
    }
    table_calculate_dimensions(t);  // again, unchanged
    EXPECT_NEAR(row_key(t, 0, "cht"), c.heights[0], 1e-9) << c.what;
  }
  // Cells share each row's width on their own; every cell copies its row's padded height.
  const Value t = make(200, 100, 0, 0, 2);
  for (double w : {50.0, 0.25, 0.0, 0.0}) table_add_cell_to_row(t, 0, w);
  table_add_cell_to_row(t, 1, 300);  // an overflow in row 1 changes nothing in row 0
  table_add_row(t);                  // a row without cells
  table_calculate_dimensions(t);
  for (double j = 0; j < 4; ++j) {
    EXPECT_DOUBLE_EQ(info(t, 0, j, "cwd"), 50) << j;
    EXPECT_DOUBLE_EQ(info(t, 0, j, "pwd"), 48) << j;
    EXPECT_DOUBLE_EQ(info(t, 0, j, "pht"), row_key(t, 0, "pht")) << j;
  }
  EXPECT_DOUBLE_EQ(info(t, 1, 0, "cwd"), 300);
}

TEST_F(Tables, OverflowsAreOnlyEchoedWhileEchoIsOn) {
  const Value t = make(100, 100);
  table_add_row(t, 80);
  table_add_row(t, 80);
  table_add_cell_to_row(t, 0, 150);
  ECHO_ENABLED = false;
  EXPECT_NO_THROW(table_calculate_dimensions(t));
  ECHO_ENABLED = true;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  table_calculate_dimensions(t);
  const std::string out =
      testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("WARNING: Height of rows exceeds height of table."), std::string::npos);
  EXPECT_NE(out.find("WARNING: Width of cells exceeds width of table."), std::string::npos);
}

TEST_F(Tables, ThePositionPassCentresBoxesAndRewritesOnlyMovedAxes) {
  const Value t = make(200, 100, 100, 50, 4);
  table_add_cell_to_row(t, 0, 50);
  table_add_cell_to_row(t, 0, 150);
  table_add_row(t, 70);
  ds_map_set(table_get_row(t, 0), "ht", 30);
  // Before the dimension pass every box collapses to the table's top-left corner.
  table_calculate_positions(t);
  EXPECT_EQ(info(t, 0, 1, "xl"), 0);
  EXPECT_EQ(info(t, 0, 1, "yb"), 0);
  ds_map_delete(t, "xprev");
  ds_map_delete(t, "yprev");
  table_calculate_dimensions(t);
  table_calculate_positions(t);
  EXPECT_EQ(row_key(t, 0, "yt"), 2);
  EXPECT_EQ(row_key(t, 0, "yc"), 15);
  EXPECT_EQ(row_key(t, 0, "yb"), 28);
  EXPECT_EQ(row_key(t, 1, "yt"), 32);
  EXPECT_EQ(row_key(t, 1, "yc"), 65);
  EXPECT_EQ(row_key(t, 1, "yb"), 98);
  const double expected[2][3] = {{2, 25, 48}, {52, 125, 198}};
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(info(t, 0, j, "xl"), expected[j][0]);
    EXPECT_EQ(info(t, 0, j, "xc"), expected[j][1]);
    EXPECT_EQ(info(t, 0, j, "xr"), expected[j][2]);
    EXPECT_EQ(info(t, 0, j, "yt"), 2);
    EXPECT_EQ(info(t, 0, j, "yc"), 15);
    EXPECT_EQ(info(t, 0, j, "yb"), 28);
  }
  EXPECT_TRUE(table_point_is_in_cell(2, 28, t, 0, 0));  // edges included
  EXPECT_FALSE(table_point_is_in_cell(49, 15, t, 0, 0));
  // The engine's rectangle test decides a point a hair off an edge: in single precision,
  // without the tolerance of the script comparisons.
  EXPECT_FALSE(table_point_is_in_cell(48.000005, 15, t, 0, 0));
  EXPECT_FALSE(table_point_is_in_cell(1.999995, 15, t, 0, 0));
  EXPECT_TRUE(table_point_is_in_cell(48.0000001, 15, t, 0, 0));
  // An unchanged table writes no box; a move across rewrites only the horizontal keys.
  const Value cell = table_get_cell(t, 0, 0);
  ds_map_set(cell, "yt", -99);
  ds_map_set(cell, "xl", -99);
  table_calculate_positions(t);
  EXPECT_EQ(info(t, 0, 0, "xl"), -99);
  table_set_position(t, 100.000001, 50.000001);  // within the tolerance: nothing
  EXPECT_EQ(info(t, 0, 0, "xl"), -99);
  table_set_position(t, 110, 50);
  EXPECT_EQ(info(t, 0, 0, "xl"), 12);
  EXPECT_EQ(info(t, 0, 0, "yt"), -99);
  // A new size lays out both axes again and keeps the padding when none is given.
  table_set_size(t, 200, 100);
  EXPECT_EQ(info(t, 0, 0, "yt"), 2);
  EXPECT_EQ(ds_map_find_value(t, "pd"), Value(4));
  // A row spec changed without recalculation changes no calculated key; with it, it does.
  table_set_row_height(t, 0, 50, false);
  EXPECT_EQ(row_key(t, 0, "cht"), 30);
  table_set_row_height(t, 0, 50);
  EXPECT_EQ(row_key(t, 0, "cht"), 50);
  EXPECT_EQ(row_key(t, 1, "yt"), 52);
}

}  // namespace
