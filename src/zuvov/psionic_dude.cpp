/*
 * Builds the Psionic dude type and his relics, and holds the hooks that give both their effects.
 * The dude's own hooks find their fighter through the current instance scope, while the relic
 * hooks receive the relic as `self`, read its `variables`, and find fighters through their
 * argument or a search. Setup copies the synergy numbers onto the fighter, and the later taunt
 * casts read them from there, so setup has to come first. Relics that grant a buff keep it
 * ready-made in `buff_struct`, which is refilled at round start and then applied by their damage,
 * deflect, evade or taunt hooks.
 */
#include "src/zuvov/psionic_dude.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// This string is also the suffix of the class-specific hook names below, such as
// `on_deflect_psionic`, and part of the sprite and sound names, so it can't be changed here alone.
const Value kPsionic("psionic");
const Value kRMindSpike("r_mind_spike");
const Value kRDreamFortress("r_dream_fortress");
const Value kRNeuralNet("r_neural_net");
const Value kRAntifragility("r_antifragility_implant");

// Gives an empty Value when a hook is called without arguments, so the hooks that go through it
// don't index an empty list.
Value arg0(Args args) { return args.empty() ? Value() : args[0]; }

// A round-start hook: the relic's buff_struct from its current variables, {stat: variable}.
Value buff_rebuild(const char* relic, const char* duration, const char* stack_max,
                   std::vector<std::pair<std::string, std::string>> stats,
                   bool negate_last = false) {
  // The strings are copied because the returned function outlives this call; it captures its own
  // copies of them and of the stat pairs.
  const std::string id = relic, d = duration, m = stack_max;
  return function_value([id, d, m, stats, negate_last](const Value& self, Args) {
    // The variables are read when the hook runs, not when the relic is defined, so a value changed
    // between rounds reaches the next round's buff.
    const Value v = self["variables"];
    const Value changes = struct_create();
    for (size_t i = 0; i < stats.size(); ++i) {
      const Value amount = v[stats[i].second];
      // With `negate_last` the final pair changes sign, so the order of the pairs matters. Psychic
      // Hood lists damage last: its `damage_reduction` of 0.01 becomes a damage change of -0.01,
      // while vulnerability stays at +0.01. The variable itself remains positive, which is the
      // form the relic's text shows.
      changes.set(stats[i].first,
                  negate_last && i + 1 == stats.size() ? Value(-real(amount)) : amount);
    }
    // Replaces the struct instead of editing the old one. Until the first round start the relic
    // holds just the empty struct from its definition.
    v.set("buff_struct",
          struct_create(
              {{"id", Value(id)}, {"duration", v[d]}, {"stack_max", v[m]}, {"stats", changes}}));
    return Value();
  });
}

Value psychic_hood_take_damage(const Value& self, Args args) {
  const Value info = arg0(args);
  // Damage he does to himself has no attacker to weaken.
  if (static_cast<bool>(info["self_inflicted"])) return undefined;
  // The attacker may have left the battlefield by the time the damage lands, so its instance is
  // checked before it is used. The debuff goes on the source of the damage, not on the Psionic who
  // was hit.
  if (const o_combatant* source =
          instance_exists(info["source"]) ? instance_get<o_combatant>(info["source"]) : nullptr) {
    buff_apply(source->combatant_id, self["variables"]["buff_struct"]);
  }
  return undefined;
}

Value mind_spike_deflect(const Value& self, Args args) {
  const Value vars = self["variables"];
  // One roll decides for the whole group: either all the Psionics able to act strike back, or none
  // does. Rolling inside the loop would make them counterattack separately.
  if (!random_roll(vars["chance"])) return undefined;
  const Value attacker = arg0(args)["source"];
  const double fraction = real(vars["damage"]);
  bool struck = false;
  // Goes through the roster by type, since the dude who deflected can be of another class. Each
  // Psionic adds a hit based on his own current dps: at `damage` 0.5, one with 20 dps deals 10 and
  // one with 30 deals 15.
  for (const Value& combatant_id : array_items(dude_type_get_dude_ids(kPsionic))) {
    const Value instance = combatant_get_instance(combatant_id);
    o_combatant* p = instance_exists(instance) ? instance_get<o_combatant>(instance) : nullptr;
    // The roster can hold a Psionic who has no instance, no record or no health left; none of
    // these may strike.
    if (!p || !p->record() || !real_gt(real(p->record()->hp), 0)) continue;
    // A stunned or flying Psionic sits this counter out, though the others still take part.
    if (real_gt(p->stun_timer, 0) || real_gt(p->knock_speed, 0)) continue;
    struck = true;
    eff_spawn_mind_spike(instance);
    // The counter is shown by the mind-spike marks, never by an impact.
    deal_damage(attacker, instance, fraction * p->dps_realtime, -1, undefined, kRMindSpike, false,
                undefined, true);
  }
  // `struck` stays false when no Psionic could act, so a winning roll without a counterattack
  // shows neither the relic's flash nor a mark on the attacker.
  if (struck) {
    gameplay_frame_flash(kRMindSpike);
    eff_spawn_mind_spike(attacker);
  }
  return undefined;
}

// Serves both the evade and the deflect hook. In either case the Psionic is the `target` of the
// attack described by the argument, and he becomes the caster.
Value dream_fortress_roll(const Value& self, Args args) {
  if (random_roll(self["variables"]["chance"])) {
    psionic_dude_cast_dream_fortress(arg0(args)["target"]);
  }
  return undefined;
}

Value neural_net_pre_deflect(const Value& self, Args args) {
  const Value info = arg0(args);
  // The relic cuts what is left after earlier reductions, not the full hit. With base 100, an
  // earlier reduction of 0.25 and the relic's 0.4, 75 remains and 30 of it is prevented. Those 30
  // are 0.3 of the base, so the stored reduction becomes 0.55 and 45 gets through, which is 75 x
  // 0.6. Adding 0.4 directly would have left 35.
  const double base = real(info["base_damage"]);
  const double remaining = base * (1 - real(info["damage_reduction"]));
  const double prevented = remaining * real(self["variables"]["damage_reduction"]);
  scoreboard_stat_increment_relic(kPsionic, "damage_prevented", prevented, kRNeuralNet);
  // A hit of no damage has nothing to reduce (and no share to add).
  if (base > 0) info.set("damage_reduction", real(info["damage_reduction"]) + prevented / base);
  return undefined;
}

Value mental_wall_take_damage(const Value& self, Args args) {
  const Value info = arg0(args);
  // The filters leave direct attacks by others that he survives. Damage another dude deflected
  // onto him is ruled out separately below, because this relic rewards attack damage and
  // Antifragility Implant covers the deflected kind.
  if (static_cast<bool>(info["self_inflicted"]) || !static_cast<bool>(info["direct_attack"])) {
    return undefined;
  }
  if (static_cast<bool>(info["killing_blow"]) || !instance_exists(info["target"])) return undefined;
  if (damage_is_from_deflection(info)) return undefined;
  if (const o_combatant* t = instance_get<o_combatant>(info["target"])) {
    buff_apply(t->combatant_id, self["variables"]["buff_struct"]);
  }
  return undefined;
}

Value antifragility_setup(const Value& self, Args args) {
  // The cooldown is copied to the fighter, so each Psionic keeps his own clock, and changing the
  // relic's variable later doesn't affect a fighter already set up.
  const Value cooldown = self["variables"]["cooldown"];
  with<o_combatant>(arg0(args), [&](o_combatant& p) {
    // A time far in the past makes the first deflected hit count at once: at match time 0 the gap
    // is already 1000, well over the cooldown of 1. Starting from 0 would block hits in the
    // opening second.
    p.set("antifragility_timestamp", -1000);
    p.set("antifragility_cooldown", cooldown);
  });
  return undefined;
}

Value antifragility_take_damage(const Value& self, Args args) {
  const Value info = arg0(args);
  // A killing blow is skipped before the clock is touched, so it neither grants temporary health
  // nor starts a cooldown.
  if (static_cast<bool>(info["self_inflicted"]) || static_cast<bool>(info["killing_blow"])) {
    return undefined;
  }
  // The reverse of Mental Wall's test: here deflected damage alone passes.
  if (!damage_is_from_deflection(info)) return undefined;
  const Value vars = self["variables"];
  with<o_combatant>(info["target"], [&](o_combatant& p) {
    const double now = real(MATCH_TIMER_SLOMO);
    // With a cooldown of 1, a grant at 12.0 makes a hit at 12.6 do nothing, while one at 13.0
    // grants again. Hits turned away here leave the timestamp alone, so a stream of them can't
    // prolong the wait.
    if (real_lt(now - real(p.get("antifragility_timestamp")),
                real(p.get("antifragility_cooldown")))) {
      return;
    }
    p.set("antifragility_timestamp", now);
    buff_apply_temp_health_percent(p.combatant_id, kRAntifragility, vars["temp_health_proportion"],
                                   vars["temp_health_duration"], kPsionic, kRAntifragility);
  });
  return undefined;
}

// Finds the fighter the current hook runs on; the name passed in identifies the caller. Callers
// treat a null result as nothing to do.
o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

Value psionic_setup(const Value&, Args) {
  o_combatant* self = self_fighter("psionic_setup");
  if (!self) return undefined;
  // The taunt numbers are stored on the fighter for the casts to use. `num_enemies_start` is not
  // stored, as it is needed once and read directly when combat starts.
  self->set("mind_hijack_chance", dude_synergy_get_variable_value(kPsionic, "chance"));
  self->set("mind_hijack_num_enemies", dude_synergy_get_variable_value(kPsionic, "num_enemies"));
  self->set("mind_hijack_duration", dude_synergy_get_variable_value(kPsionic, "duration"));
  // The buff for taunted enemies is built once per fighter and reused by his casts. With
  // `stack_max` 1 it is limited to a single stack, however many waves hit the same enemy.
  self->set("mind_hijack_speed", struct_create({{"id", "mind_hijack_speed"},
                                                {"stack_max", 1},
                                                {"duration", 1},
                                                {"stats", struct_create({{"speed", 1}})}}));
  return undefined;
}

Value psionic_combat_start(const Value&, Args) {
  if (!self_fighter("psionic_combat_start")) return undefined;
  // Passing the count overrides the stored one: the opening wave may take 5 enemies, where later
  // waves take 2.
  psionic_dude_cast_mind_hijack(dude_synergy_get_variable_value(kPsionic, "num_enemies_start"));
  return undefined;
}

Value psionic_take_damage(const Value&, Args args) {
  o_combatant* self = self_fighter("psionic_take_damage");
  if (!self || args.empty()) return undefined;
  // Ordinary hits never reach the roll; only damage that came from a deflection can set off a
  // taunt here.
  if (!damage_is_from_deflection(args[0])) return undefined;
  if (random_roll(self->get("mind_hijack_chance"))) psionic_dude_cast_mind_hijack();
  return undefined;
}

Value psionic_deflect(const Value&, Args) {
  o_combatant* self = self_fighter("psionic_deflect");
  if (!self) return undefined;
  // Uses the same chance as the deflected-damage hook but a roll of its own, and the details of
  // the hit don't matter.
  if (random_roll(self->get("mind_hijack_chance"))) psionic_dude_cast_mind_hijack();
  return undefined;
}

}  // namespace

void init_psionic_dude() {
  // The numbered slots take the keywords in the order given, while the `{variables|...}` slots
  // name keys of the synergy's `variables` struct below. A renamed key has to change in the text,
  // in that struct and in the hooks that look it up.
  const std::string description = engine::string(
      "He {0} {variables|num_enemies_start} enemies when battle starts. When he {1} or takes {2}, "
      "he has a {variables|chance|percent} chance to {3} {variables|num_enemies} nearby enemies "
      "for {variables|duration} seconds.",
      keyword("Taunts"), keyword("Deflects"), keyword("Deflected Damage"), keyword("Taunt"));
  // These numbers drive both the description and the behaviour, since setup and the combat-start
  // hook read them back through the synergy.
  const Value synergy = struct_create(
      {{"name", "Mind Hijacker"},
       {"glossary",
        array_of({Value("gt_taunt"), Value("gt_deflected_damage"), Value("deflection")})},
       {"variables",
        struct_create(
            {{"chance", 0.05}, {"num_enemies", 2}, {"num_enemies_start", 5}, {"duration", 3}})},
       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("psionic"))},
       {"icon", asset_get_index(assets_dude_icon_name("psionic"))},
       {"color", 15979184},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_psionic_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_psionic_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("tank"), Value("control")})},
       {"size", 1},
       {"hpmax", 2},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"deflection", 0.3},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(psionic_setup)},
       {"on_combat_start", function_value(psionic_combat_start)},
       {"on_take_damage", function_value(psionic_take_damage)},
       {"on_deflect", function_value(psionic_deflect)}});
  struct_new<DudeType>(kPsionic, Value("Psionic Dude"), literal);
}

void psionic_dude_cast_mind_hijack(const Value& count) {
  o_combatant* self = self_fighter("psionic_dude_cast_mind_hijack");
  if (!self) return;
  // Falls back to the count stored at setup, so a plain call means an ordinary wave of 2.
  const Value n = count.is_undefined() ? self->get("mind_hijack_num_enemies") : count;
  const Value taunted =
      taunt_enemies_in_range(800, n, self->get("mind_hijack_duration"), true, true);
  const Value buff = self->get("mind_hijack_speed");
  // The buff goes to the enemies the taunt reports, not to everyone in range. One whose instance
  // or record can't be found is passed over without stopping the rest.
  for (const Value& target : array_items(taunted)) {
    const o_combatant* enemy = instance_get<o_combatant>(target);
    const Combatant* record = enemy ? enemy->record() : nullptr;
    if (record) buff_apply(record->id, buff);
  }
}

void psionic_dude_cast_dream_fortress(const Value& fighter) {
  const Value vars = relic_get_variables(kRDreamFortress);
  // This is the buff rebuilt at round start, fetched from the relic because the cast can be called
  // from outside its hooks.
  const Value buff = vars["buff_struct"];
  double remaining = real(vars["num_zuvov"]);
  o_combatant* caster = instance_exists(fighter) ? instance_get<o_combatant>(fighter) : nullptr;
  // Leaves before the list is created, so this exit has nothing to destroy.
  if (!caster) return;
  // The caster is buffed apart from the draw and kept out of the list below, so he doesn't use up
  // one of the `num_zuvov` places.
  buff_apply(caster->combatant_id, buff);
  const Value others = ds_list_create();
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    if (d.alive && d.id.value() != caster->id.value()) ds_list_add(others, d.combatant_id);
  });
  // Ends when the places or the candidates run out: with 5 places and 3 other living fighters,
  // those 3 get the buff and the loop stops.
  while (remaining > 0 && !ds_list_empty(others)) {
    // `irandom` includes its upper bound, hence the minus one. Deleting the drawn entry afterwards
    // is what prevents a second pick.
    const double at = irandom(ds_list_size(others) - 1);
    buff_apply(ds_list_find_value(others, at), buff);
    ds_list_delete(others, at);
    remaining -= 1;
  }
  ds_list_destroy(others);
}

void init_psionic_relics() {
  const std::string psionic = keyword_dude(kPsionic);
  const std::string psionics = keyword_dude(kPsionic, true);
  // One requirement value is shared by the relics below. Each definition ties text, variables and
  // hooks together by key, so the names in the `{variables|...}` slots, the struct and the hook
  // code must agree.
  const Value requirement = class_relic_requirements("psionic");
  class_relic_define(
      "r_psychic_hood", "Psychic Hood",
      engine::string("When a {0} takes damage, he weakens the attacker's mind, causing them to "
                     "lose {variables|damage_reduction|percent} {1} and gain "
                     "{variables|vulnerability_increase|percent} {2} for {variables|duration} "
                     "seconds, stacking up to {variables|stack_max} times.",
                     psionic, keyword_stat("damage"), keyword_stat("vulnerability")),
      "sp_relic_psychic_hood", {"damage", "vulnerability"}, requirement,
      struct_create({{"damage_reduction", 0.01},
                     {"vulnerability_increase", 0.01},
                     {"duration", 2},
                     {"stack_max", 10},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start",
        buff_rebuild("r_psychic_hood", "duration", "stack_max",
                     {{"vulnerability", "vulnerability_increase"}, {"damage", "damage_reduction"}},
                     true)},
       {"on_take_damage_psionic", function_value(psychic_hood_take_damage)}});
  // The hook is the one for dudes in general, not for Psionics, because a deflection by any class
  // can start the counterattack.
  class_relic_define(
      "r_mind_spike", "Mind Spike",
      engine::string(
          "When any Dude {0}, there is a {variables|chance|percent} chance that your {1} "
          "simultaneously counterattack, each dealing damage to the attacker for "
          "{variables|damage|percent} of their {2}.",
          keyword("Deflects"), psionics, keyword_stat("dps")),
      "sp_relic_mind_spike", {"deflection", "dps"}, requirement,
      struct_create({{"chance", 0.05}, {"damage", 0.5}}),
      {{"on_deflect_dude", function_value(mind_spike_deflect)}});
  // The deflect and evade hooks share one function and one chance of 0.2. The buff's variable is
  // `deflection_increase`, mapped to the stat `deflection` when it is rebuilt.
  class_relic_define(
      "r_dream_fortress", "Dream Fortress",
      engine::string("When a {0} {1} or {2}, he has a {variables|chance|percent} chance to grant "
                     "{variables|deflection_increase|percent} {3} to himself and "
                     "{variables|num_zuvov} random Zarav for {variables|duration} seconds, "
                     "stacking up to {variables|stack_max} times.",
                     psionic, keyword("Deflects"), keyword("Evades"), keyword_stat("deflection")),
      "sp_relic_dream_fortress", {"deflection", "evasion"}, requirement,
      struct_create({{"chance", 0.2},
                     {"deflection_increase", 0.01},
                     {"duration", 4},
                     {"num_zuvov", 5},
                     {"stack_max", 20},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", buff_rebuild("r_dream_fortress", "duration", "stack_max",
                                       {{"deflection", "deflection_increase"}})},
       {"on_evade_psionic", function_value(dream_fortress_roll)},
       {"on_deflect_psionic", function_value(dream_fortress_roll)}});
  // Runs before the deflection is dealt, since it works by changing `damage_reduction` in the hit
  // that is about to be passed on.
  class_relic_define(
      "r_neural_net", "Neural Net",
      engine::string("When a {0} {1}, he eliminates {variables|damage_reduction|percent} of the "
                     "{2} before it hits another Dude.",
                     psionic, keyword("Deflects"), keyword("Deflected Damage")),
      "sp_relic_neural_net", {"gt_deflected_damage", "deflection"}, requirement,
      struct_create({{"damage_reduction", 0.4}}),
      {{"pre_deflect_psionic", function_value(neural_net_pre_deflect)}});
  // The buff's duration and stack limit carry a `toughness_` prefix, so those names are passed to
  // `buff_rebuild` in place of the plain ones.
  class_relic_define(
      "r_mental_wall", "Mental Wall",
      engine::string("The {0} gains {variables|hpmax_increase|percent} {1}. When a {2} takes {3}, "
                     "he gains {variables|toughness_increase|percent} {4} for "
                     "{variables|toughness_duration} seconds, stacking up to "
                     "{variables|toughness_stack_max} times.",
                     psionic, keyword_stat("hpmax"), psionic, keyword("Attack Damage"),
                     keyword_stat("toughness")),
      "sp_relic_mental_wall", {"gt_attack_damage", "hpmax", "toughness"}, requirement,
      struct_create({{"hpmax_increase", 0.2},
                     {"toughness_increase", 0.01},
                     {"toughness_duration", 2},
                     {"toughness_stack_max", 20},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_psionic", class_relic_stat_bonus("hpmax", "hpmax_increase")},
       {"on_round_start", buff_rebuild("r_mental_wall", "toughness_duration", "toughness_stack_max",
                                       {{"toughness", "toughness_increase"}})},
       {"on_take_damage_psionic", function_value(mental_wall_take_damage)}});
  // Here the health variable has the same name as the stat, unlike Mental Wall's `hpmax_increase`,
  // so `hpmax` is passed twice to the stat bonus.
  class_relic_define(
      "r_memory_cube", "Memory Cube",
      engine::string("The {0} gains {variables|hpmax|percent} {1}. When any Dude {2} an enemy, he "
                     "gains {variables|deflection_increase|percent} {3} for {variables|duration} "
                     "seconds, stacking up to {variables|stack_max} times.",
                     psionic, keyword_stat("hpmax"), keyword("Taunts"), keyword_stat("deflection")),
      "sp_relic_memory_cube", {"gt_taunt", "hpmax", "deflection"}, requirement,
      struct_create({{"hpmax", 0.2},
                     {"deflection_increase", 0.03},
                     {"duration", 3},
                     {"stack_max", 10},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_psionic", class_relic_stat_bonus("hpmax", "hpmax")},
       {"on_round_start", buff_rebuild("r_memory_cube", "duration", "stack_max",
                                       {{"deflection", "deflection_increase"}})},
       {"on_taunt_dude", function_value([](const Value& self, Args args) {
          // The buff goes to the taunter, who may be a dude of any class, and not to the enemy he
          // taunted.
          with<o_combatant>(arg0(args)["taunter"], [&](o_combatant& t) {
            buff_apply(t.combatant_id, self["variables"]["buff_struct"]);
          });
          return Value();
        })}});
  // It has no `buff_struct` and no round-start hook: the temporary health is granted straight from
  // the variables. The setup hook must have run on a fighter before his damage hook reads the
  // timestamp and cooldown.
  class_relic_define(
      "r_antifragility_implant", "Antifragility Implant",
      engine::string("The {0} gains {variables|hpmax_increase|percent} {1}. When a {2} takes {3}, "
                     "he gains {4} equal to {variables|temp_health_proportion|percent} of his {5} "
                     "for {variables|temp_health_duration} seconds. {variables|cooldown} second "
                     "{6}.",
                     psionic, keyword_stat("hpmax"), psionic, keyword("Deflected Damage"),
                     keyword("Temporary Health"), keyword_stat("hpmax"), keyword("Cooldown")),
      "sp_relic_antifragility_implant",
      {"gt_deflected_damage", "gt_temphealth", "gt_cooldown", "hpmax"}, requirement,
      struct_create({{"hpmax_increase", 0.3},
                     {"temp_health_proportion", 0.2},
                     {"temp_health_duration", 2},
                     {"cooldown", 1}}),
      {{"on_setup_psionic", function_value(antifragility_setup)},
       {"on_stat_refresh_psionic", class_relic_stat_bonus("hpmax", "hpmax_increase")},
       {"on_take_damage_psionic", function_value(antifragility_take_damage)}});
}

}  // namespace skirmada
