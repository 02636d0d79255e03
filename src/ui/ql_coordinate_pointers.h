#pragma once
// Coordinate pointers: a pointer map (an engine ds_map the caller owns) sends a grid cell's key
// to another cell's key. A lookup answers the stored destination, or the key itself when the
// cell points nowhere; it follows one pointer only, never a chain. Keys are the grid keys of
// grid_coord_s16_to_base64.

#include "engine/core/value.h"

namespace skirmada {

engine::Value get_pointer_dest_at_coords(const engine::Value& map, const engine::Value& key);
engine::Value get_pointer_dest_at_pos(const engine::Value& map, double column, double row);
// Stores the destination under the source key, replacing an earlier one.
void set_pointer_at_coords(const engine::Value& map, const engine::Value& source,
                           const engine::Value& destination);
void set_pointer_at_pos(const engine::Value& map, double source_column, double source_row,
                        double destination_column, double destination_row);

}  // namespace skirmada
