#include "src/zuvov/ninja.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/shuriken.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/items/relics.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

void init_ninja_dude() {}

Value ninja_synergy_variables() {
  const Value type = dude_type_get("ninja");
  if (is_struct(type)) {
    const Value synergies = type["synergies"];
    if (synergies.is_array() && array_length(synergies) > 0) return synergies.at(0)["variables"];
  }
  return struct_create({{"num_shurikens", 1}, {"num_enemies", 2}, {"shuriken_damage", 0.5}});
}

void ninja_throw_shurikens() {
  auto* ninja = dynamic_cast<o_combatant*>(self_instance());
  if (!ninja) return;
  combatant_sound_play("sfx_combat_shuriken_throw");
  const double throws = real(variable_instance_get(ninja->id, "num_shurikens"));
  for (int i = 0; i < throws; ++i) {
    if (ds_list_empty(LIVING_ENEMY_INSTANCES)) continue;
    const Value enemy = ds_list_get_random(LIVING_ENEMY_INSTANCES);
    auto* s = instance_get<o_shuriken>(
        instance_create_pooled(ninja->x, ninja->y, o_shuriken_object(), "shuriken"));
    const o_combatant* e = combatant_instance(enemy);
    s->x = ninja->x;
    s->y = ninja->y;
    s->z = ninja->z + ninja->height / 2;
    s->timer = 0;
    s->finished = false;
    s->target = enemy;
    double strikes = real(ninja_synergy_variables()["num_enemies"]);
    if (relic_owned("book_of_shadows")) {
      strikes += real(relic_get_variables("book_of_shadows")["num_enemies"]);
    }
    s->num_enemies = strikes;
    s->direction = e ? point_direction(ninja->x, ninja->y, e->x, e->y) : 0;
    s->caster = ninja->id;
  }
}

}  // namespace skirmada
