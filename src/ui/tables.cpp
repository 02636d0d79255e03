/*
 * Turns the size specs stored in a table's maps into calculated sizes, and those sizes into boxes
 * around the table's centre. Building calls only append records with zeroed results; nothing is
 * laid out until the dimension pass and then the position pass have run, in that order, because
 * the second reads the sizes the first wrote. Moving a table needs the position pass alone, while
 * a change of size or spec goes through both with the remembered centre dropped. The cell queries
 * read the stored results and calculate nothing.
 */
#include "src/ui/tables.h"

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "src/core/lists/ds_list.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

// A missing key or a non-numeric value reads as 0, so the passes can do arithmetic on whatever
// they find.
double get(const Value& map, const char* key) {
  const Value v = ds_map_find_value(map, key);
  return v.is_numeric() ? v.number() : 0.0;
}

void put(const Value& map, const char* key, const Value& v) { ds_map_set(map, key, v); }

// The spec's kind under the engine's tolerance: absolute at 1 and up, fractional above 0.
bool absolute(const Value& spec) { return spec.is_numeric() && spec >= Value(1); }
// Also true for pixel specs such as 40, so callers must test absolute first.
bool fractional(const Value& spec) { return spec.is_numeric() && spec > Value(0); }

// The full height stacks the rows, the padded one sizes the inner box. A height of 40 with padding
// 4 gives cht 40 and pht 36, which leaves 2 free above and below once the box is centred.
void _table_row_set_calculated_height(const Value& row, double height, double padding) {
  put(row, "cht", height);
  put(row, "pht", get(row, "cht") - padding);
}

void _table_cell_set_calculated_width(const Value& cell, double width, double padding) {
  put(cell, "cwd", width);
  put(cell, "pwd", get(cell, "cwd") - padding);
}

void warn(const char* message) {
  if (ECHO_ENABLED) echo(message, debug_get_callstack());
}

// Both passes on both axes, as after a change of size.
void relayout(const Value& table) {
  // Without the remembered centre the position pass treats both axes as changed. If these keys
  // stayed, a resize around the same centre would leave the old boxes in place.
  ds_map_delete(table, "xprev");
  ds_map_delete(table, "yprev");
  table_calculate_dimensions(table);
  table_calculate_positions(table);
}

}  // namespace

Value table_create(const Value& width, const Value& height, const Value& x, const Value& y,
                   const Value& padding) {
  const Value table = ds_map_create();
  // Added as a list rather than a plain value, which makes the map its owner: destroying the map
  // destroys the list too.
  ds_map_add_list(table, "rw", ds_list_create());
  put(table, "wd", width);
  put(table, "ht", height);
  put(table, "x", x);
  put(table, "y", y);
  put(table, "pd", padding);
  return table;
}

void table_destroy(const Value& table) { ds_map_destroy(table); }

double table_get_num_rows(const Value& table) {
  return ds_list_size(ds_map_find_value(table, "rw"));
}

double table_add_row(const Value& table, const Value& height) {
  const Value row = ds_map_create();
  ds_map_add_list(row, "cl", ds_list_create());
  put(row, "ht", height);
  // Zeros let the results be read before the first layout.
  for (const char* k : {"cht", "pht", "yt", "yc", "yb"}) put(row, k, 0);
  const Value rows = ds_map_find_value(table, "rw");
  // Marks the entry as a map, so destroying the rows list also destroys the row and, through it,
  // its cells.
  ds_list_add_map(rows, row);
  return ds_list_size(rows) - 1;
}

// Rows are added until the index exists: row 2 on an empty table creates rows 0, 1 and 2. A
// negative index adds none and ends in the error of table_get_row.
Value table_add_cell_to_row(const Value& table, double row, const Value& width) {
  const Value cell = ds_map_create();
  put(cell, "wd", width);
  put(cell, "rnum", row);
  for (const char* k : {"cwd", "pwd", "xl", "xc", "xr", "pht", "yt", "yc", "yb"}) put(cell, k, 0);
  while (table_get_num_rows(table) <= row) table_add_row(table);
  ds_list_add_map(ds_map_find_value(table_get_row(table, row), "cl"), cell);
  return cell;
}

Value table_get_row(const Value& table, double row) {
  const Value rows = ds_map_find_value(table, "rw");
  // A negative index is outside the table as much as one past its end.
  if (!(row >= 0) || !(row < ds_list_size(rows))) {
    show_error("Attempted to get a row from outside the table.", true);
  }
  return ds_list_find_value(rows, row);
}

Value table_get_cell(const Value& table, double row, double column) {
  const Value cells = ds_map_find_value(table_get_row(table, row), "cl");
  // The negated comparisons also reject NaN, which a plain "column < 0" test would let through.
  if (!(column >= 0) || !(column < ds_list_size(cells))) {
    show_error("Attempted to get a cell from outside the row.", true);
  }
  return ds_list_find_value(cells, column);
}

Value table_get_cell_info(const Value& table, double row, double column, const Value& key) {
  const Value v = ds_map_find_value(table_get_cell(table, row, column), key);
  return v.is_undefined() ? Value(0) : v;
}

// Tests the padded box, so a point in the gap that padding leaves between two cells is in neither.
bool table_point_is_in_cell(double x, double y, const Value& table, double row, double column) {
  const double xl = table_get_cell_info(table, row, column, "xl").number();
  const double yt = table_get_cell_info(table, row, column, "yt").number();
  const double xr = table_get_cell_info(table, row, column, "xr").number();
  const double yb = table_get_cell_info(table, row, column, "yb").number();
  return point_in_rectangle(x, y, xl, yt, xr, yb);
}

// Pixel and fractional specs are served first and the flexible ones share the remainder equally.
// With height 100 and specs 20, 0.5, 0 and 0 the rows get 20, 50, 15 and 15. The same is then done
// for the cells of each row along the width.
void table_calculate_dimensions(const Value& table) {
  const double width = get(table, "wd"), padding = get(table, "pd");
  const Value rows = ds_map_find_value(table, "rw");
  const double n = ds_list_size(rows);
  const Value flexible_rows = ds_list_create();
  double left_height = get(table, "ht");
  // Fractions are taken of this full height, not of what earlier rows have left, so the order of
  // rows does not change their sizes.
  const double height = left_height;
  for (double i = 0; i < n; ++i) {
    const Value row = ds_list_find_value(rows, i);
    const Value spec = ds_map_find_value(row, "ht");
    if (absolute(spec)) {
      _table_row_set_calculated_height(row, spec.number(), padding);
      left_height -= get(row, "cht");
    } else if (fractional(spec)) {
      _table_row_set_calculated_height(row, spec.number() * height, padding);
      left_height -= get(row, "cht");
    } else {
      ds_list_add(flexible_rows, row);
    }
  }
  // With no flexible rows the loop does not run, so the division by count is never reached with 0.
  if (Value(left_height) > Value(0)) {
    const double count = ds_list_size(flexible_rows);
    for (double i = 0; i < count; ++i) {
      _table_row_set_calculated_height(ds_list_find_value(flexible_rows, i), left_height / count,
                                       padding);
    }
  } else if (Value(left_height) < Value(0)) {
    warn("WARNING: Height of rows exceeds height of table.");
  }
  // Frees only the working list; the rows in it were added as plain values and still belong to the
  // table.
  ds_list_destroy(flexible_rows);

  const Value flexible_cells = ds_list_create();
  for (double i = 0; i < n; ++i) {
    const Value row = ds_list_find_value(rows, i);
    const Value cells = ds_map_find_value(row, "cl");
    const double m = ds_list_size(cells);
    double left_width = width;
    ds_list_clear(flexible_cells);
    for (double j = 0; j < m; ++j) {
      const Value cell = ds_list_find_value(cells, j);
      // Needs the row's pht, hence the separate row loop before this one.
      put(cell, "pht", get(row, "pht"));
      const Value spec = ds_map_find_value(cell, "wd");
      if (absolute(spec)) {
        _table_cell_set_calculated_width(cell, spec.number(), padding);
        left_width -= get(cell, "cwd");
      } else if (fractional(spec)) {
        _table_cell_set_calculated_width(cell, spec.number() * width, padding);
        left_width -= get(cell, "cwd");
      } else {
        ds_list_add(flexible_cells, cell);
      }
    }
    const double count = ds_list_size(flexible_cells);
    if (Value(left_width) > Value(0)) {
      for (double j = 0; j < count; ++j) {
        _table_cell_set_calculated_width(ds_list_find_value(flexible_cells, j), left_width / count,
                                         padding);
      }
    } else if (Value(left_width) < Value(0)) {
      warn("WARNING: Width of cells exceeds width of table.");
    }
  }
  ds_list_destroy(flexible_cells);
}

// Walks from the table's top left corner, placing each centre half a full size further on and the
// inner box around it. With y 100, table height 60 and a first row of cht 20 and pht 16, top is
// 70, yc 80, yt 72 and yb 88.
void table_calculate_positions(const Value& table) {
  const double x = get(table, "x"), y = get(table, "y");
  bool horizontal = true, vertical = true;
  // An axis is skipped only when a previous pass recorded the same coordinate. After the dimension
  // pass has changed sizes, xprev and yprev must therefore be deleted, as relayout does.
  if (ds_map_exists(table, "xprev") && ds_map_find_value(table, "xprev") == Value(x)) {
    horizontal = false;
  }
  if (ds_map_exists(table, "yprev") && ds_map_find_value(table, "yprev") == Value(y)) {
    vertical = false;
  }
  const Value rows = ds_map_find_value(table, "rw");
  const double n = ds_list_size(rows);
  const double table_left = x - get(table, "wd") / 2;
  double top = y - get(table, "ht") / 2;
  for (double i = 0; i < n; ++i) {
    const Value row = ds_list_find_value(rows, i);
    const double h = get(row, "cht");
    if (vertical) {
      const double yc = top + h / 2, half = get(row, "pht") / 2;
      put(row, "yc", yc);
      put(row, "yt", yc - half);
      put(row, "yb", yc + half);
    }
    const Value cells = ds_map_find_value(row, "cl");
    const double m = ds_list_size(cells);
    double left = table_left;
    for (double j = 0; j < m; ++j) {
      const Value cell = ds_list_find_value(cells, j);
      const double w = get(cell, "cwd");
      if (horizontal) {
        const double xc = left + w / 2, half = get(cell, "pwd") / 2;
        put(cell, "xc", xc);
        put(cell, "xl", xc - half);
        put(cell, "xr", xc + half);
      }
      if (vertical) {
        // Cells carry their row's vertical box, so a cell can be drawn or hit-tested without its
        // row.
        for (const char* k : {"yt", "yc", "yb"}) put(cell, k, ds_map_find_value(row, k));
      }
      // Advances by the full width, not the padded one, which keeps the padding between
      // neighbours.
      left += w;
    }
    top += h;
  }
  put(table, "xprev", ds_map_find_value(table, "x"));
  put(table, "yprev", ds_map_find_value(table, "y"));
}

// Sizes do not depend on the centre, so the dimension pass is not needed.
void table_set_position(const Value& table, const Value& x, const Value& y) {
  put(table, "x", x);
  put(table, "y", y);
  table_calculate_positions(table);
}

void table_set_size(const Value& table, const Value& width, const Value& height,
                    const Value& padding) {
  put(table, "wd", width);
  put(table, "ht", height);
  put(table, "pd", padding.is_undefined() ? ds_map_find_value(table, "pd") : padding);
  relayout(table);
}

// An undefined recalculate counts as true. Passing false lets several specs be changed before one
// layout, but the stored boxes stay as they were until then.
void table_set_row_height(const Value& table, double row, const Value& height,
                          const Value& recalculate) {
  put(table_get_row(table, row), "ht", height);
  if (recalculate.is_undefined() || static_cast<bool>(recalculate)) relayout(table);
}

}  // namespace skirmada
