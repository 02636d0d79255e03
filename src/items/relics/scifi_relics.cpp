// The sci-fi family's relics: the seven class sets of the family first, then its eight family
// relics. Force Field and Time Sink act here; the six others keep their tuning values until
// their behaviour comes.

#include <string>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/eff_forcefield.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/screens/gameplay_frames.h"
#include "src/screens/glossary.h"
#include "src/zuvov/alien_dude.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/trooper_dude.h"

namespace skirmada {

using namespace engine;

namespace {

Value forcefield_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_forcefield"},
                          {"stack_max", 1},
                          {"duration", vars["duration"]},
                          {"stats", struct_create({{"deflection", vars["deflection"]}})}}));
  return undefined;
}

// A non-lethal hit that takes a dude from above the threshold to it or below raises the field.
Value forcefield_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  if (static_cast<bool>(info["killing_blow"])) return undefined;
  const Value vars = self["variables"];
  if (!damage_info_passed_hp_threshold(info, vars["threshold"])) return undefined;
  with<o_combatant>(info["target"], [&](o_combatant& dude) {
    buff_apply(dude.combatant_id, vars["buff_struct"]);
    eff_spawn_forcefield(dude.id.value());
  });
  gameplay_frame_flash("r_forcefield");
  return undefined;
}

Value time_sink_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_time_dilator"},
                          {"stack_max", vars["stack_max"]},
                          {"stacks", 1},
                          {"duration", vars["duration"]},
                          {"stats", struct_create({{"attack_speed", vars["attack_speed"]}})}}));
  return undefined;
}

Value time_sink_deflect(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(args[0]["target"],
                    [&](o_combatant& dude) { buff_apply(dude.combatant_id, buff); });
  return undefined;
}

}  // namespace

void init_scifi_relics() {
  init_cyborg_relics();
  init_quantum_relics();
  init_psionic_relics();
  init_time_relics();
  init_alien_relics();
  init_trooper_relics();
  init_mutant_relics();
  const Value scifi = relic_set_family_requirement("scifi");
  relic_set_define(
      "r_forcefield", "Force Field",
      engine::string("When a Dude takes damage that brings his {0} below "
                     "{variables|threshold|percent}, he gains {variables|deflection|percent} {1} "
                     "for {variables|duration} seconds.",
                     keyword("HP"), keyword_stat("deflection")),
      relic_set_icon("r_forcefield", "sp_relic_forcefield"), {"gt_hp", "deflection"},
      {{"requirements", scifi}},
      struct_create({{"threshold", 0.4},
                     {"deflection", 0.3},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(forcefield_round_start)},
       {"on_dude_take_damage", function_value(forcefield_take_damage)}});
  relic_set_define(
      "r_time_dilator", "Time Sink",
      engine::string("When a Dude {0}, he gains {variables|attack_speed|percent} {1} for "
                     "{variables|duration} seconds, stacking up to {variables|stack_max} times.",
                     keyword("Deflects"), keyword_stat("attack_speed")),
      relic_set_icon("r_time_dilator", "sp_relic_time_dilator"), {"deflection", "attack_speed"},
      {{"requirements", scifi}},
      struct_create({{"attack_speed", 0.03},
                     {"duration", 5},
                     {"stack_max", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(time_sink_round_start)},
       {"on_deflect_dude", function_value(time_sink_deflect)}});
  relic_set_define(
      "r_warp_deck", "Warp Deck",
      engine::string("Every {variables|interval} seconds, any Dude with no Zarav near him will get "
                     "{0}, teleported to a new location near a random Dude, and instantly revived "
                     "to his prior {1}.",
                     keyword("Knocked Out"), keyword("HP")),
      relic_set_icon("r_warp_deck", "sp_relic_warp_deck"), {"gt_knocked_out", "gt_hp"},
      {{"requirements", scifi}}, struct_create({{"interval", 8}, {"timestamp", 0}}));
  relic_set_define(
      "r_power_siphon", "Power Siphon",
      engine::string("Every {variables|interval} seconds, any Dude with {0} for less than "
                     "{variables|temp_health|percent} of his {1} will {2} some from other Zarav "
                     "who have extra to spare until he reaches this threshold. This {3} {4} lasts "
                     "for {variables|duration} seconds.",
                     keyword("Temporary Health"), keyword_stat("hpmax"), keyword("Siphon"),
                     keyword("Siphoned"), keyword("Temporary Health")),
      relic_set_icon("r_power_siphon", "sp_relic_power_siphon"),
      {"gt_temphealth", "gt_siphon", "hpmax"}, {{"requirements", scifi}},
      struct_create({{"interval", 2}, {"duration", 4}, {"temp_health", 0.25}, {"timestamp", 0}}));
  relic_set_define("r_shield_belt", "Shield Belt",
                   engine::string("All Zarav gain {variables|deflection|percent} {0}.",
                                  keyword_stat("deflection")),
                   relic_set_icon("r_shield_belt", "sp_relic_shield_belt"), {"deflection"},
                   {{"requirements", scifi}}, struct_create({{"deflection", 0.15}}));
  relic_set_define("r_stasis_cube", "Stasis Cube",
                   "Enemies cannot attack until {variables|duration} seconds after combat starts.",
                   relic_set_icon("r_stasis_cube", "sp_relic_stasis_cube"), {},
                   {{"requirements", scifi}}, struct_create({{"duration", 1.5}}), {}, true);
  relic_set_define(
      "r_ohdang_button", "OH DANG! Button",
      engine::string("When a Dude takes {0}, he has a {variables|chance|percent} chance to shock a "
                     "nearby enemy for {variables|damage|percent} of his {1} as {2}. He then "
                     "survives by teleporting away with {3} equal to "
                     "{variables|temp_health|percent} of his {4}.",
                     keyword("Fatal Damage"), keyword_stat("dps"), keyword("Direct Damage"),
                     keyword("Temporary Health"), keyword_stat("hpmax")),
      relic_set_icon("r_ohdang_button", "sp_relic_ohdang_button"),
      {"gt_fatal_damage", "gt_direct_damage", "gt_temphealth", "dps", "hpmax"},
      {{"requirements", scifi}},
      struct_create({{"chance", 0.2}, {"damage", 1}, {"temp_health", 0.25}}));
  relic_set_define("r_medical_nanites", "Medical Nanites",
                   engine::string("All Zarav gain {variables|toughness|percent} {0} and "
                                  "{variables|regeneration|percent} {1}.",
                                  keyword_stat("toughness"), keyword_stat("regeneration")),
                   relic_set_icon("r_medical_nanites", "sp_relic_medical_nanites"),
                   {"toughness", "regeneration"}, {{"requirements", scifi}},
                   struct_create({{"regeneration", 0.01}, {"toughness", 0.05}}));
}

}  // namespace skirmada
