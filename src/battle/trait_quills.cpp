/*
 * Three traits that react to attack hits: one strikes back at an attacker, the other two weaken
 * whoever the creature hits. The weakening pair shares its code, with a round-start hook that
 * builds the debuff from the trait's variables and a hit hook that applies it; they differ only in
 * the stat, its sign and the numbers. Each init function puts the variables and hooks into an
 * effects struct and registers it under the trait's id, which the hooks use again to look up
 * names, icons and the scoreboard source.
 */
#include "src/battle/trait_quills.h"

#include <string>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/trait_common.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

// Runs when the creature is the one being hit, so the info's target is the creature and its source
// is the attacker. The roll comes first and is therefore drawn for every damage taken, whatever
// its kind. A creature knocked out by the hit does not strike back.
Value quills_take_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  const Value v = self["variables"];
  if (!random_roll(v["chance"]) || static_cast<bool>(info["killing_blow"])) return Value();
  if (!damage_is_attack_damage(info)) return Value();
  const o_combatant* creature = combatant_instance(info["target"]);
  if (!creature) return Value();
  // The roles are swapped here: the attacker becomes the target. The amount depends on the
  // creature's own damage per second, not on the hit it took: 40 at a share of 0.3 gives 12.
  deal_damage(info["source"], creature->id.value(), creature->dps_realtime * real(v["dps"]),
              undefined, undefined, undefined, false,
              trait_get("trait_quills")["scoreboard_source"]);
  return Value();
}

// The battle's debuff of a hit-stacking trait: `stat` per stack (its sign given), no time limit.
void stacking_debuff_build(const Value& self, const char* trait_id, const char* stat,
                           double amount) {
  const Value v = self["variables"];
  // Replaces the definition at each round start, so changed variables take effect from the next
  // round. The caller passes the sign: with 0.01 in the variables, Snap hands in -0.01 to lower
  // damage and Venom 0.01 to raise vulnerability.
  struct_set(v, "buff_struct",
             struct_create({{"id", trait_id},
                            {"icon", trait_get_icon(trait_id)},
                            {"name", trait_get_name(trait_id)},
                            {"stack_max", v["stack_max"]},
                            {"duration", 0},
                            {"stats", struct_create({{stat, amount}})}}));
}

// A non-killing attack or cleave hit stacks the trait's debuff on the hit fighter.
Value stacking_debuff_hit(const Value& self, Args a) {
  const Value info = trait_arg(a);
  if (!damage_is_attack_damage(info) || static_cast<bool>(info["killing_blow"])) return Value();
  // Snap starts without this key and Venom with an empty struct, so the test below has to cover
  // both a missing value and one without an id.
  const Value buff = struct_get(self["variables"], "buff_struct");
  // Before the first round start that saw the trait there is no definition yet.
  if (!buff.is_struct_value() || !struct_exists(buff, "id")) return Value();
  // The buff goes to the target's combatant id, and a target that no longer resolves is skipped.
  if (const o_combatant* target = combatant_instance(info["target"])) {
    buff_apply(target->combatant_id, buff);
  }
  return Value();
}

}  // namespace

void trait_quills_init() {
  // One constant feeds both the variables, which the description quotes, and the stats given at
  // the end of the definition, so the text and the real bonus cannot drift apart. The piercing
  // needs no hook; only the retaliation does.
  const double piercing = 0.1;
  const Value effects = struct_create(
      {{"variables", struct_create({{"chance", 0.15}, {"dps", 0.3}, {"piercing", piercing}})}});
  struct_set(effects, "on_take_damage_owner",
             method(undefined, NativeFunction(quills_take_damage)));
  trait_define(
      "trait_quills", "sp_trait_quills", "Quills",
      trait_description("The creature gains {variables|piercing|percent} {0}, and it has "
                        "a {variables|chance|percent} chance when receiving {1} to deal "
                        "damage to the attacker for {variables|dps|percent} of its {2}.",
                        {keyword_stat("piercing"), keyword("Attack Damage"), keyword_stat("dps")}),
      {"gt_attack_damage", "piercing", "dps"}, effects, struct_create({{"piercing", piercing}}));
}

// The variable holds a positive 0.01 so that the description can show it as a plain percentage;
// the minus sign is added only when the debuff is built. A target at the cap of 10 carries ten
// stacks of -0.01.
void trait_snap_init() {
  const Value effects =
      struct_create({{"variables", struct_create({{"damage", 0.01}, {"stack_max", 10}})}});
  struct_set(effects, "on_round_start", method(undefined, [](const Value& self, Args) {
               stacking_debuff_build(self, "trait_snap", "damage",
                                     -real(self["variables"]["damage"]));
               return Value();
             }));
  // The same hit function serves Snap and Venom. It finds the right debuff through self, so it
  // must be called with the effects struct of the trait concerned.
  struct_set(effects, "on_deal_damage_owner",
             method(undefined, NativeFunction(stacking_debuff_hit)));
  trait_define("trait_snap", "sp_trait_snap", "Snap",
               trait_description("The creature's {0} removes fingers, reducing its target's {1} "
                                 "by {variables|damage|percent} for the rest of the battle, "
                                 "stacking up to {variables|stack_max} times.",
                                 {keyword("Attack Damage"), keyword_stat("damage")}),
               {"gt_attack_damage", "damage"}, effects);
}

// Works like Snap but raises a stat that hurts its bearer, so the amount keeps its positive sign.
void trait_venom_init() {
  const Value effects =
      struct_create({{"variables", struct_create({{"vulnerability", 0.01},
                                                  {"stack_max", 10},
                                                  {"buff_struct", struct_create()}})}});
  struct_set(effects, "on_round_start", method(undefined, [](const Value& self, Args) {
               stacking_debuff_build(self, "trait_venom", "vulnerability",
                                     real(self["variables"]["vulnerability"]));
               return Value();
             }));
  struct_set(effects, "on_deal_damage_owner",
             method(undefined, NativeFunction(stacking_debuff_hit)));
  trait_define("trait_venom", "sp_trait_toxic_secretion", "Venom",
               trait_description("The creature's {0} applies {variables|vulnerability|percent} "
                                 "{1} to its target for the rest of the battle, stacking up to "
                                 "{variables|stack_max} times.",
                                 {keyword("Attack Damage"), keyword_stat("vulnerability")}),
               {"gt_attack_damage", "vulnerability"}, effects);
}

}  // namespace skirmada
