// The employed family's relics: its eight family relics first, then the class sets of its seven
// classes. Safety Glasses, Tax Break and Sensitivity Training change the dudes' stats, the
// Coupon's variables drive the merchant's sales, Incident Calendar and Andon Cord answer
// knock-outs in battle and RTO Mandate the return to the ranch; Jobs Ad brings Regular Zarav when
// it is acquired and, at the Dude Whisperer's claims, extra dudes of the posted flyers' types.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_random.h"
#include "src/core/data/struct_fields.h"
#include "src/core/random/chance.h"
#include "src/items/consumables/dude_revive.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/ranch/flyers.h"
#include "src/ranch/jobs_ad_popup.h"
#include "src/run/run_stats.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/zuvov/chef_dude.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/construction.h"
#include "src/zuvov/dentist_dude.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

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

// The stacks that the last stat rebuild gave the templates; -1 before any.
double tax_break_stacks_applied = -1;

Value tax_break_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  tax_break_stacks_applied = tax_break_stacks(vars);
  stat_template_stat_change(args[0], "hpmax", tax_break_stacks_applied * vars["hp_per_interval"]);
  return undefined;
}

// The sidebar counter of Tax Break's frame: its stacks, none at 0. A purchase at the merchant's
// spends, and so rebuilds the stats, before it adds its price to the run's spending: when the
// stacks have grown since the last rebuild, the stats are rebuilt now, so that the dudes' max HP
// follows the counter.
Value tax_break_counter(const Value&, Args) {
  const double stacks = tax_break_stacks(relic_get_variables("r_tax_break"));
  if (stacks == 0) {
    gameplay_frame_reset_counter("r_tax_break");
  } else {
    gameplay_frame_set_counter("r_tax_break", stacks);
  }
  if (relic_owned("r_tax_break") && stacks != tax_break_stacks_applied) zuvov_recalculate_stats();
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

// ---- The knock-out relics ----------------------------------------------------------------------

Value incident_calendar_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_incident_calendar"},
                          {"global_type", "dude"},
                          {"stack_max", 0},
                          {"duration", 0},
                          {"stats", struct_create({{"damage", vars["damage_per_second"]}})}}));
  vars.set("timestamp", 0);
  return undefined;
}

// One stack for every whole second of combat; a late frame catches up one second at a time.
Value incident_calendar_step(const Value& self, Args) {
  const Value vars = self["variables"];
  if (!real_ge(real(MATCH_TIMER_SLOMO) - real(vars["timestamp"]), 1)) return undefined;
  vars.set("timestamp", real(vars["timestamp"]) + 1);
  gameplay_frame_increment_counter("r_incident_calendar");
  global_buff_apply(vars["buff_struct"]);
  return undefined;
}

// A roster dude who stays knocked out ends every stack; a summon's knock-out, or one that an
// earlier hook undid, leaves them.
Value incident_calendar_post_knockout(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* f = combatant_instance(args[0]);
  if (!f || f->temporary) return undefined;
  if (f->alive && real_gt(real(f->combatant_struct["hp"]), 0)) return undefined;
  global_buff_expire_id("dude", "r_incident_calendar");
  gameplay_frame_flash("r_incident_calendar");
  gameplay_frame_reset_counter("r_incident_calendar");
  self["variables"].set("timestamp", MATCH_TIMER_SLOMO);
  return undefined;
}

Value andon_cord_round_start(const Value& self, Args) {
  self["variables"].set("triggered", false);
  return undefined;
}

// The first knock-out of a battle pulls the cord, unless the Stasis Cube still holds the enemies.
Value andon_cord_knockout(const Value& self, Args args) {
  const Value vars = self["variables"];
  if (static_cast<bool>(vars["triggered"]) || args.empty()) return undefined;
  if (!instance_exists(args[0])) return undefined;
  if (relic_owned("r_stasis_cube") &&
      real_lt(real(MATCH_TIMER_SLOMO), real(relic_get_variables("r_stasis_cube")["duration"]))) {
    return undefined;
  }
  gameplay_frame_flash("r_andon_cord", vars["duration"]);
  vars.set("triggered", true);
  global_buff_apply(struct_create({{"id", "r_andon_cord"},
                                   {"global_type", "dude"},
                                   {"stack_max", 1},
                                   {"duration", vars["duration"]},
                                   {"stats", struct_create({{"toughness", vars["toughness"]}})}}));
  return undefined;
}

// Back at the ranch after a won round each unconscious roster dude rolls once to wake up.
Value rto_mandate_ranch_return(const Value& self, Args) {
  const Value chance = self["variables"]["revive_chance"];
  double revived = 0;
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) {
    if (!dude_is_knocked_out(id) || dude_is_temporary(id)) continue;
    if (!random_roll(chance)) continue;
    dude_revive(id, 1);
    revived += 1;
  }
  if (revived > 0) {
    skd_infostream_spawn(
        Value(loctext_fill("relic_rto_message", struct_create({{"number", revived}}))),
        make_colour_rgb(248, 233, 211), relic_get_icon("r_rto_mandate"));
    zuvov_recalculate_stats();
    tl_event_emit("dude_tally_change");
  }
  return undefined;
}

// ---- Jobs Ad -----------------------------------------------------------------------------------

Value jobs_ad_pickup(const Value& self, Args) {
  const int64_t n = static_cast<int64_t>(real(self["variables"]["num_zuvov"]));
  for (int64_t i = 0; i < n; ++i) dude_generate("basic");
  gameplay_callback_recruit_emit("basic");
  zuvov_recalculate_stats();
  return undefined;
}

// Each dude claimed from training rolls once to bring a new dude of a posted flyer's type; the
// dudes gained are shown above the claim button. They raise no recruit event.
Value jobs_ad_training_finish(const Value& self, Args args) {
  if (args.empty() || !args[0].is_struct_value()) return undefined;
  const Value record = args[0];
  const Value vars = self["variables"];
  const Value gained = struct_create();
  const int64_t returning = static_cast<int64_t>(real(record["number"]));
  for (int64_t i = 0; i < returning; ++i) {
    if (!random_roll(vars["chance"])) continue;
    // The returning dude's own type came from the posted flyers, so some are posted; were none,
    // he would bring nobody.
    const Value type = array_get_random(FLYERS_POSTED);
    if (type.is_undefined()) continue;
    dude_generate(type);
    run_stat_increment("rs_jobs_ad", 1);
    struct_increment(gained, type, 1);
    gameplay_frame_flash("r_jobs_ad");
  }
  tl_event_emit("jobs_ad");
  const Value edge = record["frame"]["edge"];
  jobs_ad_popup_show(edge["xcenter"], real(edge["top"]) - 50, gained);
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
       {"frame_callbacks",
        struct_create({{"events", array_of({"cash_spend", "consumable_purchased"})},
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
          {{"damage_per_second", 0.01}, {"timestamp", 0}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(incident_calendar_round_start)},
       {"on_gameplay_step", function_value(incident_calendar_step)},
       {"on_post_knockout", function_value(incident_calendar_post_knockout)}});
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
                   {{"requirements", employed}}, struct_create({{"revive_chance", 0.15}}),
                   {{"on_ranch_return", function_value(rto_mandate_ranch_return)}});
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
      struct_create({{"toughness", 0.9}, {"duration", 2}, {"triggered", false}}),
      {{"on_round_start", function_value(andon_cord_round_start)},
       {"on_knockout", function_value(andon_cord_knockout)}});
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
      struct_create({{"num_zuvov", 3}, {"chance", 0.5}}),
      {{"on_whisperer_training_finish", function_value(jobs_ad_training_finish)},
       {"on_pickup", function_value(jobs_ad_pickup)}},
      true);
  init_dentist_relics();
  init_construction_relics();
  init_electrician_relics();
  init_finance_relics();
  init_manager_relics();
  init_farmer_relics();
  init_chef_relics();
}

}  // namespace skirmada
