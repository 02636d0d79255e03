/*
 * Supplies two side effects of combat hits: it fills in an impact effect, reused from a pool where
 * possible, and pushes nearby fighters outward from a point. NUM_HIT_INSTANCES is checked before
 * an effect is taken and raised only once one is in hand, so an abandoned call leaves the count
 * unchanged.
 */
#include "src/combat/hit_effects.h"

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/eff_impact.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"

namespace skirmada {

using namespace engine;

void eff_spawn_hit(const Value& x, const Value& y, const Value& z, const Value& scale,
                   const Value& target, const Value& sprite, const Value& angle,
                   const Value& lifetime) {
  if (NUM_HIT_INSTANCES >= Value(kMaxHitInstances)) return;
  Value fx = instance_get_from_pool("hit_fx");
  // A new instance is made only when the pool yields none. The fields are set below in both cases,
  // since a reused effect may still carry its last hit's values.
  if (!instance_exists(fx)) fx = instance_create(x, y, eff_impact_object());
  auto* e = instance_get<eff_impact>(fx);
  if (!e) return;
  e->timer = 0;
  e->x = x.number();
  e->y = y.number();
  NUM_HIT_INSTANCES += 1;
  e->counted = true;
  e->sprite_index = sprite.is_undefined() ? assets_sprite_find("sp_hit") : sprite;
  e->rotation = angle.is_undefined() ? 0 : angle.number();
  e->maxtime = lifetime.is_undefined() ? 0.25 : lifetime.number();
  e->scale = scale.number();
  e->z = z.number();
  e->instance_target = target;
  if (const Instance* t = instance_get(target); t && t->live()) e->depth = t->depth - 1;
}

void throw_everyone_in_radius(const Value& x, const Value& y, const Value& reach,
                              const Value& multiplier) {
  const double m = multiplier.is_undefined() ? 1 : multiplier.number();
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    if (!f.alive) return;
    // Measured to the body's edge: a centre 100 away with radius 30 counts as 70, which is inside
    // a reach of 80.
    const double d = point_distance(x.number(), y.number(), f.x, f.y) - f.radius;
    if (!real_lt(d, reach.number())) return;
    f.get_thrown(point_direction(x.number(), y.number(), f.x, f.y), f.get_knock_speed() * m);
  });
}

}  // namespace skirmada
