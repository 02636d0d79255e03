/*
 * Flies a homing arrow, applies its strike and sends it on or retires it. Each running step aims
 * at the target's present position, moves, and calls the strike through the bound method once the
 * arrow is close enough. The strike deals its damage with the caster as the current instance, then
 * either picks a new target for the next step or sets finished. That flag also blocks further
 * strikes, and the end step returns the arrow to its pool.
 */
#include "src/combat/projectiles/arrow.h"

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/area_damage.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/hit_effects.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/items/relics.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/ranger.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kArrowSpeed = 4000;
constexpr double kExplosionRadius = 400;

}  // namespace

// The frame is not a sum of flags: explosive is 1 and bouncing is 2, but both together are 4,
// because 3 is icy alone.
double ranger_arrow_subimage(bool icy, bool explosive, bool bouncing) {
  // By kind: plain, explosive, bouncing, icy, explosive and bouncing, icy and explosive, icy and
  // bouncing, all three.
  if (icy) {
    if (explosive) return bouncing ? 7 : 5;
    return bouncing ? 6 : 3;
  }
  if (explosive) return bouncing ? 4 : 1;
  return bouncing ? 2 : 0;
}

Value o_ranger_arrow_register() {
  return object_register<o_ranger_arrow>(
      "o_ranger_arrow",
      {.vars = {ENGINE_VAR(o_ranger_arrow, caster), ENGINE_VAR(o_ranger_arrow, target),
                ENGINE_VAR(o_ranger_arrow, z), ENGINE_VAR(o_ranger_arrow, finished),
                ENGINE_VAR(o_ranger_arrow, icy), ENGINE_VAR(o_ranger_arrow, explosive),
                ENGINE_VAR(o_ranger_arrow, move_direction), ENGINE_VAR(o_ranger_arrow, radius),
                ENGINE_VAR(o_ranger_arrow, bounces_remaining), ENGINE_VAR(o_ranger_arrow, rotation),
                ENGINE_VAR(o_ranger_arrow, subimage),
                ENGINE_VAR(o_ranger_arrow, _arrow_hit_target)}});
}

Value o_ranger_arrow_object() { return object_of<o_ranger_arrow>(); }

void o_ranger_arrow::on_create() {
  sprite_index = assets_sprite_find("sp_ranger_arrow");
  caster = noone;
  target = noone;
  z = 100;
  finished = false;
  icy = false;
  explosive = false;
  move_direction = 0;
  radius = 20;
  bounces_remaining = 0;
  rotation = 0;
  subimage = 0;
  // The arrow is looked up from self at call time, so the call does nothing if that instance is no
  // longer found.
  _arrow_hit_target = method(id, [](const Value& self, Args) {
    if (auto* a = instance_get<o_ranger_arrow>(self)) a->hit_target();
    return Value();
  });
}

void o_ranger_arrow::on_step() {
  const o_combatant* t = combatant_instance(target);
  if (!t) {
    finished = true;
    return;
  }
  // While gameplay stands still the arrow neither moves nor strikes, even inside the radius. The
  // target check comes first, so a lost target still ends the flight.
  if (real_le(real(SPD), 0)) return;
  move_direction = point_direction(x, y, t->x, t->y);
  const double gap = point_distance(x, y, t->x, t->y);
  const double travel = kArrowSpeed * real(SLOMO_SECONDS);
  // Landing exactly on the target prevents overshoot: a 0.02 second frame covers 80 pixels, so a
  // gap of 50 is closed at once and the distance test below sees 0.
  if (travel >= gap) {
    x = t->x;
    y = t->y;
  } else {
    x += lengthdir_x(travel, move_direction);
    y += lengthdir_y(travel, move_direction);
  }
  z = lerp_realtime(z, t->z + t->height / 2, 0.1 * real(SPD));
  // Both ends are screen points, with height subtracted from y. An arrow at y 500 and z 100 is
  // drawn at 400 and tilts towards 460 for an enemy at y 500, z 0 and height 80.
  rotation = point_direction(x, y - z, t->x, t->y - t->z - t->height / 2);
  depth = -y;
  if (real_lt(point_distance(x, y, t->x, t->y), t->radius)) _arrow_hit_target();
}

void o_ranger_arrow::hit_target() {
  if (finished) return;
  // A missing caster skips all damage and effects, but the bounce or finish below still happens.
  if (const o_combatant* c = combatant_instance(caster)) {
    const Value from = caster, at = target;
    const double damage = c->damage_realtime;
    const double amount = damage * real(variable_instance_get(from, "arrow_damage"));
    // The caster becomes the current instance, yet x, y and z in the lambda remain the arrow's,
    // through the captured this.
    with(from, [&] {
      if (instance_exists(at)) {
        const Value code =
            deal_damage(at, from, amount, -1, "", undefined, false, RANGER_ARROW_SCOREBOARD_SOURCE,
                        undefined, undefined, undefined);
        eff_spawn_hit(x, y, z, 1, at, assets_sprite_find("sp_ranger_arrow_impact"), random(360),
                      undefined);
        // The ice hit scales the caster's damage, not amount. With damage 100, arrow_damage 1.5
        // and an ice share of 0.2, the main hit is 150 and the ice hit 20. A result of 1 from the
        // main hit skips it.
        if (code != Value(1) && icy) {
          deal_damage(at, from, damage * real(relic_get_variables("r_ice_arrow")["damage"]), -1, "",
                      "r_ice_arrow", false, undefined, true, undefined, undefined);
        }
      }
      if (explosive) {
        const Value blast = relic_get_variables("r_explosive_arrow");
        const double share = damage * real(blast["damage"]);
        deal_aoe_damage(from, share, x, y, kExplosionRadius, -1, "", "r_explosive_arrow", undefined,
                        true, blast["num_enemies"]);
        // The two shares multiply: 100 damage with a blast share of 0.5 and an ice share of 0.2
        // adds an area hit of 10.
        if (icy) {
          deal_aoe_damage(from, share * real(relic_get_variables("r_ice_arrow")["damage"]), x, y,
                          kExplosionRadius, -1, "", "r_ice_arrow", undefined, true,
                          blast["num_enemies"]);
        }
        eff_spawn_explosion(x, y, z, 0.5, 255, false, 0.1);
      }
    });
  }
  // Two bounces allow three strikes, since finished is set only by a strike that finds none left.
  if (bounces_remaining > 0) {
    bounces_remaining -= 1;
    const Value me = id;
    with(me, [&] {
      // The enemy just struck sits inside the arrow, so its body gap is small but can still
      // top an overlapping neighbour's: it is taken again only when no other candidate is left.
      const Value struck = target;
      const Value queue = ranger_get_arrow_priority();
      while (!ds_priority_empty(queue)) {
        const Value pick = ds_priority_delete_max(queue);
        // The emptiness test runs after the removal, so the struck enemy is passed over while
        // others remain queued. A queue that starts empty leaves target unchanged, and the bounce
        // is still spent.
        if (pick != struck || ds_priority_empty(queue)) {
          target = pick;
          break;
        }
      }
      // The queue is destroyed here on both ways out of the loop, after a pick and when it was
      // empty.
      ds_priority_destroy(queue);
    });
  } else {
    finished = true;
  }
}

void o_ranger_arrow::on_end_step() {
  if (finished) instance_add_to_pool(id, "i_arrow", true);
}

void o_ranger_arrow::on_draw() {
  // The streak is rescaled at each draw, 1.8 to 2.2 long and 0.45 to 0.55 thick, so it flickers
  // behind the arrow drawn after it.
  const double xs = 2 * random_range(0.9, 1.1);
  const double ys = 0.5 * random_range(0.9, 1.1);
  draw_sprite_ext(assets_sprite_find("sp_ranger_streak"), 0, x, y - z, xs, ys, rotation, 16777215,
                  0.8);
  draw_sprite_ext(sprite_index, subimage, x, y - z, 1, 1, rotation, 16777215, 1);
}

}  // namespace skirmada
