/*
 * Moves a wave in a straight line and throws the listed fighters as it reaches them. on_create
 * makes the list empty, and the creator has to fill it; each step changes the speed, moves, runs
 * hit_pass and then ages the wave. An entry leaves the list when its fighter is hit or found dead
 * or gone, so the list is the record of who can still be hit.
 */
#include "src/combat/projectiles/shockwave.h"

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/angles.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"

namespace skirmada {

using namespace engine;

namespace {

// The last seconds of a wave's life, over which its drawing shrinks to nothing.
constexpr double kShrinkTime = 0.1;

}  // namespace

Value o_traveling_shockwave_register() {
  return object_register<o_traveling_shockwave>(
      "o_traveling_shockwave",
      {.vars = {ENGINE_VAR(o_traveling_shockwave, team), ENGINE_VAR(o_traveling_shockwave, radius),
                ENGINE_VAR(o_traveling_shockwave, movespeed),
                ENGINE_VAR(o_traveling_shockwave, lifetime),
                ENGINE_VAR(o_traveling_shockwave, damage),
                ENGINE_VAR(o_traveling_shockwave, damage_scoreboard_source),
                ENGINE_VAR(o_traveling_shockwave, caster),
                ENGINE_VAR(o_traveling_shockwave, acceleration),
                ENGINE_VAR(o_traveling_shockwave, hostile_object),
                ENGINE_VAR(o_traveling_shockwave, sprite),
                ENGINE_VAR(o_traveling_shockwave, instances_to_check)}});
}

Value o_traveling_shockwave_object() { return object_of<o_traveling_shockwave>(); }

void o_traveling_shockwave::on_create() {
  team = 0;
  radius = 100;
  movespeed = 0;
  direction = 0;
  lifetime = 0;
  damage = 0;
  damage_scoreboard_source = undefined;
  caster = noone;
  acceleration = 0;
  hostile_object = o_combatant_object();
  sprite = assets_sprite_find("sp_shockwave");
  instances_to_check = ds_list_create();
}

void o_traveling_shockwave::on_step() {
  const double dt = real(SLOMO_SECONDS);
  // Speed changes before the move: 600 with an acceleration of -1000 over 0.1 s becomes 500, and
  // the wave moves 50.
  movespeed += acceleration * dt;
  const double s = movespeed * dt;
  x += lengthdir_x(s, direction);
  y += lengthdir_y(s, direction);
  depth = -y - 1000;
  // Runs before the lifetime test, so the wave can still hit in its last frame.
  hit_pass();
  lifetime -= dt;
  if (real_le(lifetime, 0)) instance_destroy(id);
}

void o_traveling_shockwave::hit_pass() {
  // From the last entry down, so that deleting the current one leaves the rest in place.
  for (double i = ds_list_size(instances_to_check) - 1; i >= 0; --i) {
    const Value entry = ds_list_find_value(instances_to_check, i);
    o_combatant* f = combatant_instance(entry);
    if (!f || !f->alive) {
      ds_list_delete(instances_to_check, i);
      continue;
    }
    if (real_ge(f->throw_resistance_realtime, 1)) continue;  // a candidate again next frame
    // Zero or less means the edges touch: radii of 100 and 40 with centres 130 apart give -10, a
    // hit.
    const double gap = point_distance(x, y, f->x, f->y) - (radius + f->radius);
    if (real_gt(gap, 0)) continue;
    // Halfway between straight away from the wave and the wave's own heading: 90 and 0 degrees
    // give 45.
    const double heading = angle_midpoint(point_direction(x, y, f->x, f->y), direction);
    f->get_thrown(heading, f->get_knock_speed());
    if (real_gt(damage, 0) && instance_exists(caster)) {
      deal_damage(entry, caster, damage, -1, "", undefined, false, damage_scoreboard_source);
    }
    // Without this, a fighter still overlapping the wave would be thrown again next frame.
    ds_list_delete(instances_to_check, i);
  }
}

double o_traveling_shockwave::drawn_scale() const {
  // With 0.05 s left the clamped value is 0.5 and the scale 1 - 0.125 = 0.875; hit_pass keeps
  // using the full radius.
  return ease_in_cubic(clamp(1 - lifetime / kShrinkTime, 0, 1), 1, -1, 1);
}

void o_traveling_shockwave::on_draw() {
  const double scale = drawn_scale();
  draw_sprite_ext(sprite, 0, x, y, scale, scale, direction, 16777215, 1);
}

void o_traveling_shockwave::on_clean_up() { ds_list_destroy(instances_to_check); }

}  // namespace skirmada
