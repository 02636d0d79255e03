/*
 * Gives the pirate his taunt and his Rum drinking, and hooks his relics into evades, crits, damage
 * taken and death. Set-up builds the shared Rum buff and starts the pirate's timer; the step runs
 * the timer down and calls drink_rum, which Pocket Flask calls as well. The relic hooks find the
 * pirate in the event they are handed and enter his scope where a helper acts for the instance in
 * scope. Relic buffs are rebuilt at round start from the relic's own variables, so the hooks that
 * apply them rely on that having happened.
 */
#include "src/zuvov/pirate.h"

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/conscious_dudes.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/bottle.h"
#include "src/combat/taunting.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPirate("pirate");
const Value kCutlass("r_cutlass");
const Value kHairOfTheDog("r_hair_of_the_dog");

// The battle-start taunt's reach: enemies whose body lies within it of the pirate's.
constexpr double kTauntRange = 800;

Value pirate_variable(const char* name) { return dude_synergy_get_variable_value(kPirate, name); }

// Set-up: the shared Rum buff built anew, and the pirate's drink count and timer.
Value pirate_setup(const Value& self, Args) {
  // Reads the first entry of the type's synergies, so rum_ability has to stay first in the list
  // that init_pirate_dude builds.
  const Value variables = dude_type_get(kPirate)["synergies"].at(0)["variables"];
  // The Cutlass is looked up only here. Gaining it after set-up leaves Rum's crit chance at 0
  // until a pirate is set up again.
  const Value crit_chance =
      relic_owned(kCutlass) ? relic_get_variables(kCutlass)["crit_chance"] : Value(0);
  // Replaces the struct for everybody, not just for this pirate. With several pirates the last
  // set-up wins, but they all build it from the same variables and relic.
  RUM_BUFF_STRUCT = struct_create({{"id", "b_rum"},
                                   {"icon", dude_type_get_icon(kPirate)},
                                   {"name", dude_synergy_get_name(kPirate)},
                                   {"dude_synergy", kPirate},
                                   {"duration", variables["duration"]},
                                   {"stack_max", 1},
                                   {"stats", struct_create({{"evasion", variables["evasion"]},
                                                            {"crit_chance", crit_chance}})}});
  variable_instance_set(self, "num_rum_drinks", 0);
  variable_instance_set(self, "rum_cooldown_maxtime", pirate_variable("interval"));
  // Starting at zero makes the first step drink at once: the timer is then at or below zero, and
  // only after that does the full interval of 5 seconds apply.
  variable_instance_set(self, "rum_cooldown", 0);
  return Value();
}

Value pirate_combat_start(const Value&, Args) {
  // The taunter is not an argument, so the call relies on the pirate being the instance in scope.
  // The fourth argument is false here and true for the relic taunts, which go for the farthest
  // enemies instead of the nearest.
  taunt_enemies_in_range(kTauntRange, pirate_variable("num_enemies"),
                         pirate_variable("taunt_duration"), false, true);
  return Value();
}

// The Rum timer: a drink whenever it runs out, the overshoot kept, so drinks keep their rhythm.
Value pirate_step(const Value& self, Args) {
  Value cooldown = variable_instance_get(self, "rum_cooldown") - SLOMO_SECONDS;
  const bool drinks = real_le(cooldown.number(), 0);
  // With 0.01 left and a step of 0.03, the timer reaches -0.02 and restarts at 4.98. A single step
  // gives one drink at most.
  if (drinks) cooldown += variable_instance_get(self, "rum_cooldown_maxtime");
  variable_instance_set(self, "rum_cooldown", cooldown);
  // drink_rum takes no argument and serves whoever is in scope, here the pirate whose step this
  // is.
  if (drinks) drink_rum();
  return Value();
}

Value rum_ability() {
  // The keys under variables are read by name elsewhere: evasion and duration when the Rum buff is
  // built, interval for the timer, and num_enemies and taunt_duration for the opening taunt. The
  // description names them too, so text and effect share one set of numbers.
  return struct_create(
      {{"name", "Rum"},
       {"description",
        engine::string(
            Value("He {0} {variables|num_enemies} enemies for {variables|taunt_duration} "
                  "seconds when battle starts. Every {variables|interval} seconds, he takes a "
                  "drink of Rum to gain {variables|evasion|percent} {1} for "
                  "{variables|duration} seconds."),
            Value(keyword("Taunts")), keyword_stat("evasion"))},
       {"variables", struct_create({{"evasion", 0.2},
                                    {"interval", 5},
                                    {"duration", 3},
                                    {"num_enemies", 4},
                                    {"taunt_duration", 3}})},
       {"glossary", array_of({Value("gt_taunt"), Value("evasion")})}});
}

// The relics' hooks. Each runs bound to its relic's effects, so self["variables"] is the relic's.

Value variables_of(const Value& self) { return self["variables"]; }

// The taunt of the Cutlass and the Peg Leg, from the pirate: the farthest unlocked enemies first.
void pirate_relic_taunt(const Value& pirate, const Value& count, const Value& duration) {
  // A relic hook runs bound to the relic's effects, so the pirate has to be put in scope before
  // the taunt, or it would not come from him.
  with(pirate, [&] { taunt_enemies_in_range(kTauntRange, count, duration, true, true); });
}

// Rum Cask: on a lucky evade the pirate throws a cask of rum to a random conscious roster dude
// (himself, maybe), who drinks when it lands.
Value rum_cask_evade(const Value& self, Args args) {
  const Value record = arg(args, 0);
  // The roll comes first, so a failed one costs no target search and shows no relic flash.
  if (!random_roll(variables_of(self)["chance"])) return Value();
  const Value target = get_random_conscious_dude_instance(false);
  if (!instance_exists(target)) return Value();
  gameplay_frame_flash("r_rum_cask");
  // In an evade record the target is the one who was attacked, hence the pirate who evaded. He is
  // the thrower, while the local named target is the dude who receives the cask.
  const Value pirate = record["target"];
  if (!instance_exists(pirate)) return Value();
  with(pirate, [&] { bottle_throw(o_rum_cask_object(), pirate, target); });
  return Value();
}

// Barrel of Oranges: a stack of healing surge for the rest of the battle on each crit.
Value barrel_deal_damage(const Value& self, Args args) {
  const Value info = arg(args, 0);
  if (!static_cast<bool>(info["crit"])) return Value();
  // The source of the damage is the pirate who landed the crit. If his instance is gone, the stack
  // is simply not given.
  if (const o_combatant* p = combatant_instance(info["source"])) {
    buff_apply(p->combatant_id, variables_of(self)["buff_struct"]);
  }
  return Value();
}

// Cutlass: a Direct Damage crit taunts the farthest unlocked enemies and adds a crit damage
// stack for the rest of the battle.
Value cutlass_deal_damage(const Value& self, Args args) {
  const Value info = arg(args, 0);
  // Stricter than Barrel of Oranges, which accepts any crit: here the hit must also be a direct
  // attack.
  if (!static_cast<bool>(info["crit"]) || !static_cast<bool>(info["direct_attack"])) {
    return Value();
  }
  const o_combatant* p = combatant_instance(info["source"]);
  if (!p) return Value();
  const Value v = variables_of(self);
  pirate_relic_taunt(p->id.value(), v["num_enemies"], v["duration"]);
  buff_apply(p->combatant_id, v["buff_struct"]);
  return Value();
}

// Hardtack: a hit that takes the pirate down across the threshold, and that he survives, may
// heal him fully and give him its evasion.
Value hardtack_take_damage(const Value& self, Args args) {
  const Value info = arg(args, 0);
  const Value v = variables_of(self);
  // The threshold is tested before the roll, so only a hit that crosses it gets a chance. With
  // 0.3, a fall from 50% to 20% HP counts, while one from 25% to 10% does not, as he was already
  // below.
  if (!damage_info_passed_hp_threshold(info, v["threshold"])) return Value();
  if (!random_roll(v["chance"])) return Value();
  const Value target = info["target"];
  with(target, [&] {
    const o_combatant* p = combatant_instance(target);
    // A pirate at zero HP or less is left alone, which keeps this relic from undoing a fatal hit;
    // that is Pocket Flask's part.
    if (!p || !real_gt(p->record_hp(), 0)) return;
    gameplay_frame_flash("r_hardtack");
    buff_apply(p->combatant_id, v["buff_struct"]);
    // The 1 is a fraction and means the full heal the relic promises.
    heal_percent(target, target, 1, "r_hardtack");
  });
  return Value();
}

Value pocket_flask_setup(const Value&, Args args) {
  const Value pirate = arg(args, 0);
  // A stamp far in the past makes the flask ready from the start: at clock 0 the time since the
  // last use is 1000 seconds, well over the cooldown of 6.
  if (instance_exists(pirate)) variable_instance_set(pirate, "pocket_flask_timestamp", -1000);
  return Value();
}

// Pocket Flask: a fatal hit, with the flask off its cooldown and nobody having saved him yet,
// heals the pirate fully and makes him drink.
Value pocket_flask_killed(const Value& self, Args args) {
  const Value info = arg(args, 0);
  const Value target = info["target"];
  const Value cooldown = variables_of(self)["cooldown"];
  with(target, [&] {
    const o_combatant* p = combatant_instance(target);
    if (!p) return;
    const Value clock = MATCH_TIMER_SLOMO;
    const Value last = variable_instance_get(target, "pocket_flask_timestamp");
    // A pirate without a stamp, for whom the set-up hook never ran, is treated like one who has
    // not used the flask yet.
    const double since = real(clock) - (last.is_undefined() ? -1000.0 : real(last));
    // After a save at 10, a fatal hit at 14 finds 4 seconds elapsed and is not stopped, while one
    // at 16 finds exactly 6, which is enough.
    if (real_lt(since, real(cooldown)) || real_gt(p->record_hp(), 0)) return;
    variable_instance_set(target, "pocket_flask_timestamp", clock);
    scoreboard_save_increment_relic(kPirate, "r_pocket_flask");
    heal_percent(target, target, 1, "r_pocket_flask");
    // Runs inside the pirate's scope, so this drink also counts toward Hair of the Dog. It leaves
    // the Rum timer untouched, and the next regular drink comes when it was due.
    drink_rum();
    gameplay_frame_increment_counter("r_pocket_flask");
  });
  return Value();
}

// Peg Leg: a lucky evade taunts the farthest unlocked enemies.
Value peg_leg_evade(const Value& self, Args args) {
  const Value v = variables_of(self);
  if (!random_roll(v["chance"])) return Value();
  const Value pirate = arg(args, 0)["target"];
  // The count is stored as enemies_taunted here, where the Cutlass uses num_enemies, so the two
  // relics' hooks cannot swap keys.
  if (instance_exists(pirate)) pirate_relic_taunt(pirate, v["enemies_taunted"], v["duration"]);
  return Value();
}

}  // namespace

void init_pirate_dude() {
  // Empty again at every launch: the last battle's buff (its Cutlass crit chance) is not this
  // launch's.
  RUM_BUFF_STRUCT = struct_create();
  // Evasion and crit chance are the pirate's own base stats, apart from what Rum and the relics
  // grant through buffs. The three functions at the end tie the type to the set-up, the opening
  // taunt and the timer.
  const Value definition = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("pirate"))},
       {"icon", asset_get_index(assets_dude_icon_name("pirate"))},
       {"color", make_color_rgb(255, 17, 108)},
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_pirate_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_pirate_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("tank")})},
       {"size", 1},
       {"hpmax", 2},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"evasion", 0.1},
       {"crit_chance", 0.1},
       {"synergies", array_of({rum_ability()})},
       {"on_setup", function_value(pirate_setup)},
       {"on_combat_start", function_value(pirate_combat_start)},
       {"on_step", function_value(pirate_step)}});
  struct_new<DudeType>(kPirate, Value("Pirate Dude"), definition);
}

// Without a combatant in scope nothing happens. A drinker of another type gets the buff as the
// last pirate set-up left it, so a pirate has to be set up before anyone's drink has an effect.
void drink_rum() {
  const auto* drinker = self_instance_as<o_combatant>("drink_rum");
  if (!drinker) return;
  const Value rum = RUM_BUFF_STRUCT;
  const Value self = drinker->id.value();
  // The type is checked because only pirate_setup creates num_rum_drinks; another dude drinking
  // from a cask has no such counter.
  if (drinker->type == kPirate && relic_owned(kHairOfTheDog)) {
    const Value variables = relic_get_variables(kHairOfTheDog);
    Value drinks = variable_instance_get(self, "num_rum_drinks") + 1;
    const bool bonus = real_ge(drinks.number(), real(variables["interval"]));
    // With an interval of 2 the first drink leaves the count at 1, and the second reaches 2, earns
    // the bonus and brings it back to 0. Subtracting instead of clearing would keep any surplus.
    if (bonus) drinks -= variables["interval"];
    variable_instance_set(self, "num_rum_drinks", drinks);
    if (bonus) buff_apply(drinker->combatant_id, variables["buff_struct"]);
  }
  buff_apply(drinker->combatant_id, rum);
  eff_spawn_overhead_sprite(self, asset_get_index("sp_rum_overhead"), c_white, 0.4, 0.75);
}

// The names and the requirement are built once and shared by all the relics below. Each relic's
// variables feed both its description and its hooks, so changing a number there changes the text
// and the effect together.
void init_pirate_relics() {
  const std::string pirate = keyword_dude(kPirate);
  const std::string rum = keyword_ability(kPirate);
  const Value requirement = class_relic_requirements("pirate");
  class_relic_define(
      "r_rum_cask", "Rum Cask",
      engine::string("When the {0} {1}, he has a {variables|chance|percent} chance to throw a "
                     "cask to a random {2}, granting him the effects of {3}.",
                     pirate, keyword("Evades"), keyword("Roster Dude"), rum),
      "sp_relic_rum_cask", {"pirate", "gt_roster_dude", "evasion"}, requirement,
      struct_create({{"chance", 0.1}}), {{"on_evade_pirate", function_value(rum_cask_evade)}});
  // The max HP bonus and the healing stacks are separate effects: the first is applied when the
  // pirate's stats are refreshed, the second by barrel_deal_damage.
  class_relic_define(
      "r_barrel_of_oranges", "Barrel of Oranges",
      engine::string("The {0} gains {variables|hpmax|percent} {1}. When he lands a {2}, he gains "
                     "{variables|healing_received|percent} {3} for the rest of the battle, "
                     "stacking up to {variables|stack_max} times.",
                     pirate, keyword_stat("hpmax"), keyword("Critical Hit"),
                     keyword_stat("healing_surge")),
      "sp_relic_barrel_of_oranges", {"gt_critical_hit", "hpmax", "healing_surge"}, requirement,
      struct_create({{"healing_received", 0.05},
                     {"hpmax", 0.2},
                     {"duration", 0},
                     {"stack_max", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_pirate", class_relic_stat_bonus("hpmax")},
       {"on_round_start", class_relic_buff_rebuild_with([](const Value& v) {
          // buff_struct starts empty and is filled here at round start, before barrel_deal_damage
          // can hand it out. At five stacks of 0.05 the surge tops out at 0.25.
          return class_relic_buff("r_barrel_of_oranges", v["stack_max"], v["duration"],
                                  struct_create({{"healing_surge", v["healing_received"]}}));
        })},
       {"on_deal_damage_pirate", function_value(barrel_deal_damage)}});
  class_relic_define(
      "r_hair_of_the_dog", "Hair of the Dog",
      engine::string("Every {variables|interval} times the {0} drinks {1}, he gains "
                     "{variables|evasion|percent} {2} and {variables|crit_chance|percent} {3} "
                     "for {variables|duration} seconds.",
                     pirate, rum, keyword_stat("evasion"), keyword_stat("crit_chance")),
      "sp_relic_hair_of_the_dog", {"pirate", "evasion", "crit_chance"}, requirement,
      struct_create({{"interval", 2},
                     {"duration", 3},
                     {"evasion", 0.2},
                     {"crit_chance", 0.1},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild_with([](const Value& v) {
          // One stack and a 3 second duration, so this bonus runs beside the Rum buff as a buff of
          // its own.
          return class_relic_buff(
              "r_hair_of_the_dog", 1, v["duration"],
              struct_create({{"evasion", v["evasion"]}, {"crit_chance", v["crit_chance"]}}));
        })}});
  // Nothing in this relic's own hooks uses crit_chance: pirate_setup reads it when it builds the
  // Rum buff. crit_damage goes into the stacking buff below.
  class_relic_define(
      "r_cutlass", "Cutlass",
      engine::string("{0} now grants {variables|crit_chance|percent} {1}. When the {2} lands a "
                     "{3}, he {4} {variables|num_enemies} nearby enemies for "
                     "{variables|duration} seconds and gains a stacking "
                     "{variables|crit_damage|percent} {5} for the rest of the battle.",
                     rum, keyword_stat("crit_chance"), pirate, keyword("Direct Crit"),
                     keyword("Taunts"), keyword_stat("crit_damage")),
      "sp_relic_cutlass", {"pirate", "gt_direct_crit", "gt_taunt", "crit_chance", "crit_damage"},
      requirement,
      struct_create({{"crit_chance", 0.1},
                     {"num_enemies", 2},
                     {"duration", 3},
                     {"crit_damage", 0.05},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild_with([](const Value& v) {
          // Zero is passed for both the stack maximum and the duration, in line with a description
          // that names no limit and lasts for the rest of the battle.
          return class_relic_buff("r_cutlass", 0, 0,
                                  struct_create({{"crit_damage", v["crit_damage"]}}));
        })},
       {"on_deal_damage_pirate", function_value(cutlass_deal_damage)}});
  class_relic_define(
      "r_hardtack", "Hardtack",
      engine::string("When the {0} takes damage that drops him below "
                     "{variables|threshold|percent} {1} and survives, he has a "
                     "{variables|chance|percent} chance to fully {2} and gain "
                     "{variables|evasion|percent} {3} for {variables|duration} seconds.",
                     pirate, keyword("HP"), keyword("Heal"), keyword_stat("evasion")),
      "sp_relic_hardtack", {"gt_hp", "gt_heal", "evasion"}, requirement,
      struct_create({{"evasion", 0.2},
                     {"duration", 3},
                     {"threshold", 0.3},
                     {"chance", 0.3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild_with([](const Value& v) {
          // The evasion lasts 3 seconds and does not stack. The chance and the threshold stay in
          // the variables, where hardtack_take_damage reads them on each hit.
          return class_relic_buff("r_hardtack", 1, v["duration"],
                                  struct_create({{"evasion", v["evasion"]}}));
        })},
       {"on_take_damage_pirate", function_value(hardtack_take_damage)}});
  // There is no buff to rebuild here, since the flask heals and pours Rum directly. Its two hooks
  // belong together: one writes the first stamp, the other checks and renews it.
  class_relic_define(
      "r_pocket_flask", "Pocket Flask",
      engine::string("When the {0} takes {1}, he drinks {2} and fully {3}. {variables|cooldown} "
                     "second {4}.",
                     pirate, keyword("Fatal Damage"), rum, keyword("Heals"), keyword("Cooldown")),
      "sp_relic_pocket_flask", {"pirate", "gt_fatal_damage", "gt_heal", "gt_cooldown"}, requirement,
      struct_create({{"cooldown", 6}}),
      {{"on_setup_pirate", function_value(pocket_flask_setup)},
       {"on_killed_pirate", function_value(pocket_flask_killed)}});
  // The stat bonus finds its amount through the name hpmax, so that key must exist among the
  // variables. The taunt is instant and needs no buff_struct.
  class_relic_define(
      "r_peg_leg", "Peg Leg",
      engine::string("The {0} gains {variables|hpmax|percent} {1}. When he {2}, he has a "
                     "{variables|chance|percent} chance to {3} {variables|enemies_taunted} "
                     "nearby enemies for {variables|duration} seconds.",
                     pirate, keyword_stat("hpmax"), keyword("Evades"), keyword("Taunt")),
      "sp_relic_peg_leg", {"gt_taunt", "hpmax", "evasion"}, requirement,
      struct_create({{"hpmax", 0.2}, {"chance", 0.1}, {"duration", 3}, {"enemies_taunted", 2}}),
      {{"on_stat_refresh_pirate", class_relic_stat_bonus("hpmax")},
       {"on_evade_pirate", function_value(peg_leg_evade)}});
}

}  // namespace skirmada
