/*
 * Stores and looks up cell-to-cell redirects in the caller's map; the position forms turn a column
 * and row into grid keys and hand them to the key forms, so both kinds of call reach the same
 * entries.
 */
#include "src/ui/ql_coordinate_pointers.h"

#include "engine/core/ds.h"
#include "src/core/geometry/grid_coord.h"

namespace skirmada {

using namespace engine;

Value get_pointer_dest_at_coords(const Value& map, const Value& key) {
  const Value dest = ds_map_find_value(map, key);
  // No entry is undefined or the null pointer; any other pointer is a stored destination.
  const bool none = dest.is_undefined() || (dest.is_ptr() && dest.raw_pointer() == nullptr);
  return none ? key : dest;
}

Value get_pointer_dest_at_pos(const Value& map, double column, double row) {
  return get_pointer_dest_at_coords(map, Value(grid_coord_s16_to_base64(column, row)));
}

void set_pointer_at_coords(const Value& map, const Value& source, const Value& destination) {
  ds_map_replace(map, source, destination);
}

void set_pointer_at_pos(const Value& map, double source_column, double source_row,
                        double destination_column, double destination_row) {
  // Both ends are encoded the same way, so a stored destination can itself serve as the key of a
  // further lookup.
  const Value source(grid_coord_s16_to_base64(source_column, source_row));
  const Value destination(grid_coord_s16_to_base64(destination_column, destination_row));
  set_pointer_at_coords(map, source, destination);
}

}  // namespace skirmada
