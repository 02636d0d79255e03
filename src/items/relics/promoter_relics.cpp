// The promoter's prizes: eight relics won only in the underground match, tied to no family.
// Five raise one stat of every dude type, and each acts on its own battle event.

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/text/glossary.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// The buff definition of a round start: {id, stack_max, duration, stats {stat: its variable}},
// the duration read from the variable of that name when `duration` is negative.
Value buff_definition(const Value& vars, const char* id, double stack_max, double duration,
                      const char* stat) {
  // The stat name doubles as the variable name, so a relic using this must keep its amount under
  // the very name of the stat it raises. Heating Pad passes stack_max 1, duration -1 and "cleave",
  // which gives {id r_heating_pad, stack_max 1, duration 2, stats {cleave: 0.4}}. A duration of 0
  // is not negative, so it goes in as 0 and no "duration" variable is read.
  return struct_create({{"id", id},
                        {"stack_max", stack_max},
                        {"duration", duration < 0 ? vars["duration"] : Value(duration)},
                        {"stats", struct_create({{stat, vars[stat]}})}});
}

// An on_round_start hook storing the relic's buff definition in buff_struct.
Value buff_rebuild(const char* id, double stack_max, double duration, const char* stat) {
  // The hook runs long after this call has returned, so it captures its own string copies of the
  // id and stat. It reads the variables when it fires, not when the relic is defined, so each
  // round's buff carries the values of that moment.
  const std::string buff_id = id, stat_id = stat;
  return function_value([=](const Value& self, Args) {
    const Value vars = self["variables"];
    vars.set("buff_struct",
             buff_definition(vars, buff_id.c_str(), stack_max, duration, stat_id.c_str()));
    return Value();
  });
}

// The event's "source" is the attacker who was evaded and "target" the dude who evaded.
// deal_damage takes the one to be hit first and the one who deals the blow second, so the attacker
// comes first here. With damage at 1.0, a dude whose dps_realtime is 40 strikes back for 40.
Value golden_glove_evade(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  const Value info = args[0];
  const Value attacker = info["source"];
  // The attacker may be gone by the time the event arrives, so the instance is checked before its
  // team is read through the pointer.
  const o_combatant* a = instance_exists(attacker) ? combatant_instance(attacker) : nullptr;
  if (!a) return undefined;
  with<o_combatant>(info["target"], [&](o_combatant& dude) {
    // An attacker on team 0 is never struck back.
    if (a->team == 0) return;
    deal_damage(attacker, dude.id.value(), dude.dps_realtime * vars["damage"], -1, "",
                "r_golden_glove", true, undefined, undefined, undefined, true);
  });
  return undefined;
}

// Adds a second heal on top of the regeneration that raised the event. With healing at 0.2, a dude
// whose hpmax is 200 gets 40 more. The chance is rolled for every heal received, before its source
// is looked at, so moving the source test up would change how many rolls are made.
Value ice_bath_heal(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  const Value info = args[0];
  const Value source = info["scoreboard_source_info"];
  // Both sides must be structs before their ids are compared, so a heal that carries no scoreboard
  // source ends here. Only a heal whose source id is that of regeneration goes on, which keeps
  // other heals from setting this off.
  if (!source.is_struct_value() || !REGENERATION_SCOREBOARD_SOURCE.is_struct_value() ||
      source["id"] != REGENERATION_SCOREBOARD_SOURCE["id"]) {
    return undefined;
  }
  with<o_combatant>(info["target"], [&](o_combatant& dude) {
    // A dude already at 0 hp or below is not healed, so the extra heal cannot bring him back up.
    if (dude.record_hp() > 0) {
      heal_percent(dude.id.value(), dude.id.value(), vars["healing"], "r_ice_bath");
    }
  });
  return undefined;
}

// A cleaved dude lands the attacker's radius beyond the attacker, away from its current target.
Value butterfly_stinger_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // Damage other than cleave leaves the dude where he stands and gives no buff.
  if (!damage_is_from_cleave(info)) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(info["target"], [&](o_combatant& dude) {
    if (real_le(dude.record_hp(), 0)) return;
    const Value attacker_id = info["source"];
    const o_combatant* attacker =
        instance_exists(attacker_id) ? combatant_instance(attacker_id) : nullptr;
    // Both the attacker and its current target are needed to work out the landing spot. If either
    // is gone the dude neither moves nor gains the buff, since every check comes before the first
    // visible effect.
    if (!attacker) return;
    const Value primary_id = attacker->current_target;
    const Instance* primary = instance_exists(primary_id) ? instance_get(primary_id) : nullptr;
    if (!primary) return;
    gameplay_frame_flash("r_butterfly_stinger");
    // The ghost is spawned before x and y change, while the dude still stands at the spot he is
    // leaving.
    eff_spawn_teleport_ghost(dude.id.value());
    // The direction runs from the attacker's target to the attacker, and the dude is put one
    // radius further along that line. With the target at (100, 100) and an attacker of radius 16
    // at (140, 100), the direction is 0 and the dude lands at (156, 100).
    const double direction = point_direction(primary->x, primary->y, attacker->x, attacker->y);
    dude.x = attacker->x + lengthdir_x(attacker->radius, direction);
    dude.y = attacker->y + lengthdir_y(attacker->radius, direction);
    buff_apply(dude.combatant_id, buff);
  });
  return undefined;
}

// Here "target" is the dude who deflected. The buff he gets is the one stored at round start, so
// the on_round_start hook has to run before the first deflection of a round.
Value mouthguard_deflect(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  with<o_combatant>(args[0]["target"],
                    [&](o_combatant& dude) { buff_apply(dude.combatant_id, vars["buff_struct"]); });
  return undefined;
}

// This event is raised for the one who deals the damage, so the buff goes to "source", not to
// "target" as in the hooks for blows received.
Value focus_mitts_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(info["source"], [&](o_combatant& dude) {
    // Each hit that is not a crit applies the buff once more, and a crit removes every stack at
    // once. Two plain hits followed by a crit apply 0.1 crit_damage twice and then clear both. The
    // id removed must equal the one given to buff_rebuild, or the stacks would outlive the crit.
    if (static_cast<bool>(info["crit"])) {
      buff_remove_all_with_id(dude.combatant_id, "r_focus_mitts");
    } else {
      buff_apply(dude.combatant_id, buff);
    }
  });
  return undefined;
}

// The roster's most numerous type (the first in roster order among equals) gains the damage.
Value championship_belt_push(const Value& self, Args) {
  // Starting from 0 with a strict comparison means a type with no dudes can never win, and a later
  // type with an equal count does not replace an earlier one. Counts of 2, 3 and 3 in roster order
  // pick the second type.
  double best_count = 0;
  Value best;
  for (const Value& type : std::vector<Value>(array_items(ROSTER_ORDER))) {
    const double n = roster_get_num_zuvov_of_type(type);
    if (n > best_count) {
      best_count = n;
      best = type;
    }
  }
  // An empty roster leaves no winner, so neither a stat nor a bonus entry is written.
  if (best.is_undefined()) return undefined;
  const Value damage = self["variables"]["damage"];
  // The stat change and the bonus entry that describes it are made from the same type and amount,
  // so the two must be kept in step.
  dude_type_stat_change(best, "damage", damage);
  dude_bonus_add_relic(best, "r_championship_belt",
                       Value(skd_loctext_single_stat_boost("damage", damage)));
  return undefined;
}

// The lifesteal event names its dude "attacker", unlike the "source" and "target" of the other
// events, and he is the one who gains the buff.
Value heating_pad_lifesteal(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(args[0]["attacker"],
                    [&](o_combatant& dude) { buff_apply(dude.combatant_id, buff); });
  return undefined;
}

// This relic does not use buff_rebuild because its buff belongs to the enemy side and has to be
// applied as soon as it is built. The duration is passed as 0, so none is looked up among the
// variables, which hold none.
Value grappling_dummy_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  const Value def = buff_definition(vars, "r_grappling_dummy", 1, 0, "miss_chance");
  // The side must be set before global_buff_apply gets the definition, since the struct from
  // buff_definition does not name one.
  def.set("global_type", "enemy");
  vars.set("buff_struct", def);
  global_buff_apply(def);
  return undefined;
}

// The roles are those of the missed blow: "source" is the enemy who missed and "target" the dude
// who hits back. The amount comes from the blow's own damage, so a missed blow of 30 with damage
// at 1.0 returns 30.
Value grappling_dummy_miss(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  const Value info = args[0];
  with<o_combatant>(info["target"], [&](o_combatant& dude) {
    deal_damage(info["source"], dude.id.value(), info["damage"] * vars["damage"], -1, "",
                "r_grappling_dummy", true, undefined, true);
  });
  return undefined;
}

}  // namespace

// In each description the {variables|...} markers name keys of that relic's variables struct,
// while the numbered ones take the keywords listed after the text. Renaming a variable therefore
// means changing the struct, the text and the hooks that read it together.
void init_promoter_relics() {
  // relic_groups_init reads this flag to file a relic without dude type or family requirements
  // under "promoter" instead of "universal".
  const RelicFields promoter = {{"promoter", true}};
  relic_set_define(
      "r_golden_glove", "Golden Glove",
      engine::string("All Zarav gain {variables|evasion|percent} {0}. When a Dude {1}, he has a "
                     "{variables|chance|percent} chance to deal {2} to his attacker for "
                     "{variables|damage|percent} of his {3}. This damage always {4}.",
                     keyword_stat("evasion"), keyword("Evades"), keyword("Direct Damage"),
                     keyword_stat("dps"), keyword("Crits")),
      asset_get_index(assets_relic_icon_name("r_golden_glove")),
      {"gt_critical_hit", "gt_direct_damage", "dps", "evasion"}, promoter,
      struct_create({{"evasion", 0.05}, {"chance", 0.1}, {"damage", 1.0}}),
      {{"on_stat_refresh", class_relic_stat_bonus("evasion", "evasion")},
       {"on_evade_dude", function_value(golden_glove_evade)}});
  relic_set_define(
      "r_ice_bath", "Ice Bath",
      engine::string("All Zarav gain {variables|regeneration|percent} {0}. When a Dude {1} "
                     "through {2}, he has a {variables|chance|percent} chance to {3} for an "
                     "additional {variables|healing|percent} of his {4}.",
                     keyword_stat("regeneration"), keyword("Heals"), keyword_stat("regeneration"),
                     keyword("Heal"), keyword_stat("hpmax")),
      relic_set_icon("r_ice_bath", "sp_relic_ice_bath"), {"gt_heal", "regeneration", "hpmax"},
      promoter, struct_create({{"regeneration", 0.02}, {"chance", 0.1}, {"healing", 0.2}}),
      {{"on_stat_refresh", class_relic_stat_bonus("regeneration", "regeneration")},
       {"on_heal_received_dude", function_value(ice_bath_heal)}});
  // The buff_struct variable starts as an empty struct and is filled by the on_round_start hook;
  // the damage hook only reads it.
  relic_set_define(
      "r_butterfly_stinger", "Butterfly Stinger",
      engine::string("When a Dude gets {0}, he teleports to the other side of the enemy who {1} "
                     "him and gains {variables|damage|percent} {2} for {variables|duration} "
                     "seconds.",
                     keyword("Cleaved"), keyword("Cleaved"), keyword_stat("damage")),
      relic_set_icon("r_butterfly_stinger", "sp_relic_butterfly_stinger"), {"cleave", "damage"},
      promoter, struct_create({{"damage", 0.2}, {"duration", 2}, {"buff_struct", struct_create()}}),
      {{"on_round_start", buff_rebuild("r_butterfly_stinger", 1, -1, "damage")},
       {"on_dude_take_damage", function_value(butterfly_stinger_take_damage)}});
  relic_set_define(
      "r_mouthguard", "Mouthguard",
      engine::string("All Zarav gain {variables|deflection|percent} {0}. When a Dude {1}, he has a "
                     "{variables|chance|percent} chance to gain {variables|block_chance|percent} "
                     "{2} for {variables|duration} seconds.",
                     keyword_stat("deflection"), keyword("Deflects"), keyword_stat("block_chance")),
      relic_set_icon("r_mouthguard", "sp_relic_mouthguard"), {"deflection", "block_chance"},
      promoter,
      struct_create({{"deflection", 0.05},
                     {"chance", 0.1},
                     {"block_chance", 0.1},
                     {"duration", 2},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", buff_rebuild("r_mouthguard", 1, -1, "block_chance")},
       {"on_stat_refresh", class_relic_stat_bonus("deflection", "deflection")},
       {"on_deflect_dude", function_value(mouthguard_deflect)}});
  // The evenly applied bonus is kept under "crit" but raises the stat crit_chance, so
  // class_relic_stat_bonus gets two different names here. The buff's stack_max and duration are
  // both 0 because the stacks end with a crit, not after a set time.
  relic_set_define(
      "r_focus_mitts", "Focus Mitts",
      engine::string("All Zarav gain {variables|crit|percent} {0}. When a Dude deals damage that "
                     "fails to {1}, he gains a stacking {variables|crit_damage|percent} {2} that "
                     "expires once he successfully {3}.",
                     keyword_stat("crit_chance"), keyword("Crit"), keyword_stat("crit_damage"),
                     keyword("Crits")),
      relic_set_icon("r_focus_mitts", "sp_relic_focus_mitts"),
      {"gt_critical_hit", "crit_chance", "crit_damage"}, promoter,
      struct_create({{"crit", 0.05}, {"crit_damage", 0.1}, {"buff_struct", struct_create()}}),
      {{"on_round_start", buff_rebuild("r_focus_mitts", 0, 0, "crit_damage")},
       {"on_stat_refresh", class_relic_stat_bonus("crit_chance", "crit")},
       {"on_dude_deal_damage", function_value(focus_mitts_deal_damage)}});
  // The only one of the eight that hooks on_stat_push, as its bonus goes to a single dude type
  // picked from the roster's counts.
  relic_set_define(
      "r_championship_belt", "Championship Belt",
      engine::string("The most prevalent {0} on your {1} gains {variables|damage|percent} {2}.",
                     keyword_variable("Dude Type"), keyword("Roster"), keyword_stat("damage")),
      relic_set_icon("r_championship_belt", "sp_relic_championship_belt"), {"gt_roster", "damage"},
      promoter, struct_create({{"damage", 0.3}}),
      {{"on_stat_push", function_value(championship_belt_push)}});
  relic_set_define(
      "r_heating_pad", "Heating Pad",
      engine::string("All Zarav gain {variables|lifesteal|percent} {0}. When a Dude {1}, he gains "
                     "{variables|cleave|percent} {2} for {variables|duration} seconds.",
                     keyword_stat("lifesteal"), keyword("Lifesteals"), keyword_stat("cleave")),
      relic_set_icon("r_heating_pad", "sp_relic_heating_pad"), {"lifesteal", "cleave"}, promoter,
      struct_create({{"lifesteal", 0.05},
                     {"cleave", 0.4},
                     {"duration", 2},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", buff_rebuild("r_heating_pad", 1, -1, "cleave")},
       {"on_stat_refresh", class_relic_stat_bonus("lifesteal", "lifesteal")},
       {"on_lifesteal_dude", function_value(heating_pad_lifesteal)}});
  // The miss_chance variable feeds the enemies' buff, while chance and damage belong to the dude's
  // reply. With chance at 0.3, about three misses in ten are answered.
  relic_set_define(
      "r_grappling_dummy", "Grappling Dummy",
      engine::string("All enemies gain {variables|miss_chance|percent} {0}. When an enemy {1}, the "
                     "target Dude has a {variables|chance|percent} chance to strike back with {2} "
                     "for {variables|damage|percent} of the enemy's intended damage.",
                     keyword_stat("miss_chance"), keyword("Misses"), keyword("Direct Damage")),
      relic_set_icon("r_grappling_dummy", "sp_relic_grappling_dummy"),
      {"gt_direct_damage", "miss_chance"}, promoter,
      struct_create({{"miss_chance", 0.05},
                     {"chance", 0.3},
                     {"damage", 1.0},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(grappling_dummy_round_start)},
       {"on_miss_enemy", function_value(grappling_dummy_miss)}});
}

}  // namespace skirmada
