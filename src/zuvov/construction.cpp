#include "src/zuvov/construction.h"

#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/combat/target_queries.h"
#include "src/core/patterns/instance_pool.h"
#include "src/screens/scoreboard_source_info.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every flight, made once.
const engine::Value kHammers("hammers");
const engine::Value kSfxCombatHammerThrow("sfx_combat_hammer_throw");

}  // namespace

void construction_hammer_scoreboard_init() {
  CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("construction_hammer"), Value("dude_synergy_name_construction_0"),
      assets_sprite_find(assets_dude_icon_name("construction"))));
}

void construction_throw_hammer(const Value& count) {
  o_combatant* thrower = dynamic_cast<o_combatant*>(self_instance());
  if (!thrower) return;
  const int n = count.is_undefined() ? 1 : static_cast<int>(real(count));
  for (int i = 0; i < n; ++i) {
    const Value target = get_random_enemy_instance();
    if (!instance_exists(target)) continue;
    combatant_sound_play(kSfxCombatHammerThrow);
    auto* h = instance_get<o_construction_hammer>(
        instance_create_pooled(thrower->x, thrower->y, o_construction_hammer_object(), kHammers));
    h->finished = false;
    h->x = thrower->x;
    h->y = thrower->y;
    h->caster = thrower->id.value();
    h->instance_target = target;
    h->z = thrower->z + thrower->height * 0.5;
  }
}

}  // namespace skirmada
