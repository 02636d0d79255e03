/*
 * Sends a shuriken from enemy to enemy until its count of strikes is used up or it finds no next
 * target. on_step homes on the target and calls strike once inside its radius; strike deals the
 * damage, picks the next target and lowers num_enemies. Whatever ends the flight just sets
 * finished, and on_end_step then parks the instance.
 */
#include "src/combat/projectiles/shuriken.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/combatant.h"
#include "src/combat/damage.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/ninja.h"

namespace skirmada {

using namespace engine;

namespace {

// Strikes the bounce looks at, and where its search for the nearest starts.
constexpr int kBouncePicks = 5;
constexpr double kBounceFarthest = 1000000;

}  // namespace

Value o_shuriken_register() {
  return object_register<o_shuriken>(
      "o_shuriken",
      {.vars = {ENGINE_VAR(o_shuriken, caster), ENGINE_VAR(o_shuriken, timer),
                ENGINE_VAR(o_shuriken, z), ENGINE_VAR(o_shuriken, rotation),
                ENGINE_VAR(o_shuriken, orientation), ENGINE_VAR(o_shuriken, fly_speed),
                ENGINE_VAR(o_shuriken, spin_speed), ENGINE_VAR(o_shuriken, num_enemies),
                ENGINE_VAR(o_shuriken, finished), ENGINE_VAR(o_shuriken, target)}});
}

Value o_shuriken_object() { return object_of<o_shuriken>(); }

void o_shuriken::on_create() {
  sprite_index = assets_sprite_find("sp_shuriken");
  caster = noone;
  timer = 0;
  z = 100;
  rotation = random(360);
  orientation = 0;
  fly_speed = vary(5000, 0.06).number();
  spin_speed = random_range(3000, 4000) * real(choose({-1, 1}));
  num_enemies = real(ninja_synergy_variables()["num_enemies"]);
  finished = false;
  // Caster and target must both be filled in before the next step, or on_step ends the flight at
  // once.
  target = noone;
}

void o_shuriken::on_step() {
  const double dt = real(SLOMO_SECONDS);
  // 1-4: the timer runs before the finished test; a vanished caster or target ends the flight
  // even while the battle stands still.
  timer += dt;
  if (finished) return;
  const o_combatant* t = combatant_instance(target);
  if (!instance_exists(caster) || !t) {
    finished = true;
    return;
  }
  if (real_le(real(SPD), 0)) return;
  // 5: homing on the ground plane, never past the target's point.
  direction = point_direction(x, y, t->x, t->y);
  const double gap = point_distance(x, y, t->x, t->y);
  const double travel = fly_speed * dt;
  // At 5000 a second a 0.02 s frame covers 100; with 60 left the shuriken lands on the target's
  // point, well inside the radius tested below.
  if (travel >= gap) {
    x = t->x;
    y = t->y;
  } else {
    x += lengthdir_x(travel, direction);
    y += lengthdir_y(travel, direction);
  }
  // 6-8
  z = lerp_realtime(z, t->z + t->height / 2, 0.1);
  depth = -y - 100;
  // Heading as seen on the screen, heights included, for the streak alone; direction stays on the
  // ground and steers the movement.
  orientation = point_direction(x, y - z, t->x, t->y - t->z - t->height / 2);
  // 9
  if (real_lt(point_distance(x, y, t->x, t->y), t->radius)) strike();
}

void o_shuriken::strike() {
  // 10: a caster who is down still bounces and counts the strike, dealing nothing.
  if (const o_combatant* c = combatant_instance(caster); c && c->alive && c->record_hp() > 0) {
    // A shuriken_damage of 0.5 with a damage_realtime of 80 deals 40.
    const double amount =
        real(variable_instance_get(caster, "shuriken_damage")) * c->damage_realtime;
    const Value from = caster, at = target;
    with(from, [&] {
      deal_damage(at, from, amount, undefined, undefined, undefined, false,
                  SHURIKEN_SCOREBOARD_SOURCE, true, undefined, undefined);
    });
  }
  // 11: a knock-out of the strike has already left the living list.
  if (ds_list_empty(LIVING_ENEMY_INSTANCES)) {
    finished = true;
  } else {
    Value best = noone;
    double best_distance = kBounceFarthest;
    // Five random draws instead of a full search: the same enemy may come up twice, and if all
    // five give the one just struck, the flight ends though others live.
    for (int i = 0; i < kBouncePicks; ++i) {
      const Value pick = ds_list_get_random(LIVING_ENEMY_INSTANCES);
      // Bars two strikes in a row on one enemy; a later bounce may return to him.
      if (pick.is_undefined() || pick == target) continue;
      const o_combatant* p = combatant_instance(pick);
      if (!p) continue;
      // Distance to the edge decides: 300 away with radius 80 counts 220 and beats 250 away with
      // radius 20, which counts 230.
      const double distance = point_distance(x, y, p->x, p->y) - p->radius;
      if (real_lt(distance, best_distance)) {
        best = pick;
        best_distance = distance;
      }
    }
    target = best;
    if (best == Value(noone)) finished = true;
  }
  // 12
  num_enemies -= 1;
  // A count of 3 goes to 2, 1, 0 and ends on the third strike, even if a next target was found.
  if (real_le(num_enemies, 0)) finished = true;
}

void o_shuriken::on_end_step() {
  if (finished) instance_add_to_pool(id, "shuriken", true);
}

void o_shuriken::on_draw() {
  const double dt = real(SLOMO_SECONDS);
  rotation += spin_speed * dt;
  const double xs = 1.3 * random_range(0.9, 1.1);
  const double ys = random_range(0.9, 1.1);
  // The streak fades in over the first 0.1 s: at 0.05 s its alpha is 0.5.
  draw_sprite_ext(assets_sprite_find("sp_ranger_streak"), 0, x, y - z, xs, ys, orientation,
                  16777215, 10 * timer);
  draw_sprite_ext(sprite_index, 0, x, y - z, 1, 1, rotation, 16777215, 1);
}

}  // namespace skirmada
