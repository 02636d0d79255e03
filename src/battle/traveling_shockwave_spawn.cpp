/*
 * Creates a shockwave instance, fills in its movement, damage and look, and gives it the list of
 * fighters it may hit. Optional arguments are settled first, then the instance is made, and the
 * target list is filled last because it depends on the team's hostile object.
 */
#include "src/battle/traveling_shockwave_spawn.h"

#include "engine/core/ds.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/battle/o_enemy.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/shockwave.h"
#include "src/core/instances/instance_create.h"

namespace skirmada {

using namespace engine;

namespace {

// Only undefined is replaced; a value such as 0 or noone that the caller passes on purpose is
// kept.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

}  // namespace

void spawn_traveling_shockwave(const Value& x, const Value& y, const Value& team,
                               const Value& radius, const Value& movespeed, const Value& direction,
                               const Value& lifetime, const Value& acceleration,
                               const Value& caster, const Value& damage,
                               const Value& damage_scoreboard_source, const Value& sprite) {
  const Value a = or_default(acceleration, 0);
  const Value c = or_default(caster, noone);
  const Value d = or_default(damage, 0);
  const Value s = or_default(sprite, assets_sprite_find("sp_shockwave"));
  const Value id = instance_create(x, y, o_traveling_shockwave_object());
  auto* wave = instance_get<o_traveling_shockwave>(id);
  wave->team = team;
  wave->radius = real(radius);
  wave->caster = c;
  wave->damage = real(d);
  wave->movespeed = real(movespeed);
  wave->direction = real(direction);
  wave->damage_scoreboard_source = damage_scoreboard_source;
  wave->lifetime = real(lifetime);
  wave->sprite = s;
  wave->acceleration = real(a);
  wave->image_angle = wave->direction;
  // Only team 0 is turned against the enemies; an undefined team falls to the other side and hunts
  // the dudes.
  wave->hostile_object = team == Value(0) ? o_enemy_object() : o_all_zuvov_object();
  const Value list = wave->instances_to_check;
  // The list is a snapshot: a fighter who appears later is not on it, and one who dies later still
  // is, so an entry may be dead by the time the wave gets to it.
  with<o_combatant>(wave->hostile_object, [&](o_combatant& f) {
    if (f.alive) ds_list_add(list, f.id.value());
  });
}

}  // namespace skirmada
