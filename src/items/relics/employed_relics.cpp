// The employed family's relics: its eight family relics first, then the class sets of its seven
// classes. Safety Glasses, Tax Break and Sensitivity Training change the dudes' stats, and the
// Coupon's variables drive the merchant's sales; the knock-out relics and Jobs Ad keep their
// tuning values until their behaviour comes.

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/run/run_stats.h"
#include "src/screens/gameplay_frames.h"
#include "src/screens/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/chef_dude.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/construction.h"
#include "src/zuvov/dentist_dude.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// Tax Break's stacks: one per cash_interval spent in the run, at most stack_max.
double tax_break_stacks(const Value& vars) {
  const double spent = real(run_stat_get_value("money_spent"));
  return std::min(real(vars["stack_max"]), std::floor(spent / real(vars["cash_interval"])));
}

Value safety_glasses_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  stat_template_stat_change(args[0], "attack_speed", vars["attack_speed"]);
  stat_template_stat_change(args[0], "deflection", vars["deflection"]);
  return undefined;
}

Value tax_break_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  stat_template_stat_change(args[0], "hpmax", tax_break_stacks(vars) * vars["hp_per_interval"]);
  return undefined;
}

// The sidebar counter of Tax Break's frame: its stacks, none at 0.
Value tax_break_counter(const Value&, Args) {
  const double stacks = tax_break_stacks(relic_get_variables("r_tax_break"));
  if (stacks == 0) {
    gameplay_frame_reset_counter("r_tax_break");
  } else {
    gameplay_frame_set_counter("r_tax_break", stacks);
  }
  return undefined;
}

// Every distinct family tag among the roster's dude types adds the damage once, to every type.
Value sensitivity_training_push(const Value& self, Args) {
  const Value families = struct_create();
  for (const Value& type : std::vector<Value>(array_items(ROSTER_ORDER))) {
    const Value tags = dude_type_get(type)["tags"];
    if (!tags.is_array()) continue;
    for (const Value& tag : std::vector<Value>(array_items(tags))) {
      struct_set(families, engine::string(tag), true);
    }
  }
  const double n = static_cast<double>(struct_get_names_list(families).size());
  stat_templates_change_all_zuvov("damage", self["variables"]["damage_per_family"] * n, undefined);
  return undefined;
}

}  // namespace

void init_employed_relics() {
  const Value employed = relic_set_family_requirement("employed");
  relic_set_define("r_safety_glasses", "Safety Glasses",
                   engine::string("All Zarav gain {variables|deflection|percent} {0} and "
                                  "{variables|attack_speed|percent} {1}.",
                                  keyword_stat("deflection"), keyword_stat("attack_speed")),
                   relic_set_icon("r_safety_glasses", "sp_relic_safety_glasses"),
                   {"deflection", "attack_speed"}, {{"requirements", employed}},
                   struct_create({{"deflection", 0.1}, {"attack_speed", 0.1}}),
                   {{"on_stat_refresh", function_value(safety_glasses_refresh)}});
  relic_set_define(
      "r_tax_break", "Tax Break",
      engine::string("All Zarav gain {variables|hp_per_interval|percent} {0} for every "
                     "{variables|cash_interval|cash} spent this run, stacking up to "
                     "{variables|stack_max} times.",
                     keyword_stat("hpmax")),
      relic_set_icon("r_tax_break", "sp_relic_tax_break"), {"hpmax"},
      {{"requirements", struct_create({{"dude_tags", "employed"}, {"week", 40}})},
       {"frame_callbacks", struct_create({{"events", "cash_spend"},
                                          {"refresh", true},
                                          {"callback", function_value(tax_break_counter)}})}},
      struct_create({{"cash_interval", 500}, {"hp_per_interval", 0.01}, {"stack_max", 20}}),
      {{"on_stat_refresh", function_value(tax_break_refresh)}});
  relic_set_define(
      "r_incident_calendar", "Incident Calendar",
      engine::string("All Zarav gain a stacking {variables|damage_per_second|percent} {0} each "
                     "second during the battle. The stacks reset back to zero if a {1} gets {2}.",
                     keyword_stat("damage"), keyword("Roster Dude"), keyword("Knocked Out")),
      relic_set_icon("r_incident_calendar", "sp_relic_incident_calendar"),
      {"gt_roster_dude", "gt_knocked_out", "damage"}, {{"requirements", employed}},
      struct_create(
          {{"damage_per_second", 0.01}, {"timestamp", 0}, {"buff_struct", struct_create()}}));
  loctext_set_sort_key("relics");
  skd_loctext_setup("relic_rto_message", "Unconscious Zarav revived: {number}",
                    "This is the message shown when the RTO Mandate relic revives unconscious "
                    "Zarav.");
  relic_set_define("r_rto_mandate", "RTO Mandate",
                   engine::string("When re-entering the Ranch after winning a round, each {0} "
                                  "Dude has a {variables|revive_chance|percent} chance to be "
                                  "revived.",
                                  keyword("Unconscious")),
                   relic_set_icon("r_rto_mandate", "sp_relic_rto_mandate"), {"gt_unconscious"},
                   {{"requirements", employed}}, struct_create({{"revive_chance", 0.15}}));
  relic_set_define("r_sensitivity_training", "Sensitivity Training",
                   engine::string("All Zarav gain {variables|damage_per_family|percent} {0} for "
                                  "each unique {1} on your {2}.",
                                  keyword_stat("damage"), keyword("Family"), keyword("Roster")),
                   relic_set_icon("r_sensitivity_training", "sp_relic_sensitivity_training"),
                   {"gt_family", "gt_roster", "damage"}, {{"requirements", employed}},
                   struct_create({{"damage_per_family", 0.05}}),
                   {{"on_stat_push", function_value(sensitivity_training_push)}});
  relic_set_define(
      "r_andon_cord", "Andon Cord",
      engine::string("When any Dude gets {0}, all Zarav gain {variables|toughness|percent} {1} for "
                     "{variables|duration} seconds. Once per battle {2}.",
                     keyword("Knocked Out"), keyword_stat("toughness"), keyword("Global Cooldown")),
      relic_set_icon("r_andon_cord", "sp_relic_andon_cord"),
      {"gt_knocked_out", "gt_global_cooldown", "toughness"}, {{"requirements", employed}},
      struct_create({{"toughness", 0.9}, {"duration", 2}, {"triggered", false}}));
  relic_set_define("r_coupon", "Coupon",
                   engine::string("Relics {0} by the Merchant Dude have a "
                                  "{variables|chance|percent} chance to go on sale for "
                                  "{variables|discount|percent} off.",
                                  keyword("Stocked")),
                   relic_set_icon("r_coupon", "sp_relic_coupon"), {"gt_stock"},
                   {{"requirements", employed}},
                   struct_create({{"chance", 0.1}, {"discount", 0.5}}));
  loctext_set_sort_key("relics");
  relic_set_define(
      "r_jobs_ad", "Jobs Ad",
      engine::string("Immediately gain {variables|num_zuvov} {0}. When a Dude returns to your "
                     "ranch from the Dude Whisperer, he has a {variables|chance|percent} chance "
                     "to bring back an additional new Dude of a random {1} from your posted "
                     "Flyers.",
                     keyword_dude("basic", true), keyword_variable("Dude Type")),
      relic_set_icon("r_jobs_ad", "sp_relic_jobs_ad"), {},
      {{"requirements",
        struct_create({{"dude_tags", "employed"}, {"week", 20}, {"best_run", 29}})}},
      struct_create({{"num_zuvov", 3}, {"chance", 0.5}}), {}, true);
  init_dentist_relics();
  init_construction_relics();
  init_electrician_relics();
  init_finance_relics();
  init_manager_relics();
  init_farmer_relics();
  init_chef_relics();
}

}  // namespace skirmada
