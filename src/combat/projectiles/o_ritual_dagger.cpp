/*
 * Flies the dagger straight at its target's present position, strikes once and goes back to the
 * pool. Whoever launches it fills in caster and instance_target; on_step then homes in and calls
 * the strike, which sets finished. The return to the pool waits for on_end_step, so the step code
 * never parks the instance it is running on.
 */
#include "src/combat/projectiles/o_ritual_dagger.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"

namespace skirmada {

using namespace engine;

namespace {
const Value kPool("ritualdag");
const Value kRelic("ritual_dagger");
}  // namespace

Value o_ritual_dagger_register() {
  return object_register<o_ritual_dagger>(
      "o_ritual_dagger",
      {.vars = {ENGINE_VAR(o_ritual_dagger, caster), ENGINE_VAR(o_ritual_dagger, instance_target),
                ENGINE_VAR(o_ritual_dagger, finished)}});
}

Value o_ritual_dagger_object() { return object_of<o_ritual_dagger>(); }

void o_ritual_dagger::on_create() {
  sprite_index = asset_get_index("sp_ritual_dagger");
  rotation = random(360);
  spin_speed = -random_range(1200, 1600);  // always clockwise on the screen
}

void o_ritual_dagger::on_step() {
  const o_combatant* t = combatant_instance(instance_target);
  if (!t) {
    finished = true;
    return;
  }
  const double dist = point_distance(x, y, t->x, t->y);
  // Capped at the remaining distance so that a long frame can't carry the dagger past: at 0.02 s
  // the step is 80, but with 30 left it moves 30.
  const double step = std::min(4000 * real(SLOMO_SECONDS), dist);
  const double dir = point_direction(x, y, t->x, t->y);
  x += lengthdir_x(step, dir);
  y += lengthdir_y(step, dir);
  depth = -y;
  if (point_distance(x, y, t->x, t->y) < t->radius / 2) _dagger_hit_target();
}

void o_ritual_dagger::_dagger_hit_target() {
  if (static_cast<bool>(finished)) return;
  const o_combatant* c = combatant_instance(caster);
  // A caster who is gone costs the hit its damage, yet the flight still ends below.
  if (c && instance_exists(instance_target)) {
    // With a dps_realtime of 50 and a relic dps of 3 the hit is 150.
    const double amount = c->dps_realtime * real(relic_get_variables(kRelic)["dps"]);
    with(caster,
         [&] { deal_damage(instance_target, caster, amount, undefined, undefined, kRelic, true); });
  }
  finished = true;
}

void o_ritual_dagger::on_end_step() {
  if (static_cast<bool>(finished)) instance_add_to_pool(id, kPool, true);
}

void o_ritual_dagger::on_draw() {
  rotation += spin_speed * real(SLOMO_SECONDS);
  draw_sprite_ext(sprite_index, 0, x, y - z, 1, 1, rotation, 16777215, 1);
}

}  // namespace skirmada
