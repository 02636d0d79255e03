/*
 * Flies a rock whose height and ground position are worked out separately. on_step lowers the
 * height under gravity and places the ground point by the share of the path travelled, and the
 * height alone decides when _bunga_hit_target runs. Striking or losing the caster sets finished,
 * which on_end_step turns into a return to the pool. The thrower therefore has to match
 * percent_per_second to the time the arc takes.
 */
#include "src/combat/projectiles/o_bunga.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/area_damage.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_particle_bursts.h"
#include "src/combat/hit_effects.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/zuvov/dude_type_registry.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every flight, made once.
const engine::Value kCave("cave");
const engine::Value kIBunga("i_bunga");
const engine::Value kRThagomizer("r_thagomizer");
const engine::Value kSfxImpactClub("sfx_impact_club");

}  // namespace

Value o_bunga_register() {
  return object_register<o_bunga>("o_bunga", {.vars = {ENGINE_VAR(o_bunga, caster),
                                                       ENGINE_VAR(o_bunga, instance_target),
                                                       ENGINE_VAR(o_bunga, z),
                                                       ENGINE_VAR(o_bunga, z_speed),
                                                       ENGINE_VAR(o_bunga, xstart),
                                                       ENGINE_VAR(o_bunga, ystart),
                                                       ENGINE_VAR(o_bunga, percent_traveled),
                                                       ENGINE_VAR(o_bunga, percent_per_second),
                                                       ENGINE_VAR(o_bunga, move_direction),
                                                       ENGINE_VAR(o_bunga, move_speed),
                                                       ENGINE_VAR(o_bunga, damage_amount),
                                                       ENGINE_VAR(o_bunga, relic_id),
                                                       ENGINE_VAR(o_bunga, scale_modifier),
                                                       ENGINE_VAR(o_bunga, radius),
                                                       ENGINE_VAR(o_bunga, rotation),
                                                       ENGINE_VAR(o_bunga, spin_speed),
                                                       ENGINE_VAR(o_bunga, finished),
                                                       ENGINE_VAR(o_bunga, x_target),
                                                       ENGINE_VAR(o_bunga, y_target),
                                                       ENGINE_VAR(o_bunga, flight_time)}});
}

Value o_bunga_object() { return object_of<o_bunga>(); }

// xstart and ystart are not set here, yet on_step measures the whole path from them, so a throw
// must supply them along with the speeds and the damage.
void o_bunga::on_create() {
  sprite_index = assets_sprite_find("sp_bunga");
  caster = -4;
  instance_target = -4;
  z = 100;
  z_speed = 0;
  percent_traveled = 0;
  percent_per_second = 0;
  move_direction = 0;
  move_speed = 0;
  damage_amount = 0;
  relic_id = undefined;
  scale_modifier = 1;
  radius = 80;
  rotation = random(360);
  spin_speed = -random_range(1200, 1600);
  finished = false;
}

// The caster is checked before anything moves, so a rock whose caster is gone never reaches the
// strike.
void o_bunga::on_step() {
  if (!instance_exists(caster)) {
    finished = true;
    return;
  }
  const double dt = real(SLOMO_SECONDS);
  // The speed is lowered first; the new speed moves the rock.
  z_speed -= real(GRAVITY_PER_FRAME);
  // Clamping to 0 keeps the strike at ground level however far the last frame would have carried
  // the rock below it.
  z = std::max(0.0, z + z_speed * dt);
  if (!real_gt(z, 0)) {
    _bunga_hit_target();
    return;
  }
  if (const Instance* t =
          instance_exists(instance_target) ? instance_get(instance_target) : nullptr) {
    // Capped at 1 so the rock cannot pass its target. If the share fills up before the height
    // reaches 0, the rock stays over the target while it falls.
    percent_traveled = std::min(1.0, percent_traveled + percent_per_second * dt);
    // The position is rebuilt from the throw point each frame, not added to the last one. At a
    // share of 0.5, a target 1000 pixels away puts the rock at 500; if the target steps back to
    // 1200, the rock is at 600.
    const double distance = point_distance(xstart, ystart, t->x, t->y) * percent_traveled;
    const double direction = point_direction(xstart, ystart, t->x, t->y);
    x = xstart + lengthdir_x(distance, direction);
    y = ystart + lengthdir_y(distance, direction);
  } else {
    // Carries on from the rock's current position using the thrower's move_direction and
    // move_speed. The homing branch never updates these two, so they must be set even for a throw
    // that has a target.
    const double step = move_speed * dt;
    x += lengthdir_x(step, move_direction);
    y += lengthdir_y(step, move_direction);
  }
  depth = -y;
}

// Each part has its own condition: the direct hit needs a living target instance, the relic splash
// needs only the caster, and the chips fly on every strike. A rock that lost its target can
// therefore still splash where it lands.
void o_bunga::_bunga_hit_target() {
  if (finished) return;
  if (!instance_exists(caster)) {
    finished = true;
    return;
  }
  if (instance_exists(instance_target)) {
    // The ability's scoreboard source is passed only when no relic threw the rock; otherwise
    // relic_id goes to deal_damage and the source stays undefined.
    const Value source = relic_id.is_undefined() ? BUNGA_SCOREBOARD_SOURCE : undefined;
    deal_damage(instance_target, caster, damage_amount, -1, kSfxImpactClub, relic_id, false,
                source);
    eff_spawn_hit(x, y, z, 1, instance_target, assets_sprite_find("sp_club_impact"), random(360));
  }
  if (relic_owned(kRThagomizer) && variable_instance_get(caster, "type") == kCave) {
    const Value v = relic_get_variables(kRThagomizer);
    // The splash is a share of this rock's damage, centred on the landing point: a relic value of
    // 0.5 and a damage_amount of 200 give 100.
    deal_aoe_damage(caster, real(v["damage"]) * damage_amount, x, y, 500, -1, undefined,
                    kRThagomizer, undefined, true, v["num_enemies"]);
  }
  eff_bunga_particles_spawn(x, y, 0.8 * scale_modifier);
  finished = true;
}

void o_bunga::on_end_step() {
  // on_step only raises the flag, and parking waits for this event, so the strike finishes before
  // the rock enters the pool.
  if (finished) instance_add_to_pool(id, kIBunga, true);
}

void o_bunga::on_draw() {
  rotation += spin_speed * real(SLOMO_SECONDS);
  const double s = 0.7 * scale_modifier;
  // radius only lifts the picture here; it plays no part in deciding when or what the rock hits.
  draw_sprite_ext(sprite_index, 0, x, y - z - radius, s, s, rotation, 16777215, 1);
}

}  // namespace skirmada
