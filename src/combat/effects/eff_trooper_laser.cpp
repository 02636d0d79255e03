#include "src/combat/effects/eff_trooper_laser.h"

#include <algorithm>

#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("trooper_laser");

// The point at half the instance's height above its ground position.
bool end_of(const Value& id, double& x, double& y) {
  const Instance* i = instance_get(id);
  if (!i || !instance_exists(id)) return false;
  const Value z = i->get("z"), height = i->get("height");
  x = i->x;
  y = i->y - (z.is_numeric() ? real(z) : 0) - (height.is_numeric() ? real(height) / 2 : 0);
  return true;
}

}  // namespace

Value eff_trooper_laser_register() {
  return object_register<eff_trooper_laser>(
      "eff_trooper_laser", {.vars = {ENGINE_VAR(eff_trooper_laser, source_instance),
                                     ENGINE_VAR(eff_trooper_laser, target_instance),
                                     ENGINE_VAR(eff_trooper_laser, despawn_timer),
                                     ENGINE_VAR(eff_trooper_laser, despawn_maxtime)}});
}
Value eff_trooper_laser_object() { return object_of<eff_trooper_laser>(); }

void eff_trooper_laser::on_create() {
  source_instance = noone;
  target_instance = noone;
  despawn_timer = 0;
  despawn_maxtime = 0.15;
  x1 = x2 = x;
  y1 = y2 = y;
}

void eff_trooper_laser::follow() {
  double ax = 0, ay = 0, bx = 0, by = 0;
  if (end_of(source_instance, ax, ay) && end_of(target_instance, bx, by)) {
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
    depth = -std::max(y, static_cast<double>(instance_get(target_instance)->y)) - 1;
  }
}

void eff_trooper_laser::on_end_step() {
  despawn_timer += real(SLOMO_SECONDS);
  if (despawn_timer >= despawn_maxtime) {
    instance_add_to_pool(id, kPool, true);
    return;
  }
  follow();
}

void eff_trooper_laser::on_draw() {
  const double left = 1 - std::clamp(despawn_timer / despawn_maxtime, 0.0, 1.0);
  gpu_set_blendmode(bm_add);
  draw_line_width_colour(x1, y1, x2, y2, 28 * left, 3355647, 3355647);
  draw_line_width_colour(x1, y1, x2, y2, 10 * left, 16777215, 16777215);
  gpu_set_blendmode(bm_normal);
}

}  // namespace skirmada
