#include "src/ui/buttons/ql_interface_items.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "src/ui/buttons/o_interface_item.h"

namespace skirmada {

using namespace engine;

Value get_interface_item_at_pos(double px, double py) {
  Value best = noone;
  bool found = false;
  double best_depth = 0;
  with<o_interface_item>(o_interface_item_object(), [&](o_interface_item& item) {
    if (!static_cast<bool>(item.active)) return true;
    if (found && !(item.depth < best_depth)) return true;
    if (!item._in_detection_bounds(px, py)) return true;
    bool hit;
    if (static_cast<bool>(item.dynamic_shape)) {
      hit = item.point_in_dynamic_interface_object(px, py);
    } else {
      hit = (std::fabs(item.x - px) <= item.width.number() * 0.5 &&
             std::fabs(item.y - py) <= item.height.number() * 0.5) ||
            point_distance(item.x, item.y, px, py) <= item.radius.number();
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

}  // namespace skirmada
