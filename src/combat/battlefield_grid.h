#pragma once
// The battlefield grid: a coarse spatial hash of the fighters, per team, so that a fighter finds
// its nearby team-mates without looking at every fighter. Cells are GRID_SIZE pixels square;
// a position lies in column round(x / GRID_SIZE) and row round(y / GRID_SIZE) (halves to the
// even neighbour), so cell (c, r) is centred on (250c, 250r). A cell is named by its grid key
// (grid_coord_s16_to_base64 of column and row). Each team and cell has a ds_list of the fighter
// ids registered there and one shuffled list of the keys of the nine cells around it, shared by
// every fighter of that team in that cell. The fighter's methods add_to_grid, remove_from_grid
// and grid_pos_update keep its registration current.

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value GRID_SIZE = 250;
// Index = team; key -> ds_list of the fighter ids in the cell.
inline engine::Value GRID_INSTANCES =
    engine::array_of({engine::struct_create(), engine::struct_create()});
// Index = team; key -> ds_list of the nine keys of the 3x3 block around the cell, shuffled.
inline engine::Value ADJACENT_GRID_COORDS =
    engine::array_of({engine::struct_create(), engine::struct_create()});

double x_to_grid(double x);
double y_to_grid(double y);
// The key of the cell holding (x, y).
std::string xy_to_grid_coord(double x, double y);
// Destroys every list of both tables and leaves them empty (two new empty structs each).
void grid_clear();
// How many times grid_clear has run: what was found in the tables before a clear is stale after.
uint64_t grid_clear_count();

}  // namespace skirmada
