/*
 * Searches a target with `with`, keeping the best id and distance so far, and measures between two
 * values by reading their x and y. Both searches tighten best_distance on each hit, so one pass is
 * enough, and they answer noone when nothing passes.
 */
#include "src/core/instances/instance_distances.h"

#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/core/geometry/angles.h"
#include "src/core/geometry/directions.h"

namespace skirmada {

using namespace engine;

Value closest_instance(const Value& x, const Value& y, const Value& target,
                       const Value& max_distance, const Value& exclude_self) {
  const bool exclude = static_cast<bool>(exclude_self);
  const Instance* me = self_instance();
  const double px = real(x), py = real(y);
  Value best(noone);
  // The limit serves as the first distance to beat. With a maximum of 100 and distances 80, 80 and
  // 60, the first 80 is taken, the second fails the strict test and 60 wins.
  Value best_distance = max_distance;
  with(target, [&](Instance& inst) {
    if (exclude && &inst == me) return;
    const Value d(point_distance(inst.x, inst.y, px, py));
    if (d < best_distance) {
      best = inst.id.value();
      best_distance = d;
    }
  });
  return best;
}

Value nearest_instance_in_direction(const Value& direction, const Value& half_width,
                                    const Value& target) {
  const Instance* me = self_instance_for("nearest_instance_in_direction");
  if (!me) runtime_error("nearest_instance_in_direction :: not called by an instance");
  const double dir = real(direction);
  const Value window = half_width;
  Value best(noone);
  Value best_distance(50000);
  with(target, [&](Instance& inst) {
    if (&inst == me) return;
    const Value dd = get_dirdist(me->x, me->y, inst.x, inst.y);
    // The absolute value ignores the side: for direction 350 and a bearing of 10 the difference is
    // 20 across the wrap, so a half_width of 20 still accepts the instance.
    const Value off(engine::abs(angle_diff(real(dd[0]), dir)));
    const Value distance = dd[1];
    if (off <= window && distance < best_distance) {
      best = inst.id.value();
      best_distance = distance;
    }
  });
  return best;
}

double distance_between(const Value& a, const Value& b) {
  // Reading the coordinates by variable name is what lets a and b be something other than
  // instances.
  return point_distance(real(variable_instance_get(a, "x")), real(variable_instance_get(a, "y")),
                        real(variable_instance_get(b, "x")), real(variable_instance_get(b, "y")));
}

double direction_to(const Value& a, const Value& b) {
  return point_direction(real(variable_instance_get(a, "x")), real(variable_instance_get(a, "y")),
                         real(variable_instance_get(b, "x")), real(variable_instance_get(b, "y")));
}

}  // namespace skirmada
