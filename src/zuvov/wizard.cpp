#include "src/zuvov/wizard.h"

#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/combat/target_queries.h"
#include "src/core/log/echo.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every flight, made once.
const engine::Value kFireballs("fireballs");
const engine::Value kREverburningTorch("r_everburning_torch");
const engine::Value kRTwoSidedScroll("r_two_sided_scroll");
const engine::Value kSfxCombatWizardCastFireball("sfx_combat_wizard_cast_fireball");
const engine::Value kSfxFireTick("sfx_fire_tick");
// Two-Sided Scroll casts after the first, at most.
constexpr int kMaxExtraCasts = 100;

}  // namespace

Value wizard_fireball_get_target_instance() { return get_random_enemy_instance(); }

namespace {

// One cast; whether it launched a fireball.
bool cast_once(o_combatant& wizard) {
  const double damage =
      wizard.dps_realtime * real(variable_instance_get(wizard.id, "fireball_dps_multiplier"));
  const Value target = wizard_fireball_get_target_instance();
  const Instance* t = instance_exists(target) ? instance_get(target) : nullptr;
  if (!t) return false;
  const double tx = t->x, ty = t->y;
  wizard.swing_timer = wizard.attack_maxtime * 0.25;
  combatant_sound_play(sound_fallback(kSfxCombatWizardCastFireball, kSfxFireTick));
  if (relic_owned(kREverburningTorch)) {
    buff_apply_temp_health_percent(wizard.combatant_id, kREverburningTorch,
                                   relic_get_variables(kREverburningTorch)["temp_health"], 0,
                                   wizard.type, kREverburningTorch);
  }
  auto* f = instance_get<o_fireball>(
      instance_create_pooled(wizard.x, wizard.y, o_fireball_object(), kFireballs));
  f->finished = false;
  f->z = wizard.z + wizard.height * 0.5;
  f->damage = damage;
  f->caster_instance = wizard.id.value();
  f->radius = wizard.fireball_radius;
  f->_fireball_fly_towards_target(tx, ty);
  return true;
}

}  // namespace

void wizard_cast_fireball() {
  o_combatant* wizard = self_instance_as<o_combatant>("wizard_cast_fireball");
  if (!wizard) return;
  // Each extra cast of the scroll is a whole cast again; a loop in place of the nested call, cut
  // off when a chance raised to 1 or more would never let it end.
  int extra = 0;
  while (cast_once(*wizard) && relic_owned(kRTwoSidedScroll) &&
         random_roll(relic_get_variables(kRTwoSidedScroll)["extra_fireball_chance"])) {
    if (extra == kMaxExtraCasts) {
      echo("Two-Sided Scroll: stopped after", kMaxExtraCasts, "extra Fireballs");
      return;
    }
    ++extra;
  }
}

}  // namespace skirmada
