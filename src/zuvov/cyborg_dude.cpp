/*
 * Registers a fighter whose direct attacks on his current target can add a stack to a damage buff
 * shared by all fighters of his kind, together with his class relics. Setup stores the chance and
 * the buff on each fighter, and all sources of stacks go through cyborg_add_extermination_stack,
 * which reads that buff from the current self. Relic hooks therefore switch to the fighter before
 * calling it. The running stack total is kept by the global buff code, not by a fighter, and one
 * relic triggers on its multiples.
 */
#include "src/zuvov/cyborg_dude.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/dynamic_timers.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kRWifiAdapter("r_wifi_adapter");
const Value kRRetractableShield("r_retractable_shield");
// Serves as the id of the stacking buff and, together with the "cyborg" global type, as the key
// for counting its stacks. Both uses must keep the same value or the count would look at another
// buff.
const Value kExterminate("exterminate");
const Value kCyborg("cyborg");
const Value kRPneumaticFist("r_pneumatic_fist");
const Value kRTargetingComputer("r_targeting_computer");
const Value kRLiquidMetal("r_liquid_metal");

// Gives null when the current self is not a combatant, so callers test the result before using it.
// The hook name is passed along to self_instance_as.
o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Reads from the registered type, so it works only after init_cyborg_dude has run, and relies on
// the ability being the first entry of `synergies`.
Value cyborg_synergy_variables() { return dude_type_get(kCyborg)["synergies"].at(0)["variables"]; }

Value cyborg_setup(const Value&, Args) {
  o_combatant* self = self_fighter("cyborg_setup");
  if (!self) return undefined;
  const Value vars = cyborg_synergy_variables();
  Value chance = vars["extermination_chance"];
  // With the Wi-Fi Adapter the chance is 0.25 + 0.2 = 0.45. The sum goes into a local value, so
  // the type's own variable stays at 0.25 and repeated setups do not add up. Ownership is read
  // here alone, which is why that relic has no callback.
  if (relic_owned(kRWifiAdapter)) chance = chance + relic_get_variables(kRWifiAdapter)["chance"];
  self->set("extermination_chance", chance);
  // Each cyborg builds his own struct, but all carry the same id and global type, the pair by
  // which stacks are counted; his stacks thus join those of the other cyborgs. The stats are the
  // gain of a single stack: 0.01 damage.
  self->set("damage_boost_buff",
            struct_create({{"id", kExterminate},
                           {"icon", dude_type_get_icon(kCyborg)},
                           {"name", Value(dude_synergy_get_name(kCyborg))},
                           {"dude_synergy", kCyborg},
                           {"global_type", kCyborg},
                           {"stack_max", 0},
                           {"duration", 0},
                           {"stats", struct_create({{"visual_scale_modifier", 0.001},
                                                    {"damage", vars["damage_boost"]}})}}));
  return undefined;
}

Value cyborg_deal_damage(const Value&, Args args) {
  o_combatant* self = self_fighter("cyborg_deal_damage");
  if (!self || args.empty()) return undefined;
  const Value info = args[0];
  if (!static_cast<bool>(info["direct_attack"])) return undefined;
  // The roll is made before the target is compared, so direct hits on other enemies use up a roll
  // too, without a chance of a stack.
  if (!random_roll(self->get("extermination_chance"))) return undefined;
  // The hit has to land on the enemy he is targeting now. If he switched targets before the damage
  // arrived, it earns nothing.
  if (info["target"] != self->current_target) return undefined;
  cyborg_add_extermination_stack();
  return undefined;
}

// Stands in an undefined value for a missing first argument, so the hooks do not index an empty
// list.
Value arg0(Args args) { return args.empty() ? Value() : args[0]; }

// A fighter without a record counts as having 0 hit points, so the `> 0` tests below treat him as
// down.
double fighter_record_hp(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? real(r->hp) : 0;
}

// The extra hit needs all of these: a successful roll, a target that still exists and has hit
// points left, a direct attack, and that target being the attacker's current one. The roll comes
// first, so it is made for unsuitable events as well.
Value pneumatic_fist_deal_damage(const Value& self, Args args) {
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  const Value info = arg0(args);
  const Value target = info["target"];
  const o_combatant* hit = instance_get<o_combatant>(target);
  if (!hit || !instance_exists(target)) return undefined;
  if (!static_cast<bool>(info["direct_attack"])) return undefined;
  if (real_eq(hit->team, 0)) return undefined;
  // The first hit may have been the killing one; a target already at 0 gets no second blow.
  if (!real_gt(fighter_record_hp(*hit), 0)) return undefined;
  const Value share = vars["damage"];
  // The hook's self is the relic, so the attacker is entered here to read his target and his
  // damage. The extra hit is a share of his damage at this moment, not of the hit that set it off:
  // with damage 40 and a share of 1.0 it deals 40.
  with<o_combatant>(info["source"], [&](o_combatant& cyborg) {
    if (cyborg.current_target != target) return;
    deal_damage(target, cyborg.id.value(), Value(cyborg.damage_realtime) * share, undefined,
                undefined, kRPneumaticFist, true);
  });
  return undefined;
}

// Tells how many cyborgs contribute before the cap is reached. With 0.1 at most and 0.01 apiece
// the limit is 10, so 4 cyborgs give 4 and 12 give 10.
double targeting_computer_count(const Value& vars) {
  const double most = real(vars["crit_max"]) / real(vars["crit_chance"]);
  return std::min(most, roster_get_num_zuvov_of_type(kCyborg));
}

Value targeting_computer_stat_push(const Value& self, Args) {
  const Value vars = self["variables"];
  // Applies the same cap as targeting_computer_count, but to the bonus: 4 cyborgs give 0.04, 12
  // give 0.1 instead of 0.12. Change both together, or the counter on the relic's frame will
  // disagree with the real bonus.
  const double bonus = std::min(real(vars["crit_max"]),
                                real(vars["crit_chance"]) * roster_get_num_zuvov_of_type(kCyborg));
  // The bonus goes to the templates of all dudes, not just the cyborgs who are counted for it.
  stat_templates_change_all_zuvov("crit_chance", bonus, undefined);
  return undefined;
}

// Unlike cyborg_deal_damage, this asks for a critical hit and does not compare targets. The two
// hooks roll independently, so one critical direct hit on his current target can bring two stacks.
Value targeting_computer_deal_damage(const Value& self, Args args) {
  const Value info = arg0(args);
  if (!static_cast<bool>(info["crit"])) return undefined;
  if (static_cast<bool>(info["self_inflicted"])) return undefined;
  if (!random_roll(self["variables"]["chance"])) return undefined;
  // The stack is added with the attacker as self, because the buff is read from his fields and the
  // relic has none.
  with(info["source"], [] { cyborg_add_extermination_stack(); });
  return undefined;
}

// Runs as a frame callback on roster changes and fetches the variables by relic id instead of
// taking them from self.
Value targeting_computer_counter(const Value&, Args) {
  gameplay_frame_set_counter(kRTargetingComputer,
                             targeting_computer_count(relic_get_variables(kRTargetingComputer)));
  return undefined;
}

Value liquid_metal_setup(const Value& self, Args args) {
  const Value cooldown = self["variables"]["cooldown"];
  with<o_combatant>(arg0(args), [&](o_combatant& f) {
    // A use dated 1000 before the timer's zero makes the relic ready from the start: at timer 0
    // the elapsed time is 1000, well past the cooldown of 10.
    f.set("liquid_metal_timestamp", -1000);
    f.set("liquid_metal_cooldown", cooldown);
    f.set("liquid_metal", false);
  });
  return undefined;
}

// Catches a fatal hit and turns the fighter into a puddle; liquid_metal_step ends that state. The
// flag and the buff have to be set in the same call, since the step hook takes the flag without
// the buff to mean that the puddle time is over.
Value liquid_metal_killed(const Value& self, Args args) {
  const Value vars = self["variables"];
  with<o_combatant>(arg0(args)["target"], [&](o_combatant& f) {
    const double now = real(MATCH_TIMER_SLOMO);
    if (real_lt(now - real(f.get("liquid_metal_timestamp")),
                real(f.get("liquid_metal_cooldown")))) {
      return;
    }
    // If another effect has already restored him, the cooldown is not spent, because the timestamp
    // is written after this test.
    if (real_gt(fighter_record_hp(f), 0)) return;
    f.set("liquid_metal_timestamp", now);
    scoreboard_save_increment_relic(kCyborg, kRLiquidMetal);
    // Damage over time still running on him is removed before he is put at 1 hit point, so it does
    // not go on eating at what is left.
    dude_remove_damage_over_time(f);
    f.knock_speed = 0;
    // Upward speed is cut but a fall goes on: 3 becomes 0, while -2 stays -2.
    f.z_speed = std::min(f.z_speed, 0.0);
    combatant_hp_set(f.combatant_struct, 1);
    f.set("liquid_metal", true);
    // The stun is meant to outlast the buff: 2 + 2 = 4 seconds against 2. He stays held until the
    // step hook notices that the buff is gone and clears the stun itself, so there is no gap in
    // which he could act as a puddle.
    stun_target(f.id.value(), 0, vars["duration"] + Value(2));
    buff_apply(f.combatant_id, vars["buff_struct"]);
    gameplay_frame_increment_counter(kRLiquidMetal);
    // Refreshed last, so that the values worked out from his buffs include the one just applied.
    entity_refresh_buff_values(f.combatant_id);
  });
  return undefined;
}

Value liquid_metal_step(const Value& self, Args args) {
  const Value vars = self["variables"];
  with<o_combatant>(arg0(args), [&](o_combatant& f) {
    if (!static_cast<bool>(f.get("liquid_metal"))) return;
    // Repeated in each step while he is a puddle, so that knocks and throws arriving in the
    // meantime cannot move him off the ground.
    f.knock_speed = 0;
    f.z = 0;
    f.z_speed = 0;
    if (entity_has_buff(f.combatant_id, kRLiquidMetal)) return;
    // Cleared before the heal and the stacks, so the recovery runs once per puddle.
    f.set("liquid_metal", false);
    f.stun_timer = 0;
    f.knock_speed = 0;
    f.z_speed = -1;
    heal_percent(f.id.value(), f.id.value(), 1, kRLiquidMetal);
    // A fractional stack count is rounded down: 5.0 and 5.9 both give five stacks, and anything
    // below 1 gives none.
    const double stacks = std::floor(real(vars["stacks"]));
    // Stacks are added one by one, with the fighter as self, because the Retractable Shield tests
    // the total after each: going from 98 to 103 in a single jump would miss 100.
    for (double i = 0; i < stacks; ++i) cyborg_add_extermination_stack();
  });
  return undefined;
}

// Builds a stat-refresh hook from pairs of stat name and variable name; {"speed", "run_speed"}
// changes `speed` by the relic's `run_speed`.
Value stat_change_hook(std::initializer_list<std::pair<const char*, const char*>> changes) {
  // The pairs are copied into owned strings because the hook outlives this call, while the array
  // behind an initializer list does not. Amounts are not captured: they are read from the relic
  // when the hook runs.
  std::vector<std::pair<std::string, std::string>> list;
  for (const auto& [stat, variable] : changes) list.emplace_back(stat, variable);
  return function_value([list](const Value& self, Args args) {
    const Value tmpl = arg0(args);
    for (const auto& [stat, variable] : list) {
      stat_template_stat_change(tmpl, Value(stat), self["variables"][variable]);
    }
    return Value();
  });
}

}  // namespace

// The ability's variables are read back by cyborg_setup under the same names, and the description
// refers to them as well, so a renamed key has to change in all three places.
void init_cyborg_dude() {
  const std::string description = engine::string(
      "When a {0} deals {1} to his {2}, he has a {variables|extermination_chance|percent} chance "
      "to grant a stacking {variables|damage_boost|percent} {3} to all {4} for the rest of the "
      "battle.",
      keyword_variable("Cyborg Dude"), keyword("Direct Damage"), keyword("Primary Target"),
      keyword_stat("damage"), keyword_variable("Cyborg Zarav"));
  const Value synergy = struct_create(
      {{"name", "Extermination"},
       {"glossary",
        array_of({Value("gt_direct_damage"), Value("gt_primary_target"), Value("damage")})},
       {"variables", struct_create({{"damage_boost", 0.01}, {"extermination_chance", 0.25}})},
       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("cyborg"))},
       {"icon", asset_get_index(assets_dude_icon_name("cyborg"))},
       {"color", 0x1111FF},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_cyborg_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_cyborg_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 3},
       {"hpmax", 1.3},
       {"attack_speed", 0.7},
       {"dps", 1.2},
       {"speed", 1.8},
       {"crit_chance", 0.05},
       {"deflection", 0.2},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(cyborg_setup)},
       {"on_deal_damage", function_value(cyborg_deal_damage)}});
  // From here on lookups by "cyborg" find the type; setup depends on that for the ability's
  // variables, icon and name.
  struct_new<DudeType>(kCyborg, Value("Cyborg Dude"), literal);
}

// Must run with a cyborg as self, after his setup, since that is where `damage_boost_buff` is
// stored. Callers are his own damage hook, the Targeting Computer and the end of Liquid Metal.
void cyborg_add_extermination_stack() {
  o_combatant* self = self_fighter("cyborg_add_extermination_stack");
  if (!self) return;
  dynamic_icon_increment("cyborg_extermination", dude_type_get_icon(kCyborg), 1);
  global_buff_apply(self->get("damage_boost_buff"));
  if (!relic_owned(kRRetractableShield)) return;
  const Value vars = relic_get_variables(kRRetractableShield);
  // Counted after the new stack was applied, so the total already includes it.
  const double total = global_buff_get_stacks(kCyborg, kExterminate);
  const double every = real(vars["num_stacks"]);
  // Fires on multiples of `num_stacks`: with 100, a total of 199 leaves 99 and does nothing, while
  // 200 leaves 0 and triggers. The total is rounded first because it is a floating-point number,
  // and the test for `every > 0` keeps fmod from dividing by zero.
  if (every > 0 && real_eq(std::fmod(std::round(total), every), 0)) {
    gameplay_frame_flash(kRRetractableShield, vars["duration"]);
    global_buff_apply(vars["buff_struct"]);
  }
}

// Keyword strings are made once and shared by the descriptions. Hooks whose key ends in `_cyborg`
// belong to this class.
void init_cyborg_relics() {
  const std::string cyborg = keyword_dude(kCyborg);
  const std::string cyborgs = keyword_dude(kCyborg, true);
  const std::string extermination = keyword_ability(kCyborg);
  const Value requirement = class_relic_requirements("cyborg");
  class_relic_define(
      "r_pneumatic_fist", "Pneumatic Fist",
      engine::string("When a {0} deals {1} to his {2}, he has a {variables|chance|percent} chance "
                     "to deal another {variables|damage|percent} of his {3} as {4}. {5}.",
                     cyborg, keyword("Direct Damage"), keyword("Primary Target"),
                     keyword_stat("damage"), keyword("Direct Damage"), keyword("Chained Effect")),
      "sp_relic_pneumatic_fist", {"gt_direct_damage", "gt_primary_target", "gt_chained", "damage"},
      requirement, struct_create({{"chance", 0.25}, {"damage", 1.0}}),
      {{"on_deal_damage_cyborg", function_value(pneumatic_fist_deal_damage)}});
  // Nothing is hooked up here; cyborg_setup looks up this id and its `chance` directly, so both
  // names are part of that contract.
  class_relic_define(
      "r_wifi_adapter", "Wi-Fi Adapter",
      engine::string("The {0} gains a {variables|chance|percent} increased chance to generate an "
                     "{1} stack when dealing {2} to his {3}.",
                     cyborg, extermination, keyword("Direct Damage"), keyword("Primary Target")),
      "sp_relic_wifi_adapter", {"cyborg", "gt_direct_damage", "gt_primary_target"}, requirement,
      struct_create({{"chance", 0.2}}));
  {
    // Defined here rather than through class_relic_define: it alone has a frame callback.
    const Value effects = struct_create(
        {{"variables", struct_create({{"chance", 0.2}, {"crit_chance", 0.01}, {"crit_max", 0.1}})},
         {"on_stat_push", function_value(targeting_computer_stat_push)},
         {"on_deal_damage_cyborg", function_value(targeting_computer_deal_damage)}});
    // The counter is recomputed on `dude_roster_change`, since the number it shows depends on how
    // many cyborgs are in the roster.
    const Value options = struct_create(
        {{"icon", relic_set_icon("r_targeting_computer", "sp_relic_targeting_computer")},
         {"glossary", array_of({Value("cyborg"), Value("gt_roster"), Value("gt_critical_hit"),
                                Value("crit_chance")})},
         {"requirements", requirement},
         {"effects", effects},
         {"frame_callbacks",
          struct_create({{"events", "dude_roster_change"},
                         {"refresh", true},
                         {"callback", function_value(targeting_computer_counter)}})}});
    struct_new<RelicInfo>(
        kRTargetingComputer, Value("Targeting Computer"),
        Value(engine::string(
            "All Zarav gain {variables|crit_chance|percent} {0} for every {1} on your {2}, "
            "stacking up to {variables|crit_max|percent}. Additionally, the {3} now has a "
            "{variables|chance|percent} chance to generate an {4} stack when he lands a {5} on "
            "any target.",
            keyword_stat("crit_chance"), cyborg, keyword("Roster"), cyborg, extermination,
            keyword("Critical Hit"))),
        options);
  }
  class_relic_define("r_overclocked_servos", "Overclocked Servos",
                     engine::string("The {0} gains {variables|run_speed|percent} {1} and "
                                    "{variables|damage|percent} {2}.",
                                    cyborg, keyword_stat("speed"), keyword_stat("damage")),
                     "sp_relic_overclocked_servos", {"speed", "damage"}, requirement,
                     struct_create({{"run_speed", 2.0}, {"damage", 0.3}}),
                     {{"on_stat_refresh_cyborg",
                       stat_change_hook({{"speed", "run_speed"}, {"damage", "damage"}})}});
  // Besides the two stat gains, the hook at the end of a throw clears the stun and turns him
  // upright by setting his rotation to 0, for whichever cyborg the event hands over.
  class_relic_define(
      "r_mag_boots", "Mag Boots",
      engine::string("The {0} gains {variables|deflection|percent} {1} and "
                     "{variables|hpmax|percent} {2}, and he is no longer {3} after being {4}.",
                     cyborg, keyword_stat("deflection"), keyword_stat("hpmax"), keyword("Stunned"),
                     keyword("Thrown")),
      "sp_relic_mag_boots", {"gt_stun", "gt_thrown", "deflection", "hpmax"}, requirement,
      struct_create({{"deflection", 0.2}, {"hpmax", 0.3}}),
      {{"on_stat_refresh_cyborg",
        stat_change_hook({{"hpmax", "hpmax"}, {"deflection", "deflection"}})},
       {"on_thrown_end_cyborg", function_value([](const Value&, Args args) {
          with<o_combatant>(arg0(args), [](o_combatant& f) {
            f.stun_timer = 0;
            f.rotation = 0;
          });
          return Value();
        })}});
  // Toughness is a steady gain through the stat template; the deflection is a timed buff that
  // cyborg_add_extermination_stack applies when the stack total reaches a multiple of 100.
  class_relic_define(
      "r_retractable_shield", "Retractable Shield",
      engine::string("The {0} gains {variables|toughness|percent} {1}. Every time your {2} "
                     "generate {variables|num_stacks} stacks of {3}, all Zarav gain "
                     "{variables|deflection|percent} {4} for {variables|duration} second.",
                     cyborg, keyword_stat("toughness"), cyborgs, extermination,
                     keyword_stat("deflection")),
      "sp_relic_retractable_shield", {"cyborg", "toughness", "deflection"}, requirement,
      struct_create({{"toughness", 0.1},
                     {"deflection", 0.3},
                     {"duration", 1.0},
                     {"num_stacks", 100},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_cyborg", stat_change_hook({{"toughness", "toughness"}})},
       {"on_round_start", function_value([](const Value& self, Args) {
          // The finished buff is written into the relic's own variables, where the stack code
          // reads it. It takes its duration and deflection from there, so a changed variable shows
          // up in the next round's buff.
          const Value vars = self["variables"];
          vars.set("buff_struct",
                   struct_create({{"id", "r_retractable_shield"},
                                  {"stack_max", 1},
                                  {"global_type", "dude"},
                                  {"duration", vars["duration"]},
                                  {"stats", struct_create({{"deflection", vars["deflection"]}})}}));
          return Value();
        })}});
  // This buff is built right here and not at round start, so its duration is a second number
  // beside the `duration` variable. The variable drives the text and the stun, the buff's own
  // value drives the length of the puddle; keep them equal when changing either.
  class_relic_define(
      "r_liquid_metal", "Liquid Metal",
      engine::string("When the {0} takes {1}, he turns into an {2} puddle for "
                     "{variables|duration} seconds, then generates {variables|stacks} stacks of "
                     "{3}, fully {4}, and continues fighting. {variables|cooldown} second {5}.",
                     cyborg, keyword("Fatal Damage"), keyword("Invulnerable"), extermination,
                     keyword("Heals"), keyword("Cooldown")),
      "sp_relic_liquid_metal",
      {"cyborg", "gt_fatal_damage", "gt_invulnerable", "gt_heal", "gt_cooldown"}, requirement,
      struct_create(
          {{"duration", 2.0},
           {"stacks", 5},
           {"cooldown", 10.0},
           {"buff_struct",
            struct_create({{"id", "r_liquid_metal"},
                           {"duration", 2.0},
                           {"sprite", sprite_fallback("sp_liquid_metal_puddle",
                                                      assets_sprite_find("sp_floofball"))},
                           {"invulnerable", true},
                           {"incapacitated", true},
                           {"underfoot", true},
                           {"stats", struct_create({{"throw_resistance", 1.0}})}})}}),
      {{"on_setup_cyborg", function_value(liquid_metal_setup)},
       {"on_killed_cyborg", function_value(liquid_metal_killed)},
       {"on_step_cyborg", function_value(liquid_metal_step)}});
}

}  // namespace skirmada
