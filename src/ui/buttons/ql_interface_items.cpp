/*
 * Holds the settings of the hit regions and decides which item a point belongs to. The setters
 * resolve their handle through item_of and write fields that get_interface_item_at_pos reads from
 * the instances on each query, so a change counts from the next query on. Both shape setters go
 * through set_shape and differ in where the numbers come from. interface_items_set_inactive and
 * interface_items_set_active form a pair joined by the list of ids, which neither of them
 * destroys.
 */
#include "src/ui/buttons/ql_interface_items.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/core/data/array_basics.h"
#include "src/ui/buttons/o_interface_item.h"

namespace skirmada {

using namespace engine;

namespace {

o_interface_item* item_of(const Value& item) {
  if (!item.is_ref() && !item.is_numeric()) return nullptr;
  if (!instance_exists(item)) return nullptr;
  return instance_get<o_interface_item>(item);
}

// Writes the shape's coordinates, each passed through `take` (which sees the coordinate's
// index), and the extents they span.
template <class Count, class Take>
void set_shape(o_interface_item& it, Count count, Take take) {
  it.dynamic_shape = true;
  it.radius = 0.0;
  // The extents start reversed so that the first coordinate on each axis replaces both limits;
  // this holds for offsets smaller than 10000000 in size.
  double min_x = 10000000, max_x = -10000000, min_y = 10000000, max_y = -10000000;
  Value coords = array_create(0);
  for (double i = 0; i < count(); ++i) {
    const double v = take(i);
    // Even indices are x and odd ones y: 0,0,30,0,30,20 spans 0 to 30 and 0 to 20, so width
    // becomes 30 and height 20.
    if (std::fmod(i, 2) == 0) {
      min_x = std::min(min_x, v);
      max_x = std::max(max_x, v);
    } else {
      min_y = std::min(min_y, v);
      max_y = std::max(max_y, v);
    }
    array_set(coords, i, v);
  }
  // The array is built afresh and assigned whole, so no points of a longer earlier shape remain.
  it.dynamic_coords = coords;
  // The triangles now decide hits, but _is_in_gui still reads width and height.
  it.width = max_x - min_x;
  it.height = max_y - min_y;
}

}  // namespace

Value get_interface_item_at_pos(double px, double py) {
  Value best = noone;
  bool found = false;
  double best_depth = 0;
  with<o_interface_item>(o_interface_item_object(), [&](o_interface_item& item) {
    if (!static_cast<bool>(item.active)) return true;
    // Items that cannot win skip the geometry tests. With hits at depths 0, -5 and -5 the second
    // wins and the third is passed over, as an equal depth is not lower. The found flag lets a
    // first hit at depth 100 count although best_depth starts at 0.
    if (found && !(Value(item.depth) < Value(best_depth))) return true;
    if (!item._in_detection_bounds(px, py)) return true;
    bool hit;
    if (static_cast<bool>(item.dynamic_shape)) {
      hit = item.point_in_dynamic_interface_object(px, py);
    } else {
      // Rectangle and radius are alternatives, and either is enough. Edges count: a width of 40 at
      // x = 100 reaches from 80 to 120.
      hit = (Value(std::fabs(item.x - px)) <= Value(item.width.number() * 0.5) &&
             Value(std::fabs(item.y - py)) <= Value(item.height.number() * 0.5)) ||
            Value(point_distance(item.x, item.y, px, py)) <= item.radius;
    }
    if (hit) {
      best = item.id;
      best_depth = item.depth;
      found = true;
    }
    return true;
  });
  return best;
}

void interface_item_set_detection_bounds(const Value& item, const Value& left, const Value& top,
                                         const Value& right, const Value& bottom) {
  if (o_interface_item* it = item_of(item)) {
    it->detection_bounds =
        struct_create({{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}});
  }
}

void interface_item_clear_detection_bounds(const Value& item) {
  // -1 is not a struct, so _in_detection_bounds accepts every point again.
  if (o_interface_item* it = item_of(item)) it->detection_bounds = -1.0;
}

void interface_item_set_dynamic_shape(const Value& item, const std::vector<double>& coords) {
  o_interface_item* it = item_of(item);
  if (!it) return;
  const double n = static_cast<double>(coords.size());
  set_shape(
      *it, [n] { return n; }, [&](double i) { return coords[static_cast<size_t>(i)]; });
}

void interface_item_set_dynamic_shape_from_list(const Value& item, const Value& list,
                                                const Value& x_offset, const Value& y_offset) {
  o_interface_item* it = item_of(item);
  if (!it) return;
  const double xo = x_offset.is_undefined() ? 0.0 : x_offset.number();
  const double yo = y_offset.is_undefined() ? 0.0 : y_offset.number();
  set_shape(
      *it, [&] { return ds_list_size(list); },
      [&](double i) {
        // The offset is chosen by the index's parity: with offsets 100 and 50 the absolute point
        // 130, 80 is stored as 30, 30.
        return ds_list_find_value(list, i).number() - (std::fmod(i, 2) == 0 ? xo : yo);
      });
}

void interface_item_draw_dynamic_shape(const Value& item, double colour) {
  const o_interface_item* it = item_of(item);
  if (!it || !static_cast<bool>(it->dynamic_shape)) return;
  const Value c = it->dynamic_coords;
  const double n = array_length_safe(c);
  if (n < 4) return;  // no outline without two points
  const auto at = [&c](double i) { return c.at(i).number(); };
  for (double i = 0; i < n - 2; i += 2) {
    if (i + 3 >= n) break;
    draw_line_width_colour(it->x + at(i), it->y + at(i + 1), it->x + at(i + 2), it->y + at(i + 3),
                           3, colour, colour);
  }
  // The loop leaves the shape open. With six numbers it draws from p0 to p1 and from p1 to p2, and
  // this line closes it from index 4 back to index 0.
  const double last = n - 2;
  draw_line_width_colour(it->x + at(last), it->y + at(last + 1), it->x + at(0), it->y + at(1), 3,
                         colour, colour);
}

Value interface_items_set_inactive() {
  const Value list = ds_list_create();
  const Instance* caller = self_instance();
  with<o_interface_item>(o_interface_item_object(), [&](o_interface_item& item) {
    // Only items that were on are listed, so those already off stay off when the list is switched
    // back on. The caller is left out so that it can still be hit.
    if (&item != caller && static_cast<bool>(item.active)) {
      item.active = false;
      ds_list_add(list, item.id);
    }
    return true;
  });
  return list;
}

void interface_items_set_active(const Value& list) {
  for (double i = 0; i < ds_list_size(list); ++i) {
    // Each id is looked up again because an item may have been destroyed while it was off.
    if (o_interface_item* it = item_of(ds_list_find_value(list, i))) it->active = true;
  }
}

}  // namespace skirmada
