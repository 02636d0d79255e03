/*
 * Tosses a tape measure from one dude to another and carries it there. tape_measure_throw chooses
 * the target and fills in a pooled instance; on_step homes on that target and, on arrival, calls
 * the hit method, which applies the buff, spawns the flash and sets finished. on_end_step parks
 * the instance once that flag is up.
 */
#include "src/combat/projectiles/o_tape_measure.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/eff_tape_measure_hit.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("tape_measures");
const Value kEffectPool("tape_measure_fx");
const Value kRelic("r_tape_measure");
const Value kSfxThrow("sfx_combat_tape_throw");
constexpr double kSpeed = 4000;
constexpr double kFarDistance = 500;

}  // namespace

Value o_tape_measure_register() {
  return object_register<o_tape_measure>(
      "o_tape_measure",
      {.vars = {ENGINE_VAR(o_tape_measure, caster), ENGINE_VAR(o_tape_measure, instance_target),
                ENGINE_VAR(o_tape_measure, z), ENGINE_VAR(o_tape_measure, rotation),
                ENGINE_VAR(o_tape_measure, spin_speed), ENGINE_VAR(o_tape_measure, finished)}});
}

Value o_tape_measure_object() { return object_of<o_tape_measure>(); }

void o_tape_measure::on_create() {
  sprite_index = assets_sprite_find("sp_tape_measure");
  caster = noone;
  // A throw must put a real target here before the next step, since on_step ends a flight that has
  // none.
  instance_target = noone;
  z = 100;
  rotation = random(360);
  spin_speed = random_range(1200, 1600);
  spin_speed *= choose({-1, 1}).number();
  finished = false;
}

void o_tape_measure::on_step() {
  const o_combatant* t =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  if (!t) {
    finished = true;
    return;
  }
  direction = point_direction(x, y, t->x, t->y);
  // The cap stops it on the target's point: a frame of 0.02 s allows 80 pixels, but with 50 left
  // it moves 50.
  const double move = std::min(kSpeed * real(SLOMO_SECONDS), point_distance(x, y, t->x, t->y));
  x += lengthdir_x(move, direction);
  y += lengthdir_y(move, direction);
  depth = -y;
  if (real_lt(point_distance(x, y, t->x, t->y), t->radius * 0.5)) _tape_measure_hit_target();
}

void o_tape_measure::_tape_measure_hit_target() {
  if (finished) return;
  const Value variables = relic_get_variables(kRelic);
  const o_combatant* t =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  // Without the relic's struct no buff is given, though the flash still plays and the flight still
  // ends.
  if (t && variables.is_struct_value()) buff_apply(t->combatant_id, variables["buff_struct"]);
  auto* fx = instance_get<eff_tape_measure_hit>(
      instance_create_pooled(x, y, eff_tape_measure_hit_object(), kEffectPool));
  if (fx) {
    fx->sprite_index = assets_sprite_find("sp_tape_measure_hit");
    fx->x = x;
    fx->y = y;
    fx->z = z;
    fx->timer = 0;
    fx->instance_target = instance_target;
    // One less than the target's depth draws the flash in front of him.
    if (t) fx->depth = t->depth - 1;
  }
  finished = true;
}

void o_tape_measure::on_end_step() {
  if (finished) instance_add_to_pool(id, kPool, true);
}

void o_tape_measure::on_draw() {
  rotation += spin_speed * real(SLOMO_SECONDS);
  // The streak's size flickers with each draw, xs between 1.35 and 1.65, and it points along the
  // flight while the tape itself turns by rotation.
  const double xs = 1.5 * random_range(0.9, 1.1);
  const double ys = 1.6 * random_range(0.9, 1.1);
  draw_sprite_ext(assets_sprite_find("sp_ranger_streak"), 0, x, y - z, xs, ys, direction, 65535, 1);
  draw_sprite_ext(sprite_index, 0, x, y - z, 1, 1, rotation, 16777215, 1);
}

void tape_measure_throw(const Value& damage_info) {
  const Value variables = relic_get_variables(kRelic);
  // The struct test must come first, because the roll reads its chance from it.
  if (!variables.is_struct_value() || !random_roll(variables["chance"])) return;
  if (static_cast<bool>(damage_info["self_inflicted"])) return;
  o_combatant* thrower = combatant_instance(damage_info["source"]);
  if (!thrower) return;
  // near takes every eligible dude whatever his distance; far takes just those beyond 500. With
  // dudes at 200 and 700, near holds both and far the second, so the second becomes the target.
  const Value near = ds_list_create();
  const Value far = ds_list_create();
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& dude) {
    if (dude.id == thrower->id || !dude.alive || !real_gt(dude.record_hp(), 0)) return;
    ds_list_add(near, dude.id.value());
    if (real_gt(point_distance(dude.x, dude.y, thrower->x, thrower->y), kFarDistance)) {
      ds_list_add(far, dude.id.value());
    }
  });
  if (!ds_list_empty(near)) {
    Value target = ds_list_get_random(near);
    if (!ds_list_empty(far)) target = ds_list_get_random(far);
    with(thrower->id.value(), [] { combatant_sound_play(kSfxThrow); });
    auto* tape = instance_get<o_tape_measure>(
        instance_create_pooled(thrower->x, thrower->y, o_tape_measure_object(), kPool));
    if (tape) {
      // A tape from the pool still carries the true that parked it; left so, it would hit nothing
      // and be parked again.
      tape->finished = false;
      tape->x = thrower->x;
      tape->y = thrower->y;
      tape->caster = thrower->id.value();
      tape->instance_target = target;
      tape->z = thrower->z + thrower->height / 2;
    }
  }
  // Reached with or without a target, so neither list leaks.
  ds_list_destroy(near);
  ds_list_destroy(far);
}

}  // namespace skirmada
