#include "src/combat/projectiles/bottle.h"

#include <algorithm>
#include <string>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"
#include "src/items/relics.h"
#include "src/zuvov/assassin.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/pirate.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kThrowHeight = 50;
constexpr double kAimSpread = 20;
// How far from the landing the milkshake's second share reaches, to the edge of a dude's body.
constexpr double kMilkshakeReach = 450;
constexpr const char* kMilkshake = "r_milkshake";

// The variables reachable by name of a bottle object, then its hit method.
template <class T>
std::vector<VarDef> bottle_vars(VarDef hit) {
  return {ENGINE_VAR(T, caster),
          ENGINE_VAR(T, instance_target),
          ENGINE_VAR(T, z),
          ENGINE_VAR(T, z_speed),
          ENGINE_VAR(T, rotation),
          ENGINE_VAR(T, spin_speed),
          ENGINE_VAR(T, finished),
          ENGINE_VAR(T, move_direction),
          ENGINE_VAR(T, move_speed),
          ENGINE_VAR(T, radius),
          ENGINE_VAR(T, percent_per_second),
          ENGINE_VAR(T, percent_traveled),
          ENGINE_VAR(T, x_target),
          ENGINE_VAR(T, y_target),
          ENGINE_VAR(T, flight_time),
          hit};
}

// The pool tag of a bottle object.
const char* bottle_pool_tag(const Value& object) {
  if (object == o_frog_bottle_object()) return "i_frogbot";
  if (object == o_milkshake_object()) return "i_milkshake";
  return "i_rum_cask";
}

}  // namespace

void o_thrown_bottle::on_create() {
  caster = noone;
  instance_target = noone;
  z = 100;
  z_speed = 0;
  rotation = random(360);
  spin_speed = -random_range(1200, 1600);
  finished = false;
  move_direction = 0;
  move_speed = 0;
  radius = 60;
  percent_per_second = 0;
  percent_traveled = 0;
}

void o_frog_bottle::on_create() {
  o_thrown_bottle::on_create();
  // The landing: Toxin, in the thrower's name, on the living enemies nearest to where the
  // bottle came down that are not invulnerable, nearest first, as many as the Frog Bottle's
  // num_enemies. A bottle whose thrower is gone poisons nobody.
  _frog_bottle_hit = method(id, [](const Value& self, Args) {
    auto* b = instance_get<o_frog_bottle>(self);
    if (!b || b->finished) return Value();
    if (!instance_exists(b->caster)) {
      b->finished = true;
      return Value();
    }
    const Value nearest = get_nearest_enemies_priority(b->x, b->y);
    const Value variables = relic_get_variables("r_frog_bottle");
    const double wanted = variables.is_struct_value() ? real(variables["num_enemies"]) : 0;
    const double n = std::min(wanted, ds_priority_size(nearest));
    with(b->caster, [&] {
      for (int i = 0; i < n; ++i) assassin_apply_toxin(ds_priority_delete_min(nearest));
    });
    ds_priority_destroy(nearest);
    b->finished = true;
    return Value();
  });
}
void o_frog_bottle::call_hit() { _frog_bottle_hit(); }

void o_milkshake::on_create() {
  o_thrown_bottle::on_create();
  // The landing: temporary health from the chef's damage as it is now, to the dude aimed at and
  // to the most injured other living roster dude whose body reaches within 450 of the landing
  // (the last one met wins a tie, so a full-health neighbour still gets it). Each gets the full
  // amount; nobody gets anything when the chef or the dude aimed at is gone.
  _milkshake_hit = method(id, [](const Value& self, Args) {
    auto* b = instance_get<o_milkshake>(self);
    if (!b || b->finished) return Value();
    const o_combatant* chef = combatant_instance(b->caster);
    const o_combatant* target = combatant_instance(b->instance_target);
    if (!chef || !target) {
      b->finished = true;
      return Value();
    }
    Value lowest = 1;
    Value second = noone;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      const Combatant* r = d.record();
      if (!r || !real_gt(real(r->hp), 0) || d.id.value() == b->instance_target) return;
      if (!real_lt(point_distance(d.x, d.y, b->x, b->y) - d.radius, kMilkshakeReach)) return;
      if (r->hp_percent <= lowest) {
        lowest = r->hp_percent;
        second = d.id.value();
      }
    });
    const Value variables = relic_get_variables(kMilkshake);
    const Value amount = chef->damage_realtime * variables["temp_health"];
    const Value duration = variables["duration"];
    buff_apply_temp_health(target->combatant_id, kMilkshake, amount, duration, "chef", kMilkshake);
    if (const o_combatant* other = combatant_instance(second)) {
      buff_apply_temp_health(other->combatant_id, kMilkshake, amount, duration, "chef", kMilkshake);
    }
    b->finished = true;
    return Value();
  });
}
void o_milkshake::call_hit() { _milkshake_hit(); }

void o_rum_cask::on_create() {
  o_thrown_bottle::on_create();
  // The landing: the dude aimed at drinks Rum, when he is still there and so is the thrower.
  _rum_cask_hit = method(id, [](const Value& self, Args) {
    auto* b = instance_get<o_rum_cask>(self);
    if (!b || b->finished) return Value();
    if (instance_exists(b->caster) && instance_exists(b->instance_target)) {
      with(b->instance_target, [] { drink_rum(); });
    }
    b->finished = true;
    return Value();
  });
}
void o_rum_cask::call_hit() { _rum_cask_hit(); }

void o_thrown_bottle::on_step() {
  const double dt = real(SLOMO_SECONDS);
  if (!instance_exists(caster)) {
    finished = true;
    return;
  }
  z_speed -= real(GRAVITY_PER_FRAME);
  z = std::max(0.0, z + z_speed * dt);
  // The landing frame neither moves nor sorts: the bottle lands where the last frame left it.
  if (real_le(z, 0)) {
    call_hit();
    return;
  }
  if (const o_combatant* t = combatant_instance(instance_target)) {
    percent_traveled = std::min(1.0, percent_traveled + percent_per_second * dt);
    const double dir = point_direction(xstart, ystart, t->x, t->y);
    const double along = point_distance(xstart, ystart, t->x, t->y) * percent_traveled;
    x = xstart + lengthdir_x(along, dir);
    y = ystart + lengthdir_y(along, dir);
  } else {
    const double d = move_speed * dt;
    x += lengthdir_x(d, move_direction);
    y += lengthdir_y(d, move_direction);
  }
  depth = -y;
}

void o_thrown_bottle::on_end_step() {
  if (finished) instance_add_to_pool(id, pool_tag(), true);
}

void o_thrown_bottle::on_draw() {
  rotation += spin_speed * real(SLOMO_SECONDS);
  draw_sprite_ext(assets_sprite_find(sprite_name()), 0, x, y - z - radius, 1, 1, rotation, 16777215,
                  1);
}

void bottle_throw_setup(o_thrown_bottle& b, const Value& thrower, const Value& target) {
  b.finished = false;
  b.caster = thrower;
  b.instance_target = target;
  b.z = kThrowHeight;
  b.xstart = b.x;
  b.ystart = b.y;
  b.percent_traveled = 0;
  const o_combatant* t = combatant_instance(target);
  const double tx = t ? t->x : b.x, ty = t ? t->y : b.y;
  b.x_target = tx + random_range(-kAimSpread, kAimSpread);
  b.y_target = ty + random_range(-kAimSpread, kAimSpread);
  b.move_direction = point_direction(b.x, b.y, b.x_target, b.y_target);
  const double distance = point_distance(b.x, b.y, b.x_target, b.y_target);
  b.flight_time = random_range(b.flight_time_min(), b.flight_time_max());
  b.z_speed = get_zspeed_for_time(b.flight_time, b.z, 0, GRAVITY);
  b.move_speed = get_movespd_dist_zspd_ht(distance, b.z, 0, b.z_speed);
  b.percent_per_second = 1 / b.flight_time;
}

Value bottle_throw(const Value& object, const Value& thrower, const Value& target) {
  const o_combatant* from = combatant_instance(thrower);
  if (!from) return noone;
  const Value b = instance_create_pooled(from->x, from->y, object, bottle_pool_tag(object));
  if (auto* bottle = instance_get<o_thrown_bottle>(b)) {
    with(b, [&] { bottle_throw_setup(*bottle, thrower, target); });
  }
  return b;
}

Value o_frog_bottle_register() {
  return object_register<o_frog_bottle>(
      "o_frog_bottle",
      {.vars = bottle_vars<o_frog_bottle>(ENGINE_VAR(o_frog_bottle, _frog_bottle_hit))});
}
Value o_frog_bottle_object() { return object_of<o_frog_bottle>(); }

Value o_milkshake_register() {
  return object_register<o_milkshake>(
      "o_milkshake", {.vars = bottle_vars<o_milkshake>(ENGINE_VAR(o_milkshake, _milkshake_hit))});
}
Value o_milkshake_object() { return object_of<o_milkshake>(); }

Value o_rum_cask_register() {
  return object_register<o_rum_cask>(
      "o_rum_cask", {.vars = bottle_vars<o_rum_cask>(ENGINE_VAR(o_rum_cask, _rum_cask_hit))});
}
Value o_rum_cask_object() { return object_of<o_rum_cask>(); }

}  // namespace skirmada
