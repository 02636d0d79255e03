/*
 * Keeps each fighter listed under the cell it stands in. grid_pos_update turns the position into a
 * cell and, only when the cell has changed, calls remove_from_grid with the old key and
 * add_to_grid with the new one. Lists are made when a cell is first entered and stay, even empty,
 * until grid_clear destroys them.
 */
#include "src/combat/battlefield_grid.h"

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/grid_coord.h"
#include "src/core/lists/ds_list.h"

namespace skirmada {

using namespace engine;

// Halves go to the even number: x = 125 gives 0.5 and column 0, x = 375 gives 1.5 and column 2, so
// column 1 holds only what lies strictly between.
double x_to_grid(double x) { return engine::round(x / real(GRID_SIZE)); }
double y_to_grid(double y) { return engine::round(y / real(GRID_SIZE)); }

std::string xy_to_grid_coord(double x, double y) {
  return grid_coord_s16_to_base64(x_to_grid(x), y_to_grid(y));
}

namespace {
uint64_t clears = 0;
}  // namespace

uint64_t grid_clear_count() { return clears; }

void grid_clear() {
  ++clears;
  static const Value _grid_list_destroy =
      function_create("_grid_list_destroy", [](const Value&, Args args) {
        // struct_foreach passes the key first and the value second, so argument 1 is the list.
        ds_list_destroy(arg(args, 1));
        return Value();
      });
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(GRID_INSTANCES)); ++i) {
    struct_foreach(GRID_INSTANCES.at(i), _grid_list_destroy);
    struct_foreach(ADJACENT_GRID_COORDS.at(i), _grid_list_destroy);
    array_set(GRID_INSTANCES, static_cast<double>(i), struct_create());
    array_set(ADJACENT_GRID_COORDS, static_cast<double>(i), struct_create());
  }
}

// --- The fighter's registration -------------------------------------------------------------

void o_combatant::add_to_grid() {
  const Value cells = GRID_INSTANCES.at(static_cast<int64_t>(team));
  const std::string key = engine::string(coord);
  Value list = struct_get(cells, key);
  if (list.is_undefined()) {
    list = ds_list_create();
    struct_set(cells, key, list);
  }
  // Nothing checks for an id already listed, so a fighter must leave its old cell before it is
  // added again.
  ds_list_add(list, id.value());
  const Value adjacency = ADJACENT_GRID_COORDS.at(static_cast<int64_t>(team));
  adjacent_coords = struct_get(adjacency, key);
  if (adjacent_coords.is_undefined()) {
    adjacent_coords = ds_list_create();
    // The fighter's own cell is included: from cell (2, 3) the keys cover columns 1 to 3 and rows
    // 2 to 4. xg and yg must already match coord, under which the list is stored.
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        ds_list_add(adjacent_coords, Value(grid_coord_s16_to_base64(xg + i, yg + j)));
      }
    }
    ds_list_shuffle(adjacent_coords);
    struct_set(adjacency, key, adjacent_coords);
  }
}

void o_combatant::remove_from_grid() {
  const Value list =
      struct_get(GRID_INSTANCES.at(static_cast<int64_t>(team)), engine::string(coord));
  if (ds_exists(list, ds_type_list)) ds_list_delete_element(list, id.value());
}

void o_combatant::grid_pos_update() {
  const double old_xg = xg, old_yg = yg;
  xg = x_to_grid(x);
  yg = y_to_grid(y);
  if (real_eq(xg, old_xg) && real_eq(yg, old_yg)) return;
  // Must run before coord changes, since the old list is found by the old key.
  remove_from_grid();
  coord = Value(grid_coord_s16_to_base64(xg, yg));
  add_to_grid();
}

}  // namespace skirmada
