#include "src/zuvov/ranger.h"

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/arrow.h"
#include "src/combat/target_queries.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kLookAtAllBelow = 50;
constexpr int kSampledPicks = 30;

// Whether the relic is owned and a roll on its `chance` succeeds.
bool relic_rolls(const char* relic) {
  return relic_owned(relic) && random_roll(relic_get_variables(relic)["chance"]);
}

}  // namespace

Value ranger_get_arrow_priority() {
  const Value queue = ds_priority_create();
  const Value me = self_value();
  const double sx = real(variable_instance_get(me, "x"));
  const double sy = real(variable_instance_get(me, "y"));
  const double sr = real(variable_instance_get(me, "radius"));
  auto add = [&](const Value& enemy) {
    const o_combatant* e = combatant_instance(enemy);
    if (!e || e->invulnerable) return;
    ds_priority_add(queue, enemy, point_distance(e->x, e->y, sx, sy) - e->radius - sr);
  };
  const double living = ds_list_size(LIVING_ENEMY_INSTANCES);
  if (living < kLookAtAllBelow) {
    for (double i = 0; i < living; ++i) add(ds_list_find_value(LIVING_ENEMY_INSTANCES, i));
  } else {
    for (int i = 0; i < kSampledPicks; ++i) {
      const Value pick = get_random_enemy_instance();
      if (pick == Value(noone)) break;
      add(pick);
    }
  }
  return queue;
}

void ranger_fire_arrow() {
  auto* ranger = dynamic_cast<o_combatant*>(self_instance());
  if (!ranger || ds_list_empty(LIVING_ENEMY_INSTANCES)) return;
  const Value queue = ranger_get_arrow_priority();
  // Rolls beyond one arrow per enemy could add nothing, and a certain chance would never stop.
  const double enemies = ds_priority_size(queue);
  double arrows = 1;
  while (arrows < enemies && relic_rolls("r_finger_guard")) ++arrows;
  for (double i = 0; i < arrows && !ds_priority_empty(queue); ++i) {
    const Value enemy = ds_priority_delete_max(queue);
    auto* a = instance_get<o_ranger_arrow>(
        instance_create_pooled(ranger->x, ranger->y, o_ranger_arrow_object(), "i_arrow"));
    a->x = ranger->x;
    a->y = ranger->y;
    a->z = ranger->z + ranger->height / 2;
    a->finished = false;
    a->caster = ranger->id;
    a->target = enemy;
    a->bounces_remaining = 0;
    a->subimage = 0;
    a->icy = false;
    if (relic_rolls("r_ice_arrow")) a->icy = true;
    a->explosive = false;
    if (relic_rolls("r_explosive_arrow")) a->explosive = true;
    if (relic_rolls("r_rubber_arrow")) {
      a->bounces_remaining = real(relic_get_variables("r_rubber_arrow")["num_bounces"]);
    }
    a->subimage = ranger_arrow_subimage(a->icy, a->explosive, a->bounces_remaining > 0);
  }
  ds_priority_destroy(queue);
}

}  // namespace skirmada
