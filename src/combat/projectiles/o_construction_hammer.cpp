/*
 * Steers a hammer straight at its target's current ground point and resolves the hit on contact.
 * on_step moves it and tests the distance, _hammer_hit_target applies damage, relic effects, taunt
 * and stun in a fixed order, and on_end_step parks it once finished is set. Its height is not
 * changed in flight, so contact is judged on the ground plane alone.
 */
#include "src/combat/projectiles/o_construction_hammer.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/hit_effects.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/zuvov/construction.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every flight, made once.
const engine::Value kHammers("hammers");
const engine::Value kRHammerBelt("r_hammer_belt");
const engine::Value kRNailgun("r_nailgun");
const engine::Value kRSteelToedBoots("r_steel_toed_boots");
const engine::Value kSfxImpactClub("sfx_impact_club");

}  // namespace

Value o_construction_hammer_register() {
  return object_register<o_construction_hammer>(
      "o_construction_hammer",
      {.vars = {ENGINE_VAR(o_construction_hammer, caster),
                ENGINE_VAR(o_construction_hammer, instance_target),
                ENGINE_VAR(o_construction_hammer, z), ENGINE_VAR(o_construction_hammer, rotation),
                ENGINE_VAR(o_construction_hammer, spin_speed),
                ENGINE_VAR(o_construction_hammer, finished)}});
}

Value o_construction_hammer_object() { return object_of<o_construction_hammer>(); }

void o_construction_hammer::on_create() {
  sprite_index = assets_sprite_find("sp_construction_hammer");
  caster = -4;
  instance_target = -4;
  z = 100;
  rotation = random(360);
  spin_speed = -random_range(1200, 1600);
  finished = false;
}

void o_construction_hammer::on_step() {
  const o_combatant* t =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  // Only the target is checked in flight. A hammer whose caster is gone keeps flying, and the
  // strike then ends it without any effect.
  if (!t) {
    finished = true;
    return;
  }
  const double step = kHammerSpeed * real(SLOMO_SECONDS);
  const double direction = point_direction(x, y, t->x, t->y);
  // The cap lands the hammer exactly on a target nearer than one step. At 4000 pixels per second
  // and 0.02 seconds a step is 80, so a target 50 away is reached at 50 instead of being overshot
  // and chased back.
  const double distance = std::min(step, point_distance(x, y, t->x, t->y));
  x += lengthdir_x(distance, direction);
  y += lengthdir_y(distance, direction);
  depth = -y;
  // Tested after the move, so a strike can come in the same step: from 100 away an 80 pixel step
  // leaves 20, which is inside the 30 allowed by a radius of 60.
  if (real_lt(point_distance(x, y, t->x, t->y), t->radius * 0.5)) _hammer_hit_target();
}

void o_construction_hammer::_hammer_hit_target() {
  if (finished) return;
  const Value target = instance_target;
  if (o_combatant* c = instance_exists(caster) ? combatant_instance(caster) : nullptr) {
    const Value caster_id = c->id.value();
    // The caster's current damage is read on impact, not at the throw: a damage_realtime of 100
    // and a hammer_damage of 1.5 give 150.
    const double damage =
        c->damage_realtime * real(variable_instance_get(caster_id, "hammer_damage"));
    // The belt's variables are read only when it is owned: unregistered, they are undefined.
    double stun_chance = 0;
    if (relic_owned(kRHammerBelt)) {
      stun_chance = real(relic_get_variables(kRHammerBelt)["stun_chance"]);
    }
    if (relic_owned(kRSteelToedBoots)) {
      buff_apply(c->combatant_id, relic_get_variables(kRSteelToedBoots)["buff_struct"]);
    }
    // The target is checked again after each damage call before it is used further, because a hit
    // may leave no instance to debuff, taunt or stun. Keep the check if another damage call is
    // added.
    if (instance_exists(target)) {
      deal_damage(target, caster_id, damage, -1, kSfxImpactClub, undefined, false,
                  CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE);
      eff_spawn_hit(x, y, z, 1, target, assets_sprite_find("sp_club_impact"), random(360));
      // The nail is a second, separate hit credited to the relic, and its debuff follows the
      // damage, so it does not come before either hit.
      if (relic_owned(kRNailgun)) {
        const Value nail = relic_get_variables(kRNailgun);
        deal_damage(target, caster_id, c->damage_realtime * real(nail["bonus_damage"]), undefined,
                    undefined, kRNailgun, false);
        if (const o_combatant* t = instance_exists(target) ? combatant_instance(target) : nullptr) {
          buff_apply(t->combatant_id, nail["buff_struct"]);
        }
      }
      if (instance_exists(target)) {
        taunt_enemy(caster_id, target, variable_instance_get(caster_id, "taunt_duration"));
      }
      if (o_combatant* t = instance_exists(target) ? combatant_instance(target) : nullptr) {
        buff_apply(t->combatant_id, TAUNT_SPEED_BUFF);
        // stun_chance is still 0 here when the belt is not owned. A successful roll also puts the
        // target's swing_timer back to 0.
        if (random_roll(stun_chance)) {
          stun_target(target);
          t->swing_timer = 0;
        }
      }
    }
  }
  // Set on every path through the strike, including a missing caster or target, so that the hammer
  // is always parked.
  finished = true;
}

void o_construction_hammer::on_end_step() {
  if (finished) instance_add_to_pool(id, kHammers, true);
}

void o_construction_hammer::on_draw() {
  // The spin advances while drawing, on slowed time, and does not affect the flight.
  rotation += spin_speed * real(SLOMO_SECONDS);
  draw_sprite_ext(sprite_index, 0, x, y - z, 1, 1, rotation, 16777215, 1);
}

}  // namespace skirmada
