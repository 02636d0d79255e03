#pragma once
// Tables: a rectangle laid out as rows stacked from the top, each row cut into cells from the
// left. A table, a row and a cell are engine ds_maps with short keys; the table owns its rows
// list ("rw"), each row owns its cells list ("cl"), so destroying the table frees everything.
//
// Table keys: wd, ht (size), x, y (centre), pd (padding taken once off every calculated row
// height and cell width), xprev, yprev (the centre at the last position pass). Row keys: ht (its
// height spec), cht (calculated height), pht (padded height), yt, yc, yb (its inner box). Cell
// keys: wd (its width spec), rnum (its row), cwd, pwd, xl, xc, xr and copies of its row's pht,
// yt, yc, yb.
//
// A spec of at least 1 is pixels, one above 0 and below 1 a fraction of the table, and 0 or
// below a share of what the others leave (numbers compare with the engine's tolerance). The
// dimension pass turns specs into sizes; the position pass places boxes around the table's
// centre, rewriting only the axis whose coordinate changed since it last ran. An index outside
// the table ends the program with the engine's error.

#include "engine/core/value.h"

namespace skirmada {

engine::Value table_create(const engine::Value& width = 1, const engine::Value& height = 1,
                           const engine::Value& x = 0, const engine::Value& y = 0,
                           const engine::Value& padding = 0);
void table_destroy(const engine::Value& table);
double table_get_num_rows(const engine::Value& table);
// Appends a row at the bottom; its index.
double table_add_row(const engine::Value& table, const engine::Value& height = 0);
// Appends a cell at the right end of the row, adding rows of spec 0 until the row exists; the
// cell record.
engine::Value table_add_cell_to_row(const engine::Value& table, double row,
                                    const engine::Value& width = 0);
engine::Value table_get_row(const engine::Value& table, double row);
engine::Value table_get_cell(const engine::Value& table, double row, double column);
// The cell's value under the key, or 0.
engine::Value table_get_cell_info(const engine::Value& table, double row, double column,
                                  const engine::Value& key);
// Whether the point lies in the cell's inner box, edges included.
bool table_point_is_in_cell(double x, double y, const engine::Value& table, double row,
                            double column);

// The dimension pass: every row's cht and pht, every cell's cwd, pwd and pht.
void table_calculate_dimensions(const engine::Value& table);
// The position pass: every row's and cell's box around the table's centre.
void table_calculate_positions(const engine::Value& table);
void table_set_position(const engine::Value& table, const engine::Value& x, const engine::Value& y);
// New size (and padding, the current one when undefined); both passes run on both axes.
void table_set_size(const engine::Value& table, const engine::Value& width,
                    const engine::Value& height, const engine::Value& padding = engine::undefined);
// A new height spec for the row; with recalculate (the default) both passes run on both axes.
void table_set_row_height(const engine::Value& table, double row, const engine::Value& height,
                          const engine::Value& recalculate = engine::undefined);

}  // namespace skirmada
