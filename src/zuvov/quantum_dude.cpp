#include "src/zuvov/quantum_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/relics.h"
#include "src/screens/glossary.h"
#include "src/screens/scoreboard_source_info.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kQuantum("quantum");
const Value kEcho("echo");
const Value kRQuantumTunnel("r_quantum_tunnel");
const Value kRDuality("r_duality");
const Value kRWaveFunction("r_wave_function");

o_combatant* self_fighter() { return dynamic_cast<o_combatant*>(self_instance()); }

Value quantum_variables() { return dude_type_get(kQuantum)["synergies"].at(0)["variables"]; }

double record_hp(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? real(r->hp) : 0;
}

Value quantum_setup(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  const Value vars = quantum_variables();
  self->set("echo_summon_interval", vars["summon_interval"]);
  self->set("echo_summon_cooldown_timer", 0);
  self->set("echo_num_to_summon", relic_owned(kRQuantumTunnel) ? 2 : 1);
  self->set("echo_instances", array_create(0));
  return undefined;
}

Value quantum_step(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  double timer = real(self->get("echo_summon_cooldown_timer")) - real(SLOMO_SECONDS);
  if (real_gt(timer, 0)) {
    self->set("echo_summon_cooldown_timer", timer);
    return undefined;
  }
  self->set("echo_summon_cooldown_timer", timer + real(self->get("echo_summon_interval")));
  const Value echoes = self->get("echo_instances");
  for (double i = array_length(echoes) - 1; i >= 0; --i) {
    const o_combatant* echo = instance_get<o_combatant>(echoes.at(i));
    if (!echo || real_le(record_hp(*echo), 0)) array_delete(echoes, i, 1);
  }
  while (array_length(echoes) < real(self->get("echo_num_to_summon"))) {
    const double before = array_length(echoes);
    const double direction = irandom(360);
    const double distance = self->radius;
    quantum_dude_summon_echo(self->x + distance * dcos(direction),
                             self->y - distance * dsin(direction));
    if (!(array_length(echoes) > before)) break;
  }
  return undefined;
}

Value echo_setup(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  const Value vars = quantum_variables();
  self->set("quantum_summoner", -4);
  self->set("echo_heal_proportion", vars["dps_to_healing"]);
  self->set("heal_cooldown_interval", 1);
  self->set("heal_cooldown_timer", random(real(self->get("heal_cooldown_interval"))));
  self->revivable = false;
  self->ethereal = true;
  return undefined;
}

Value echo_step(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self || real_le(record_hp(*self), 0) || !self->alive) return undefined;
  const o_combatant* summoner = instance_get<o_combatant>(self->get("quantum_summoner"));
  if (!summoner || real_le(record_hp(*summoner), 0)) {
    combatant_hp_set(self->combatant_struct, 0);
    return undefined;
  }
  double timer = real(self->get("heal_cooldown_timer")) - real(SLOMO_SECONDS);
  if (real_le(timer, 0)) {
    timer += real(self->get("heal_cooldown_interval"));
    self->set("heal_cooldown_timer", timer);
    quantum_echo_cast();
  } else {
    self->set("heal_cooldown_timer", timer);
  }
  return undefined;
}

Value echo_heal_sprite() {
  return sprite_fallback("sp_eff_echo_heal", assets_sprite_find("sp_healing"));
}

// The heal, its effect and Duality's buff on the target.
void echo_heal(const Value& target, const Value& healer, const Value& amount, const Value& relic,
               const Value& source) {
  heal(target, healer, amount, relic, undefined, undefined, source);
  eff_spawn_healing(target, 16777215, echo_heal_sprite());
  if (relic_owned(kRDuality)) {
    if (const o_combatant* t = instance_get<o_combatant>(target)) {
      buff_apply(t->combatant_id, relic_get_variables(kRDuality)["buff_struct"]);
    }
  }
}

}  // namespace

void init_quantum_dude() {
  const std::string description = engine::string(
      "Every {variables|summon_interval} seconds he {0} an {1} if he doesn't have one active. For "
      "each of his {2}, the {3} {4} the most-injured {5} for {variables|dps_to_healing|percent} "
      "of his {6} every second.",
      keyword("Summons"), keyword_variable("Echo Dude"), keyword_variable("Echo Zarav"),
      keyword_variable("Quantum Dude"), keyword("Heals"), keyword("Roster Dude"),
      keyword_stat("dps"));
  const Value synergy = struct_create(
      {{"name", "Quantum Echo"},
       {"glossary", array_of({Value("gt_summoned_zuvov"), Value("gt_roster_dude"), Value("gt_heal"),
                              Value("dps")})},
       {"variables", struct_create({{"summon_interval", 5}, {"dps_to_healing", 0.5}})},
       {"description", Value(description)}});
  const Value quantum = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("quantum"))},
       {"icon", asset_get_index(assets_dude_icon_name("quantum"))},
       {"color", 16767761},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_quantum_thrown", "sfx_dude_medic_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_quantum_recruit", "sfx_dude_medic_recruit")},
       {"roles", array_of({Value("healing")})},
       {"size", 1},
       {"hpmax", 1.2},
       {"attack_speed", 0.7},
       {"dps", 1.1},
       {"speed", 1},
       {"deflection", 0.2},
       {"best_run_required", 30},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(quantum_setup)},
       {"on_step", function_value(quantum_step)}});
  struct_new<DudeType>(kQuantum, Value("Quantum Dude"), quantum);
  const Value echo_icon = asset_get_index(assets_dude_icon_name("echo"));
  QUANTUM_HEAL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("quantum_heal"), Value(dude_synergy_get_name_tag(kQuantum)), echo_icon));
  const Value echo = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("echo"))},
       {"icon", echo_icon},
       {"color", 16767761},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_echo_thrown", "sfx_dude_medic_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_quantum_recruit", "sfx_dude_medic_recruit")},
       {"roles", array_of({Value("healing")})},
       {"temporary", true},
       {"size", 0},
       {"hpmax", 2},
       {"attack_speed", 1},
       {"dps", 0.1},
       {"speed", 1},
       {"deflection", 0.2},
       {"on_setup", function_value(echo_setup)},
       {"on_step", function_value(echo_step)}});
  struct_new<DudeType>(kEcho, Value("Echo Dude"), echo);
}

void quantum_dude_summon_echo(const Value& x, const Value& y) {
  o_combatant* self = self_fighter();
  if (!self || real_le(record_hp(*self), 0) || !self->alive) return;
  combatant_sound_play("sfx_combat_samurai_dash");
  const Value record = dude_generate(kEcho);
  const Value echo_id = dude_spawn(record["id"], x, y);
  o_combatant* echo = instance_get<o_combatant>(echo_id);
  if (!echo) return;
  echo->set("quantum_summoner", self->id.value());
  array_push(self->get("echo_instances"), echo->id.value());
}

void quantum_echo_cast() {
  o_combatant* self = self_fighter();
  if (!self) return;
  const o_combatant* summoner = instance_get<o_combatant>(self->get("quantum_summoner"));
  if (!summoner) return;
  const Value healer = summoner->id.value();
  const Value amount = self->get("echo_heal_proportion") * Value(summoner->dps_realtime);
  const Value target = get_most_injured_roster_dude();
  if (!instance_exists(target)) return;
  echo_heal(target, healer, amount, undefined, QUANTUM_HEAL_SCOREBOARD_SOURCE);
  if (relic_owned(kRWaveFunction) && random_roll(relic_get_variables(kRWaveFunction)["chance"])) {
    const Value again = get_most_injured_roster_dude();
    if (instance_exists(again)) echo_heal(again, healer, amount, kRWaveFunction, undefined);
  }
}

}  // namespace skirmada
