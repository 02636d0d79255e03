#include "src/zuvov/cave.h"

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/combat/target_queries.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"
#include "src/items/relics.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every flight, made once.
const engine::Value kCave("cave");
const engine::Value kIBunga("i_bunga");
const engine::Value kRCairn("r_cairn");
const engine::Value kRSpareRock("r_spare_rock");

}  // namespace

double cave_bunga_damage_factor() {
  const Value type = dude_type_get(kCave);
  if (!type.is_struct_value()) return kBungaDamageUnregistered;
  const Value synergies = type["synergies"];
  if (!synergies.is_array() || array_length(synergies) == 0) return kBungaDamageUnregistered;
  const Value variables = synergies.at(0)["variables"];
  const Value factor =
      variables.is_struct_value() ? struct_get(variables, "bunga_damage") : Value();
  return factor.is_undefined() ? kBungaDamageUnregistered : real(factor);
}

namespace {

// A random one of the (up to) three healthiest attackable foes; -4 when there is none.
Value bunga_pick_target() {
  const Value queue = get_enemies_priority_by_hp();
  Value target = noone;
  if (!ds_priority_empty(queue)) {
    const Value list = ds_list_create();
    while (!ds_priority_empty(queue) && ds_list_size(list) < 3) {
      ds_list_add(list, ds_priority_delete_max(queue));
    }
    target = ds_list_get_random(list);
    ds_list_destroy(list);
  }
  ds_priority_destroy(queue);
  return target;
}

void bunga_throw(o_combatant& thrower, double multiplier, bool extra_throw, const Value& relic_id) {
  const Value target = bunga_pick_target();
  const Instance* t = instance_exists(target) ? instance_get(target) : nullptr;
  if (!t) return;
  double damage = multiplier * thrower.damage_realtime * cave_bunga_damage_factor();
  double scale = 1 + (multiplier - 1) * 0.3;
  if (relic_owned(kRCairn)) {
    const double b = real(relic_get_variables(kRCairn)["bunga_boost_current"]);
    damage *= 1 + b;
    scale *= 1 + 0.05 * b;
  }
  auto* rock = instance_get<o_bunga>(
      instance_create_pooled(thrower.x, thrower.y, o_bunga_object(), kIBunga));
  rock->finished = false;
  rock->caster = thrower.id.value();
  rock->relic_id = relic_id;
  rock->instance_target = target;
  rock->damage_amount = damage;
  rock->scale_modifier = scale;
  rock->z = 50;
  rock->xstart = rock->x;
  rock->ystart = rock->y;
  rock->percent_traveled = 0;
  rock->x_target = t->x + random_range(-20, 20);
  rock->y_target = t->y + random_range(-20, 20);
  rock->move_direction = point_direction(rock->x, rock->y, rock->x_target, rock->y_target);
  const double d = point_distance(rock->x, rock->y, rock->x_target, rock->y_target);
  rock->flight_time = random_range(0.5, 0.6);
  rock->z_speed = get_zspeed_for_time(rock->flight_time, rock->z, 0, GRAVITY);
  rock->move_speed = get_movespd_dist_zspd_ht(d, rock->z, 0, rock->z_speed);
  rock->percent_per_second = 1 / rock->flight_time;

  if (extra_throw || !(thrower.type == kCave) || !relic_owned(kRSpareRock)) return;
  const Value chance = relic_get_variables(kRSpareRock)["chance"];
  const Value thrower_id = thrower.id.value();
  const double tx = thrower.x, ty = thrower.y, tr = thrower.radius;
  // Each dude in reach rolls on its own and, on a success, throws at once (as itself).
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    if (d.id.value() == thrower_id || !real_gt(d.record_hp(), 0)) return;
    if (real_lt(point_distance(d.x, d.y, tx, ty), d.radius + tr + 500) && random_roll(chance)) {
      bunga_throw(d, 1, true, relic_id);
    }
  });
}

}  // namespace

void bunga_perform(const Value& multiplier, const Value& extra_throw, const Value& relic_id) {
  o_combatant* thrower = dynamic_cast<o_combatant*>(self_instance());
  if (!thrower) return;
  bunga_throw(*thrower, multiplier.is_undefined() ? 1 : real(multiplier),
              !extra_throw.is_undefined() && static_cast<bool>(extra_throw), relic_id);
}

}  // namespace skirmada
