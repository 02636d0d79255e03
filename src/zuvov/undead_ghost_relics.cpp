// The ghost's seven class relics. Five act inside his Phase Shift (the cast reads their
// variables and the buff records their round-start hooks rebuild); the Possessed Urn also casts
// it on a timer, Fresh Sheets raises the dudes' health and his evasion and casts on an evaded
// direct hit, and the Lint Roller moves the excess of a heavy hit on him onto other roster dudes.

#include <algorithm>
#include <string>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/items/relics/relic_set_define.h"
#include "src/screens/glossary.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_fighter_hp.h"
#include "src/zuvov/undead_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

// A round-start hook that rebuilds the relic's buff record from its current variables.
template <Value (*Build)(const Value&)>
Value rebuild_buff(const Value& self, Args) {
  struct_set(self["variables"], "buff_struct", Build(self["variables"]));
  return undefined;
}

Value spooky_doll_buff(const Value& v) {
  return struct_create({{"id", "spooky_doll"},
                        {"duration", v["duration"]},
                        {"stack_max", 1},
                        {"stats", struct_create({{"vulnerability", v["vulnerability"]}})}});
}
Value haunted_mirror_buff(const Value& v) {
  return struct_create({{"id", "haunted_mirror"},
                        {"duration", v["duration"]},
                        {"stack_max", v["stack_max"]},
                        {"stats", struct_create({{"regeneration", v["regeneration"]}})}});
}
Value possessed_urn_buff(const Value& v) {
  return struct_create({{"id", "possessed_urn"},
                        {"independent", true},
                        {"merge_seconds", 0.5},
                        {"duration", v["duration"]},
                        {"stats", struct_create({{"damage", v["damage"]}})}});
}
Value phantasm_crystal_buff(const Value& v) {
  return struct_create(
      {{"id", "phantasm_crystal"},
       {"duration", v["duration"]},
       {"stack_max", 1},
       {"stats", struct_create({{"evasion", v["evasion"]}, {"lifesteal", v["lifesteal"]}})}});
}

Value urn_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value cooldown = self["variables"]["cooldown"];
  variable_instance_set(args[0], "possessed_urn_cooldown", cooldown);
  variable_instance_set(args[0], "possessed_urn_timestamp", -random(real(cooldown)));
  return undefined;
}

Value urn_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  const Value ghost = args[0];
  const o_combatant* g = combatant_instance(ghost);
  if (!g || !g->alive || !real_gt(fighter_hp(*g), 0)) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_ge(now - real(variable_instance_get(ghost, "possessed_urn_timestamp")),
              real(variable_instance_get(ghost, "possessed_urn_cooldown")))) {
    variable_instance_set(ghost, "possessed_urn_timestamp", now);
    ghost_phase_shift(ghost);
  }
  return undefined;
}

Value fresh_sheets_refresh(const Value& self, Args args) {
  if (!args.empty()) stat_template_stat_change(args[0], "hpmax", self["variables"]["hpmax"]);
  return undefined;
}
Value fresh_sheets_refresh_ghost(const Value& self, Args args) {
  if (!args.empty()) stat_template_stat_change(args[0], "evasion", self["variables"]["evasion"]);
  return undefined;
}
Value fresh_sheets_evade(const Value& self, Args args) {
  if (args.empty() || !(args[0]["direct_attack"] == Value(true))) return undefined;
  if (random_roll(self["variables"]["chance"])) ghost_phase_shift(args[0]["target"]);
  return undefined;
}

Value lint_roller_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  const Value me = info["target"];
  o_combatant* ghost = combatant_instance(me);
  if (!ghost) return undefined;
  const Value v = self["variables"];
  with(me, [&] {
    const double m = real(ghost->combatant_struct["stats"]["hpmax"]);
    const double t = m * real(v["threshold"]);
    const double amount = real(info["amount"]);
    if (real_lt(amount, t)) return;
    const double excess = amount - t;
    if (real_le(excess, 0)) return;
    if (info["killing_blow"] == Value(true) && real_ge(t, m * real(info["prior_hp_percent"]))) {
      return;
    }
    const Value list = ds_list_create();
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (d.id == ghost->id || !d.alive || d.temporary) return;
      if (real_ge(fighter_hp(d), excess + 1)) ds_list_add(list, d.id.value());
    });
    double n = std::min(real(v["num_zuvov"]), ds_list_size(list));
    if (n > 0) {
      const double share = excess / n;
      for (; n > 0; n -= 1) {
        const Value pick = ds_list_get_random(list, true);
        if (const o_combatant* d = combatant_instance(pick)) {
          combatant_hp_change(d->combatant_struct, -share);
        }
      }
      combatant_hp_change(ghost->combatant_struct, excess);
    }
    ds_list_destroy(list);
  });
  return undefined;
}

}  // namespace

void init_ghost_relics() {
  const std::string ghost = keyword_dude("ghost");
  const std::string ability = keyword_ability("ghost");
  const Value req = struct_create({{"dude_types", "ghost"}});
  relic_set_define(
      "spooky_doll", "Spooky Doll",
      engine::string("The {0} has a {variables|chance|percent} chance to cause an ectoplasm "
                     "explosion around his {1} targets, applying {variables|vulnerability|percent} "
                     "{2} to surrounding enemies for {variables|duration} seconds.",
                     ghost, ability, keyword_stat("vulnerability")),
      relic_set_icon("spooky_doll", "sp_relic_spooky_doll"), {"ghost", "vulnerability"},
      {{"requirements", req}},
      struct_create({{"chance", 0.25},
                     {"damage_radius", 300},
                     {"vulnerability", 0.2},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<spooky_doll_buff>)}});
  relic_set_define(
      "haunted_mirror", "Haunted Mirror",
      engine::string("The {0} grants {variables|regeneration|percent} {1} to his {2} targets for "
                     "{variables|duration} seconds, stacking up to {variables|stack_max} times.",
                     ghost, keyword_stat("regeneration"), ability),
      relic_set_icon("haunted_mirror", "sp_relic_haunted_mirror"), {"ghost", "regeneration"},
      {{"requirements", req}},
      struct_create({{"regeneration", 0.02},
                     {"duration", 5},
                     {"stack_max", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<haunted_mirror_buff>)}});
  relic_set_define(
      "possessed_urn", "Possessed Urn",
      engine::string("The {0} casts {1} every {variables|cooldown} seconds. When he casts {2}, he "
                     "gains an {3} {variables|damage|percent} {4} for {variables|duration} "
                     "seconds.",
                     ghost, ability, ability, keyword("Independently Stacking"),
                     keyword_stat("damage")),
      relic_set_icon("possessed_urn", "sp_relic_possessed_urn"),
      {"ghost", "gt_independent", "damage"}, {{"requirements", req}},
      struct_create(
          {{"cooldown", 3}, {"damage", 0.05}, {"duration", 3}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<possessed_urn_buff>)},
       {"on_setup_ghost", function_value(urn_setup)},
       {"on_step_ghost", function_value(urn_step)}});
  relic_set_define(
      "phantasm_crystal", "Phantasm Crystal",
      engine::string("The {0} grants {variables|evasion|percent} {1} and "
                     "{variables|lifesteal|percent} {2} to his {3} targets for "
                     "{variables|duration} seconds.",
                     ghost, keyword_stat("evasion"), keyword_stat("lifesteal"), ability),
      relic_set_icon("phantasm_crystal", "sp_relic_phantasm_crystal"),
      {"ghost", "evasion", "lifesteal"}, {{"requirements", req}},
      struct_create({{"evasion", 0.1},
                     {"lifesteal", 0.05},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<phantasm_crystal_buff>)}});
  relic_set_define(
      "ectoplasm_vial", "Ectoplasm Vial",
      engine::string("When the {0} casts {1}, he grants {2} to both target Zarav equal to "
                     "{variables|temp_health|percent} of his {3} for {variables|duration} "
                     "seconds.",
                     ghost, ability, keyword("Temporary Health"), keyword_stat("damage")),
      relic_set_icon("ectoplasm_vial", "sp_relic_ectoplasm_vial"),
      {"ghost", "gt_temphealth", "damage"}, {{"requirements", req}},
      struct_create({{"temp_health", 1}, {"duration", 3}}));
  relic_set_define(
      "fresh_sheets", "Fresh Sheets",
      engine::string("All Zarav gain {variables|hpmax|percent} {0}. In addition, the {1} gains "
                     "{variables|evasion|percent} {2}, and he has a {variables|chance|percent} "
                     "chance to cast {3} when he {4}.",
                     keyword_stat("hpmax"), ghost, keyword_stat("evasion"), ability,
                     keyword("Evades")),
      relic_set_icon("fresh_sheets", "sp_relic_fresh_sheets"), {"ghost", "hpmax", "evasion"},
      {{"requirements", req}}, struct_create({{"evasion", 0.1}, {"hpmax", 0.1}, {"chance", 0.2}}),
      {{"on_stat_refresh", function_value(fresh_sheets_refresh)},
       {"on_stat_refresh_ghost", function_value(fresh_sheets_refresh_ghost)},
       {"on_evade_ghost", function_value(fresh_sheets_evade)}});
  relic_set_define(
      "r_lint_roller", "Lint Roller",
      engine::string("When the {0} takes damage for more than {variables|threshold|percent} of "
                     "his {1}, the excess damage gets {2} and split between "
                     "{variables|num_zuvov} random other {3}.",
                     ghost, keyword_stat("hpmax"), keyword("Transferred"), keyword("Roster Zarav")),
      relic_set_icon("r_lint_roller", "sp_relic_lint_roller"),
      {"gt_transfer", "gt_roster_dude", "hpmax"}, {{"requirements", req}},
      struct_create({{"threshold", 0.1}, {"num_zuvov", 3}}),
      {{"on_take_damage_ghost", function_value(lint_roller_take_damage)}});
}

void init_necrodude_relics() {}

}  // namespace skirmada
