#pragma once
// Grid keys: a whole-number grid cell (column x, row y) packed into an 8-character text, the
// standard base64 of four bytes (y as signed 16-bit little-endian, then x), so that a cell can
// key a map or a struct. Equal cells give equal keys.
//
// Cells are limited to -32768..32767 on both axes (after truncation toward zero); packing a cell
// outside that range fails an assertion rather than wrapping onto another cell's key, and
// unpacking a text that is not a grid key fails an assertion rather than reading stale bytes.

#include <string>

#include "engine/core/buffer.h"
#include "engine/core/value.h"

namespace skirmada {

// The scratch buffers every pack and unpack share: 4 and 8 bytes, fixed, alignment 1, made when
// the program loads and kept for its whole run.
inline const engine::Value BUFFER_4BYTE = engine::buffer_create(4, engine::buffer_fixed, 1);
inline const engine::Value BUFFER_8BYTE = engine::buffer_create(8, engine::buffer_fixed, 1);

// The grid key of the cell (x, y); fractional coordinates are truncated toward zero.
std::string grid_coord_s16_to_base64(double x, double y);

// A new array [x, y] of reals from a grid key.
engine::Value base64_to_grid_coord_s16(const engine::Value& key);

// The border of a region given as an array of grid keys. With inner true (the default, also for
// undefined) the region's own cells that have one of their eight neighbours outside it, in the
// order of cells; with inner false the cells outside that touch it, each once, in the order they
// are first reached (neighbours column by column, row by row within a column). A value that is
// not an array gives an empty border. Neighbours beyond the grid's range count as outside and
// are never listed.
engine::Value coords_array_get_border(const engine::Value& cells,
                                      const engine::Value& inner = engine::undefined);

}  // namespace skirmada
