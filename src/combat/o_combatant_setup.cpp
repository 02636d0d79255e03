// The fighter's set-up: binding a fresh fighter to its record and making it ready to fight.

#include <utility>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/self_scope.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_sprites.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_inherit.h"
#include "src/items/relics.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// The hooks in the order set-up binds them.
constexpr std::pair<const char*, Value o_combatant::*> kHooks[] = {
    {"on_cleanup", &o_combatant::on_cleanup},
    {"on_setup", &o_combatant::on_setup},
    {"on_step", &o_combatant::on_step},
    {"on_take_damage", &o_combatant::on_take_damage},
    {"on_deal_damage", &o_combatant::on_deal_damage},
    {"on_attack", &o_combatant::on_attack},
    {"on_lifesteal", &o_combatant::on_lifesteal},
    {"on_dash_target_lost", &o_combatant::on_dash_target_lost},
    {"on_combat_start", &o_combatant::on_combat_start},
    {"on_death", &o_combatant::on_death},
    {"on_heal_received", &o_combatant::on_heal_received},
    {"on_block", &o_combatant::on_block},
    {"on_evade", &o_combatant::on_evade},
    {"on_deflect", &o_combatant::on_deflect},
    {"on_spawn", &o_combatant::on_spawn},
};

}  // namespace

// The record must already be reachable through record(). Later steps lean on earlier ones: the
// stats need the scale, the first attack delay needs the stats, and the drawing variables need
// them all.
void o_combatant::setup() {
  // Set up by its spawner, the fighter binds its hooks and announces itself as itself.
  const SelfScope as_self(*this);
  Combatant& r = *record();
  const Value self = id.value();
  const bool dude = real_eq(r.combatant_type.number(), 0);
  // 1-4
  r.instance = self;
  combatant_id = r.id;
  team = r.combatant_type.number();
  // Comes after the team is set, since the grid's tables are looked up by team.
  add_to_grid();
  // 5
  stats = r.stats;
  type = r.type;
  flying = static_cast<bool>(r.flying);
  flight_height = r.flight_height.number();
  // 6
  if (dude) {
    smear_sprite = combatant_sprite_smear_dude();
    tags = dude_type_get(type)["tags"];
  } else {
    smear_sprite = r.smear_sprite;
    // Only enemies are listed here, once in the common list and once under their type.
    ds_list_add(LIVING_ENEMY_INSTANCES, self);
    struct_array_push(LIVING_ENEMY_INSTANCES_BY_TYPE, type, self);
  }
  // 7-8
  set_radius(r.radius.number());
  // Must precede inherit_stats, which multiplies the foot offset by it.
  scale = r.visual_scale.number();
  // Caps the room kept among friends: a radius of 200 counts as 120 there, while the fighter's own
  // radius stays 200.
  friendly_radius = std::min(radius, 120.0);
  color = dude ? 6946617 : 3229183;
  // 9-10
  inherit_stats();
  // Holds 0 while the hooks run. Step 14 then overwrites it with a random part of the attack
  // interval, so fighters set up together do not all strike at once, and a value set by a hook is
  // lost.
  attack_timer = 0;
  // 11-12
  if (dude) {
    temporary = dude_type_is_temporary(type);
    // A dude whose record still has knockout rounds left starts out knocked out.
    knocked_out = r.knockout_rounds > Value(0);
    if (struct_exists(RELICS, "r_laughing_gas")) {
      laughing_gas = Value(struct_new<DamageOverTime>(
          self, relic_get_variables("r_laughing_gas")["spread_time"], Value(), "r_laughing_gas"));
    }
  }
  // 13: on_setup runs before the later hooks are bound, on_spawn once all are.
  for (const auto& [name, field] : kHooks) {
    const Value hook = r.get(name);
    // A hook the record lacks leaves the field at its default.
    if (hook.is_undefined()) continue;
    // Binds the hook to this instance, so it runs as the fighter and not as the record that holds
    // it.
    this->*field = method(self, hook);
    // Runs inside the loop, so on_setup sees on_cleanup bound but none of the hooks listed after
    // it.
    if (field == &o_combatant::on_setup) on_setup();
    if (field == &o_combatant::on_spawn) on_spawn();
  }
  // 14
  attack_timer = random(attack_maxtime);
  // 15
  gameplay_callback_emit("on_setup_" + engine::string(type), self);
  if (dude) gameplay_callback_emit("on_setup_dude", self);
  // 16-17: a snapshot of the bus; later rebuilds do not reach this fighter.
  const Value own = struct_get(GAMEPLAY_CALLBACKS, "on_step_" + engine::string(type));
  // The callbacks of the fighter's type are merged before those shared by all dudes.
  if (own.is_array()) array_merge(step_functions, own);
  if (dude) {
    const Value all = struct_get(GAMEPLAY_CALLBACKS, "on_step_dude");
    if (all.is_array()) array_merge(step_functions, all);
  }
  // run_step_callbacks goes by this count, not by the array's length, so it is taken once both
  // merges are done.
  num_step_functions = array_length(step_functions);
  // 18
  refresh_draw_variables();
}

}  // namespace skirmada
