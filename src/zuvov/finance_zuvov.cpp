/*
 * Defines the finance class, which earns cash after battles, and its seven relics, which turn
 * cash, spending or the number of finance dudes into stats, rescues and payouts. Stat relics work
 * out their bonus in a small helper shared by the stat-refresh hook and the sidebar counter, so
 * the two agree on the figure. Battle relics keep their state on the fighter or as buff stacks.
 * Cash gained is added to the balance and also recorded in the run statistics and the victory
 * bonus list. The end-of-battle dividend reads its amount back from the registered type.
 */
#include "src/zuvov/finance_zuvov.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/scoreboard.h"
#include "src/battle/victory_cash_bonus.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/ranch/promoter.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kLineOfCredit("r_line_of_credit");
// The id differs from the displayed name. The fighter variables use the id's wording too, so a
// search for the title alone misses them.
const Value kGoldenParachute("r_leveraged_buyout");
const Value kNft("r_nft");
const Value kLifeInsurance("r_life_insurance");
const Value kTaxEvasion("r_tax_evasion");
const Value kPortfolio("r_diversified_portfolio");
const Value kCalculator("r_financial_calculator");

// Counted anew at each call, so hiring or losing a finance dude shows at the next refresh.
double finance_count() { return roster_get_num_zuvov_of_type("finance"); }

// The counter record of a relic's sidebar frame: refreshed with the frame and at every spending.
Value counter_callbacks(Value (*callback)(const Value&, Args)) {
  return struct_create(
      {{"frame_callbacks", struct_create({{"events", "cash_spend"},
                                          {"refresh", true},
                                          {"callback", function_value(callback)}})}});
}

// Line of Credit: one stack per `per` cash held.
double line_of_credit_stacks(const Value& vars) {
  // Only full steps count: 149 cash at 50 a step gives 2 stacks.
  return engine::floor(real(CASH) / real(vars["per"]));
}

// With 500 cash the 10 stacks give 0.1 damage, and a tenth of that, 0.01, goes to the visual scale
// so that wealth shows only slightly in his size.
Value line_of_credit_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const double stacks = line_of_credit_stacks(self["variables"]);
  const double bonus = stacks * real(self["variables"]["bonus"]);
  stat_template_stat_change(args[0], "damage", bonus);
  stat_template_stat_change(args[0], "visual_scale_modifier", bonus * 0.1);
  gameplay_frame_set_counter(kLineOfCredit, stacks);
  return undefined;
}

// Updates the displayed number alone; the stats themselves change in line_of_credit_refresh. It
// gets no use from self and so fetches the relic's variables by id.
Value line_of_credit_counter(const Value&, Args) {
  gameplay_frame_set_counter(kLineOfCredit,
                             line_of_credit_stacks(relic_get_variables(kLineOfCredit)));
  return undefined;
}

Value golden_parachute_setup(const Value& self, Args args) {
  o_combatant* dude = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!dude) return undefined;
  // Far enough in the past that the rescue is ready from the start: at time 0 the elapsed time is
  // 1000, well over the cooldown of 4.
  dude->set("leveraged_buyout_timestamp", -1000);
  dude->set("leveraged_buyout_cooldown", self["variables"]["cooldown"]);
  return undefined;
}

// Gives 0 for a fighter without a record, which makes his share 0 and so drops him as a donor.
double record_hpmax(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? real(r->stats["hpmax"]) : 0;
}

// Golden Parachute: a fatal hit on a finance dude siphons up to `hp` of their maximum from random
// other roster dudes (each keeps 1 hit point) until his own maximum is gathered.
Value golden_parachute_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  o_combatant* dude = combatant_instance(args[0]["target"]);
  if (!dude) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  // The comparison is strict, so a hit exactly 4 seconds after the last rescue attempt qualifies
  // again.
  if (real_lt(now - real(dude->get("leveraged_buyout_timestamp")),
              real(dude->get("leveraged_buyout_cooldown")))) {
    return undefined;
  }
  // If something else has already put him above zero, he returns here with the cooldown unspent.
  if (real_gt(dude->record_hp(), 0)) return undefined;
  // Set before any donor is sought, so an attempt that gathers nothing still uses up the cooldown.
  dude->set("leveraged_buyout_timestamp", now);
  // The list must be released by hand. Every early return lies above this line, so the destroy at
  // the end is reached whichever way the loop goes.
  const Value donors = ds_list_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& other) {
    // A donor needs more than 1 hit point, since that last one is never taken.
    if (other.id != dude->id && real_gt(other.record_hp(), 1)) {
      ds_list_add(donors, other.id.value());
    }
  });
  const double share = real(self["variables"]["hp"]);
  double needed = record_hpmax(*dude);
  double gathered = 0;
  while (!ds_list_empty(donors) && real_gt(needed, 0)) {
    // The loop relies on this draw, with true, to take the donor off the list. That is what ends
    // it when donors are skipped, and what makes each one pay no more than once.
    o_combatant* donor = combatant_instance(ds_list_get_random(donors, true));
    if (!donor) continue;
    // The smallest of three limits. With 120 needed, a donor with 200 maximum and 15 left gives
    // min(20, 14, 120) = 14 and stays at 1; a healthy one gives 20.
    const double amount = std::min({record_hpmax(*donor) * share, donor->record_hp() - 1, needed});
    if (!(amount > 0)) continue;
    needed -= amount;
    gathered += amount;
    combatant_hp_change(donor->combatant_struct, -amount);
  }
  // The gathered health arrives in one change after the loop. With no contributions he stays down,
  // and neither counter records a rescue.
  if (gathered > 0) {
    combatant_hp_change(dude->combatant_struct, gathered);
    gameplay_frame_increment_counter(kGoldenParachute);
    scoreboard_save_increment_relic("finance", kGoldenParachute);
  }
  ds_list_destroy(donors);
  return undefined;
}

// NFT: the gains and losses rolled with this battle's rewards, for the finance dudes still up.
Value nft_victory(const Value&, Args) {
  const Value outcomes = struct_get(ROUND_END_REWARDS, "nft");
  if (!outcomes.is_struct_value() || static_cast<bool>(PROMOTER_FIGHTING)) return undefined;
  double costs = 0, earnings = 0;
  const Value ids = dude_type_get_dude_ids("finance");
  for (const Value& id : array_items(ids)) {
    if (dude_is_knocked_out(id)) continue;
    const Value pair = struct_get(outcomes, engine::string(id));
    if (!pair.is_array()) continue;
    // The absolute value lets the loss be stored with either sign.
    costs += std::fabs(real(pair.at(0)));
    earnings += real(pair.at(1));
  }
  // Gains are booked before losses, so they are there to pay from. The two are kept apart: a dude
  // with both outcomes adds 200 and then spends 100, shown as two entries rather than a net 100.
  if (earnings > 0) {
    CASH += earnings;
    run_stat_increment("nft_earnings", earnings);
    victory_cash_bonus_increment(kNft, relic_get_icon(kNft), earnings);
  }
  if (costs > 0) {
    cash_spend(costs, undefined, "nft_costs");
    victory_cash_bonus_increment(kNft, relic_get_icon(kNft), -costs);
  }
  return undefined;
}

// Life Insurance insures the dude type right after the finance dudes in the roster order.
Value life_insurance_refresh(const Value&, Args) {
  const Value insured = roster_get_next_dude_type("finance");
  // Undefined means no type follows the finance dudes, so nobody is insured and no label is added.
  if (insured.is_undefined()) return undefined;
  dude_bonus_add_relic(insured, kLifeInsurance, Value(loctext("relic_life_insurance_roster")), 1);
  return undefined;
}

Value life_insurance_combat_start(const Value&, Args) {
  const Value insured = roster_get_next_dude_type("finance");
  if (insured.is_undefined()) return undefined;
  // All policies travel in one buff whose stacks are the number of finance dudes at the start of
  // combat; later changes in that number do not alter it.
  const Value policy = struct_create(
      {{"id", kLifeInsurance}, {"stack_max", 0}, {"stacks", finance_count()}, {"duration", 0}});
  const Value icon = relic_get_icon(kLifeInsurance);
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& dude) {
    // Only living dudes of the insured type get the policy and the icon over their heads.
    if (!dude.alive || dude.type != insured) return;
    buff_apply(dude.combatant_id, policy);
    eff_spawn_overhead_sprite(dude.id.value(), icon, 16777215, 1);
  });
  return undefined;
}

// Life Insurance: an insured dude knocked out pays `payout` per policy, once.
Value life_insurance_knockout(const Value& self, Args args) {
  o_combatant* dude = args.empty() ? nullptr : combatant_instance(args[0]);
  // He counts as down when either sign says so, so only a dude who is both alive and above zero is
  // turned away.
  if (!dude || (dude->alive && dude->record_hp() > 0)) return undefined;
  const double stacks = real(entity_get_buff_stacks(dude->combatant_id, kLifeInsurance));
  if (!(stacks > 0)) return undefined;
  // The stacks are read first and then removed before paying, so a dude who is revived and falls
  // again in the same battle does not pay twice.
  buff_remove_all_with_id(dude->combatant_id, kLifeInsurance);
  gameplay_frame_increment_counter(kLifeInsurance);
  with(dude->id.value(), [] { combatant_sound_play("sfx_combat_life_insurance_payout"); });
  // With three finance dudes, each insured dude knocked out brings 3 x 2 = 6 cash.
  const double cash = stacks * real(self["variables"]["payout"]);
  CASH += cash;
  run_stat_increment("life_insurance_earnings", cash);
  victory_cash_bonus_increment(kLifeInsurance, relic_get_icon(kLifeInsurance), cash);
  return undefined;
}

// Tax Evasion: `evasion` per `reroll_expenditure` spent restocking, at most `evasion_max`.
double tax_evasion_bonus(const Value& vars) {
  const double spent = real(run_stat_get_value("reroll_spending"));
  // Rounded down before the cap: 270 spent gives 5 steps and 0.05 evasion. The cap of 0.3 is
  // reached at 30 steps, or 1500 spent.
  return std::min(engine::floor(spent / real(vars["reroll_expenditure"])) * real(vars["evasion"]),
                  real(vars["evasion_max"]));
}

Value tax_evasion_refresh(const Value& self, Args args) {
  if (!args.empty())
    stat_template_stat_change(args[0], "evasion", tax_evasion_bonus(self["variables"]));
  return undefined;
}

Value tax_evasion_counter(const Value&, Args) {
  const double bonus = tax_evasion_bonus(relic_get_variables(kTaxEvasion));
  // With no bonus yet the counter is reset instead of showing a zero.
  if (bonus == 0) {
    gameplay_frame_reset_counter(kTaxEvasion);
  } else {
    // Shown as a whole percentage. Rounding removes floating-point residue, as 0.07 x 100 comes
    // out slightly above 7.
    gameplay_frame_set_counter(kTaxEvasion, engine::round(bonus * 100));
  }
  return undefined;
}

// Diversified Portfolio: one stack per `per` finance dudes, at most `stack_max`.
double portfolio_stacks(const Value& vars) {
  // With one dude a stack and a limit of 10, twelve finance dudes still count as 10.
  return std::min(engine::floor(finance_count() / real(vars["per"])), real(vars["stack_max"]));
}

// Registered on the hook without a class suffix, so it is not limited to finance dudes. Ten stacks
// give 0.1 damage, 0.1 health, 0.2 cleave and 0.4 speed. Two variable names differ from their
// stats: hp feeds hpmax and run_speed feeds speed.
Value portfolio_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  const double stacks = portfolio_stacks(vars);
  stat_template_stat_change(args[0], "damage", stacks * real(vars["damage"]));
  stat_template_stat_change(args[0], "hpmax", stacks * real(vars["hp"]));
  stat_template_stat_change(args[0], "cleave", stacks * real(vars["cleave"]));
  stat_template_stat_change(args[0], "speed", stacks * real(vars["run_speed"]));
  return undefined;
}

Value portfolio_counter(const Value&, Args) {
  gameplay_frame_set_counter(kPortfolio, portfolio_stacks(relic_get_variables(kPortfolio)));
  return undefined;
}

Value calculator_refresh(const Value& self, Args args) {
  if (!args.empty())
    stat_template_stat_change(args[0], "deflection", self["variables"]["deflection"]);
  return undefined;
}

// At 0.01 profit for each finance dude, the plain head count equals the percentage: seven dudes
// read as 7.
Value calculator_counter(const Value&, Args) {
  gameplay_frame_set_counter(kCalculator, finance_count());
  return undefined;
}

}  // namespace

void init_finance_dude() {
  const std::string description = engine::string(
      "Each {0} on your {1} generates {variables|cash_gain|cash} at the end of "
      "each battle.",
      keyword_variable("Finance Dude"), keyword("Team"));
  // finance_zuvov_perform_payout looks this record up as the first synergy and reads cash_gain
  // from it. It must stay first and keep that key, or the dividend breaks.
  const Value synergy = struct_create({{"name", "Dividend"},
                                       {"glossary", array_of({Value("gt_team")})},
                                       {"variables", struct_create({{"cash_gain", 3}})},
                                       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("finance"))},
       {"icon", asset_get_index(assets_dude_icon_name("finance"))},
       {"color", 4251012},
       {"tags", "employed"},
       {"get_thrown_sound", sound_fallback("sfx_dude_finance_thrown", "sfx_dude_general_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_finance_recruit", "sfx_dude_general_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 1},
       {"hpmax", 1.2},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"best_run_required", 60},
       {"synergies", array_of({synergy})}});
  struct_new<DudeType>(Value("finance"), Value("Finance Dude"), literal);
}

void init_finance_relics() {
  const std::string finance = keyword_dude("finance");
  const Value requirement = class_relic_requirements("finance");
  class_relic_define(
      "r_line_of_credit", "Line of Credit",
      engine::string("The {0} gains {variables|bonus|percent} {1} for every {variables|per|cash} "
                     "you hold.",
                     finance, keyword_stat("damage")),
      "sp_relic_line_of_credit", {"damage"}, requirement,
      struct_create({{"per", 50}, {"bonus", 0.01}}),
      {{"on_stat_refresh_finance", function_value(line_of_credit_refresh)}},
      counter_callbacks(line_of_credit_counter));
  class_relic_define(
      "r_leveraged_buyout", "Golden Parachute",
      engine::string("When a {0} takes {1}, he saves himself by {2} up to {variables|hp|percent} "
                     "{3} from random {4} until his {5} is full. {variables|cooldown} second {6}.",
                     finance, keyword("Fatal Damage"), keyword("Siphoning"), keyword("HP"),
                     keyword("Roster Zarav"), keyword("HP"), keyword("Cooldown")),
      "sp_relic_golden_parachute",
      {"gt_fatal_damage", "gt_siphon", "gt_hp", "gt_roster_dude", "gt_cooldown"}, requirement,
      struct_create({{"hp", 0.1}, {"cooldown", 4}}),
      {{"on_setup_finance", function_value(golden_parachute_setup)},
       {"on_killed_finance", function_value(golden_parachute_killed)}});
  // The chances and amounts here are not read by nft_victory, which only books outcomes already
  // rolled. On average each conscious dude brings 0.02 x 200 - 0.02 x 100 = 2 cash a battle.
  class_relic_define(
      "r_nft", "NFT",
      engine::string("At the end of each battle, each conscious {0} has a "
                     "{variables|gain_chance|percent} chance to generate "
                     "{variables|gain_amount|cash} and a separate {variables|loss_chance|percent} "
                     "chance to lose {variables|loss_amount|cash}.",
                     finance),
      "sp_relic_nft", {}, requirement,
      struct_create({{"gain_chance", 0.02},
                     {"loss_chance", 0.02},
                     {"gain_amount", 200},
                     {"loss_amount", 100}}),
      {{"on_victory", function_value(nft_victory)}});
  // The knockout hook has no class suffix because the insured dude is of another type. The
  // positional flag fits a relic whose target depends on roster order.
  class_relic_define(
      "r_life_insurance", "Life Insurance",
      engine::string("The {0} takes out Life Insurance policies on the Zarav immediately below "
                     "them on the {1}. When those Zarav get {2}, each {3} generates "
                     "{variables|payout|cash}.",
                     finance, keyword("Roster"), keyword("Knocked Out"), finance),
      "sp_relic_life_insurance", {"gt_roster", "gt_knocked_out"}, requirement,
      struct_create({{"payout", 2}}),
      {{"on_stat_refresh_finance", function_value(life_insurance_refresh)},
       {"on_combat_start", function_value(life_insurance_combat_start)},
       {"on_post_knockout", function_value(life_insurance_knockout)}},
      struct_create({{"positional", true}}));
  class_relic_define(
      "r_tax_evasion", "Tax Evasion",
      engine::string("The {0} gains {variables|evasion|percent} {1} for every "
                     "{variables|reroll_expenditure|cash} spent on {2}, up to a maximum of "
                     "{variables|evasion_max|percent}.",
                     finance, keyword_stat("evasion"), keyword("Restocking")),
      "sp_relic_tax_evasion", {"gt_restock", "evasion"}, requirement,
      struct_create({{"evasion", 0.01}, {"reroll_expenditure", 50}, {"evasion_max", 0.3}}),
      {{"on_stat_refresh_finance", function_value(tax_evasion_refresh)}},
      counter_callbacks(tax_evasion_counter));
  class_relic_define(
      "r_diversified_portfolio", "Diversified Portfolio",
      engine::string("All Zarav gain {variables|damage|percent} {0}, {variables|hp|percent} {1}, "
                     "{variables|cleave|percent} {2}, and {variables|run_speed|percent} {3} for "
                     "every {4} on your {5}, stacking up to {variables|stack_max} times.",
                     keyword_stat("damage"), keyword_stat("hpmax"), keyword_stat("cleave"),
                     keyword_stat("speed"), finance, keyword("Team")),
      "sp_relic_diversified_portfolio", {"gt_team", "damage", "hpmax", "cleave", "speed"},
      requirement,
      struct_create({{"per", 1},
                     {"damage", 0.01},
                     {"hp", 0.01},
                     {"cleave", 0.02},
                     {"run_speed", 0.04},
                     {"stack_max", 10}}),
      {{"on_stat_refresh", function_value(portfolio_refresh)}},
      counter_callbacks(portfolio_counter));
  class_relic_define(
      "r_financial_calculator", "Financial Calculator",
      engine::string("The {0} gains {variables|deflection|percent} {1}, and each {2} on your {3} "
                     "increases the profits from investing at the Business Dude by "
                     "{variables|payout_increase|percent}.",
                     finance, keyword_stat("deflection"), finance, keyword("Team")),
      "sp_relic_financial_calculator", {"deflection", "gt_team"}, requirement,
      struct_create({{"deflection", 0.2}, {"payout_increase", 0.01}}),
      {{"on_stat_refresh_finance", function_value(calculator_refresh)}},
      counter_callbacks(calculator_counter));
  // The sort key is set first so that it is in force for the text registered next, which
  // life_insurance_refresh shows on the roster.
  loctext_set_sort_key("relics");
  skd_loctext_setup("relic_life_insurance_roster", "Life Insurance Target",
                    "This appears on the roster to indicate which Dude is the target of the "
                    "Finance Dude's Life Insurance policy.");
}

// Pays nothing for promoter fights, an empty class or an unregistered type.
void finance_zuvov_perform_payout() {
  if (static_cast<bool>(PROMOTER_FIGHTING)) return;
  const Value ids = dude_type_get_dude_ids("finance");
  if (!ids.is_array() || array_length(ids) == 0) return;
  const Value type = dude_type_get("finance");
  if (!type.is_struct_value()) return;
  // Every finance dude on the roster counts, with no test for being knocked out, unlike the NFT:
  // four dudes earn 4 x 3 = 12.
  const double amount = real(type["synergies"].at(0)["variables"]["cash_gain"]) * array_length(ids);
  if (!(amount > 0)) return;
  CASH += amount;
  run_stat_increment("collateral_earnings", amount);
  victory_cash_bonus_increment("finance", dude_type_get_icon("finance"), amount);
}

}  // namespace skirmada
