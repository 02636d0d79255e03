// The finance dude and his seven relics through the real start-up: the type and its place, the
// flyers' best-run gate, the Dividend's guards, the stat relics' numbers on the stat templates and
// their sidebar counters, the Golden Parachute's siphon, the Life Insurance policies and payouts,
// the Financial Calculator's investment bonus, and a seeded battle in which they act.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/battle/victory_cash_bonus.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/ranch/promoter.h"
#include "src/ranch/returning_visitors.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/finance_zuvov.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// Gives -1 for an id that is not in the list. The position is a double, like the script arrays'
// own lengths, so callers can add to it and use the sum as an index again.
double index_of(const Value& array, const char* id) {
  for (double i = 0; i < array_length(array); ++i) {
    if (array.at(i) == Value(id)) return i;
  }
  return -1;
}

// Every test launches the game anew through start() and takes the engine down afterwards, so the
// globals a test changes have to be put back either by the test itself or in TearDown.
class FinanceDudes : public ::testing::Test {
 protected:
  // The battle room is left first, while its relics and roster still exist, and one frame carries
  // out the change. The engine is reset last because the steps before it still work through it.
  void TearDown() override {
    if (room() == room_battle()) {
      room_goto(room_user_transition());
      game_frames(1);
    }
    relics_clear();
    PROMOTER_FIGHTING = false;
    date_set_clock({});
    engine_reset();
  }
  // The roster given in its order, sturdy enemies that barely hurt, the relics owned, and the
  // battle run until its combat has begun (its combat start events emitted).
  static void start(const std::vector<const char*>& roster, const std::vector<const char*>& relics,
                    double seed = 9, int num_enemies = 4) {
    // The launch builds the game's own roster and relics state, so the clearing comes after it and
    // the wanted dudes are added to an empty roster.
    skirmada::testing::round_one_launch(seed);
    relics_clear();
    zuvov_clear();
    for (const char* type : roster) dude_generate(type);
    // The type is built only when the lookup finds none. Its large hit point factor of 12 and its
    // damage factor of 0.02 keep both sides standing while a test arranges its case.
    if (!animal_type_get("finance_block").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "finance_block");
      struct_new<AnimalType>(Value("finance_block"), Value("Block"),
                             struct_create({{"hpmax", 12}, {"dps", 0.02}}));
    }
    animals_clear();
    for (int i = 0; i < num_enemies; ++i) animal_generate("finance_block");
    // Owned before the room is entered, so that their hooks already apply when the fighters are
    // set up and when combat starts.
    for (const char* relic : relics) relic_acquire(relic);
    // An empty struct makes counter() undefined until a relic writes its number, which the tests
    // use to tell no counter from a counter.
    GAMEPLAY_FRAME_COUNTERS = struct_create();
    room_goto(room_battle());
    game_frames(1);
    // State 1 has to be reached within 900 frames. A failed assertion returns from this helper
    // alone and marks the test as failed.
    ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 900));
  }
  // The second argument counts within the type, from 0: fighter("basic", 1) is the second regular
  // dude in the type's id list, whatever stands between them on the roster.
  static o_combatant& fighter(const char* type, int n = 0) {
    const Value ids = dude_type_get_dude_ids(type);
    o_combatant* f = combatant_instance(combatant_get_instance(ids.at(n)));
    EXPECT_NE(f, nullptr) << type;
    return *f;
  }
  // The first enemy the loop visits is kept; the result is null when there is none.
  static o_combatant* an_enemy() {
    o_combatant* found = nullptr;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { found = found ? found : &e; });
    return found;
  }
  // Reads the type's template and not a fighter, so a change of cash, relics or run stats shows
  // here only after zuvov_recalculate_stats().
  static double stat(const char* type, const char* id) {
    return real(stat_template_get(type)["stats"][id]);
  }
  static Value counter(const char* relic) { return struct_get(GAMEPLAY_FRAME_COUNTERS, relic); }
  // Writes the combatant's record directly, without a heal or a hit, and so has to keep its parts
  // in agreement: a maximum of 200 with 150 hit points gives a share of 0.75. It also sets a
  // beaten fighter alive again for the next part of a test.
  static void set_max(o_combatant& f, double hpmax, double hp) {
    Combatant& r = *f.record();
    r.stats.set("hpmax", hpmax);
    r.hp = hp;
    r.hp_percent = hp / hpmax;
    f.alive = hp > 0;
  }
  // Frames until the fighter is knocked out.
  static bool knocked_out(Value instance) {  // a copy: the instance may go
    return game_run_until(
        [&] {
          // A fighter whose instance is already gone counts as knocked out; the existence check
          // comes first, so a removed id is not looked up.
          const o_combatant* f = instance_exists(instance) ? combatant_instance(instance) : nullptr;
          return !f || f->knocked_out;
        },
        600);
  }
  // Ten times the maximum is far more than a fighter within his maximum has: 1000 damage for a
  // maximum of 100. It needs at least one enemy on the field as the source.
  static void fatal_hit(const o_combatant& f) {
    take_damage(f.id.value(), an_enemy()->id.value(), 10 * real(f.record()->stats["hpmax"]), false,
                "r_laughing_gas");
  }
};

TEST_F(FinanceDudes, TheTypeIsAPlainFighterOfferedFromABestRunOfSixty) {
  start({"basic"}, {});
  const Value type = dude_type_get("finance");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(index_of(DUDE_TYPE_IDS, "finance"), index_of(DUDE_TYPE_IDS, "electrician") + 1);
  EXPECT_EQ(index_of(DUDE_TYPE_IDS, "manager"), index_of(DUDE_TYPE_IDS, "finance") + 1);
  EXPECT_EQ(type["color"], Value(4251012));
  EXPECT_EQ(type["best_run_required"], Value(60));
  EXPECT_EQ(type["stats"]["hpmax"], Value(1.2));
  EXPECT_EQ(type["roles"].at(0), Value("single_target"));
  // The type has no set-up hook: its ability works on the team's cash after the battle and needs
  // nothing on the fighter.
  EXPECT_TRUE(type["on_setup"].is_undefined());
  EXPECT_EQ(dude_synergy_get_name("finance"), "Dividend");
  EXPECT_EQ(dude_synergy_get_variable_value("finance", "cash_gain"), Value(3));
  EXPECT_EQ(loctext("dude_synergy_desc_finance_0"),
            "Each [c:v]Finance Dude[/c] on your [c:g]Team[/c] generates "
            "{variables|cash_gain|cash} at the end of each battle.");
  EXPECT_EQ(loctext("dude_finance_name_plural"), "Finance Dudes");
  // The list is asked for again at each call, so it follows BEST_RUN. With 59 he is missing and
  // with 60 he is offered, which makes the limit inclusive.
  auto offered = [] { return array_contains(flyers_get_available_dude_types(), "finance"); };
  BEST_RUN = 59;
  EXPECT_FALSE(offered());
  BEST_RUN = 60;
  EXPECT_TRUE(offered());
}

TEST_F(FinanceDudes, TheDividendPaysPerDudeExceptInThePromotersMatch) {
  start({"finance", "finance", "basic"}, {});
  struct Case {
    bool promoter;
    double cash_gain;
    double paid;
  };
  // Two finance dudes are on the roster, so a gain of 3 pays 6 and a gain of 5 pays 10. The
  // regular dude adds nothing, and the promoter's match pays nothing whatever the gain.
  const Case cases[] = {{false, 3, 6}, {true, 3, 0}, {false, 0, 0}, {false, 5, 10}};
  // This is the type's own struct: setting cash_gain here changes what the payout reads, so the
  // usual 3 is put back after the loop.
  const Value vars = dude_type_get("finance")["synergies"].at(0)["variables"];
  for (const Case& c : cases) {
    PROMOTER_FIGHTING = c.promoter;
    vars.set("cash_gain", c.cash_gain);
    // Emptied for every case, so an entry left by a paying case cannot be taken for one of a case
    // that pays nothing.
    VICTORY_CASH_BONUS = struct_create();
    const double cash = real(CASH);
    const double earned = real(run_stat_get_value("collateral_earnings"));
    finance_zuvov_perform_payout();
    EXPECT_EQ(real(CASH) - cash, c.paid) << c.promoter << " " << c.cash_gain;
    EXPECT_EQ(real(run_stat_get_value("collateral_earnings")) - earned, c.paid);
    // A payout of zero must leave no entry in the bonus list, rather than one with an amount of 0.
    EXPECT_EQ(struct_exists(VICTORY_CASH_BONUS, "finance"), c.paid > 0);
  }
  vars.set("cash_gain", 3);
  PROMOTER_FIGHTING = false;
  // With an empty roster the same call has to leave the cash alone.
  zuvov_clear();
  const double cash = real(CASH);
  finance_zuvov_perform_payout();  // nobody to pay
  EXPECT_EQ(real(CASH), cash);
}

TEST_F(FinanceDudes, TheSevenRelicsRegisterInOrderWithTheirOptions) {
  start({"finance"}, {});
  const char* ids[] = {"r_line_of_credit",      "r_leveraged_buyout", "r_nft",
                       "r_life_insurance",      "r_tax_evasion",      "r_diversified_portfolio",
                       "r_financial_calculator"};
  // The first relic anchors the block. The other six follow it directly, and the block as a whole
  // lies between the two neighbours checked below.
  const double first = index_of(RELIC_IDS, ids[0]);
  ASSERT_GE(first, 0);
  EXPECT_GT(first, index_of(RELIC_IDS, "r_hard_hat"));
  EXPECT_LT(first, index_of(RELIC_IDS, "r_oregano"));
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(RELIC_IDS.at(first + i), Value(ids[i]));
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_types"], Value("finance"));
  }
  EXPECT_EQ(relic_get_name("r_leveraged_buyout"), "Golden Parachute");
  EXPECT_TRUE(static_cast<bool>(RELICS["r_life_insurance"]["positional"]));
  EXPECT_FALSE(static_cast<bool>(RELICS["r_nft"]["positional"]));
  // These four refresh their sidebar counters when cash is spent. The nft relic has no frame
  // callbacks at all.
  for (const char* id :
       {"r_line_of_credit", "r_tax_evasion", "r_diversified_portfolio", "r_financial_calculator"}) {
    EXPECT_EQ(RELICS[id]["frame_callbacks"]["events"], Value("cash_spend")) << id;
    EXPECT_EQ(RELICS[id]["frame_callbacks"]["refresh"], Value(true)) << id;
  }
  EXPECT_TRUE(RELICS["r_nft"]["frame_callbacks"].is_undefined());
  EXPECT_EQ(loctext("relic_life_insurance_roster"), "Life Insurance Target");
  EXPECT_EQ(relic_get_variables("r_nft")["gain_amount"], Value(200));
  EXPECT_EQ(relic_get_variables("r_nft")["loss_amount"], Value(100));
  EXPECT_EQ(relic_get_variables("r_leveraged_buyout")["cooldown"], Value(4));
}

TEST_F(FinanceDudes, LineOfCreditCountsEveryFiftyHeld) {
  start({"finance", "basic"}, {});
  CASH = 1000;
  zuvov_recalculate_stats();
  // Both base figures are taken before the relic is owned, so the comparisons below measure its
  // effect alone.
  const double damage = stat("finance", "damage");
  const double scale = stat("finance", "visual_scale_modifier");
  relic_acquire("r_line_of_credit");
  struct Case {
    double cash;
    double stacks;
  };
  // One stack per full 50 held: 149 gives 2 and a damage factor of 1.02, 49 gives none, and 1000
  // gives 20 and a factor of 1.2. The visual scale grows by addition instead, by 0.001 a stack.
  for (const Case& c : {Case{149, 2}, Case{49, 0}, Case{1000, 20}}) {
    CASH = c.cash;
    zuvov_recalculate_stats();
    EXPECT_NEAR(stat("finance", "damage"), damage * (1 + 0.01 * c.stacks), 1e-9) << c.cash;
    EXPECT_NEAR(stat("finance", "visual_scale_modifier") - scale, 0.001 * c.stacks, 1e-9);
    if (c.stacks == 0) {
      // The case before left a counter of 2, so this shows that falling below 50 takes the counter
      // away and does not merely write 0.
      EXPECT_TRUE(counter("r_line_of_credit").is_undefined());
    } else {
      EXPECT_EQ(counter("r_line_of_credit"), Value(c.stacks));
    }
  }
}

TEST_F(FinanceDudes, TaxEvasionGrowsWithRestockingUpToThirtyPercent) {
  start({"finance", "basic"}, {"r_tax_evasion"});
  struct Case {
    double spent;
    double evasion;
    double counter;
  };
  double spent = real(run_stat_get_value("reroll_spending"));
  // The evasion is 0.01 per 50 spent: 1400 gives 0.28. 1600 would give 0.32 and is held at 0.3,
  // and 5000 changes nothing more.
  for (const Case& c : {Case{1400, 0.28, 28}, Case{1600, 0.3, 30}, Case{5000, 0.3, 30}}) {
    // The run stat can only be added to here, so each case adds the difference between the wanted
    // total and the current one.
    run_stat_increment("reroll_spending", c.spent - spent);
    spent = c.spent;
    zuvov_recalculate_stats();
    EXPECT_NEAR(stat("finance", "evasion"), c.evasion, 1e-9) << c.spent;
    // Called by hand, since no cash is spent in this test to trigger the refresh. The counter
    // shows the evasion in percent.
    method_call(RELICS["r_tax_evasion"]["frame_callbacks"]["callback"], {});
    EXPECT_EQ(counter("r_tax_evasion"), Value(c.counter)) << c.spent;
  }
  EXPECT_EQ(stat("basic", "evasion"), 0);
}

TEST_F(FinanceDudes, DiversifiedPortfolioStacksPerFinanceDudeUpToTenForEveryType) {
  // Twelve finance dudes are two more than the relic counts, so the expected figures below are
  // those of ten stacks.
  std::vector<const char*> roster(12, "finance");
  roster.push_back("basic");
  start(roster, {});
  zuvov_recalculate_stats();
  const double damage = stat("basic", "damage"), speed = stat("basic", "speed");
  const double cleave = stat("basic", "cleave"), fin_damage = stat("finance", "damage");
  relic_acquire("r_diversified_portfolio");
  zuvov_recalculate_stats();
  // Ten stacks of 1 percent give 1.1; twelve would give 1.12. Speed gains 4 percent a stack, hence
  // 1.4.
  EXPECT_NEAR(stat("basic", "damage"), damage * 1.1, 1e-9);
  EXPECT_NEAR(stat("finance", "damage"), fin_damage * 1.1, 1e-9);
  EXPECT_NEAR(stat("basic", "speed"), speed * 1.4, 1e-9);
  EXPECT_GT(stat("basic", "cleave"), cleave);
  method_call(RELICS["r_diversified_portfolio"]["frame_callbacks"]["callback"], {});
  EXPECT_EQ(counter("r_diversified_portfolio"), Value(10));
}

TEST_F(FinanceDudes, TheCalculatorGivesDeflectionAndRaisesTheInvestmentReturn) {
  start({"finance", "finance", "finance", "finance", "basic"}, {"r_financial_calculator"});
  zuvov_recalculate_stats();
  // The deflection is a fixed amount and does not grow with the number of finance dudes: the
  // seeded battle expects the same 0.2 with three of them, where this roster has four.
  EXPECT_NEAR(stat("finance", "deflection"), 0.2, 1e-9);
  EXPECT_EQ(stat("basic", "deflection"), 0);
  method_call(RELICS["r_financial_calculator"]["frame_callbacks"]["callback"], {});
  EXPECT_EQ(counter("r_financial_calculator"), Value(4));
  // The argument decides whether the relic counts. Four finance dudes add 0.01 each to the plain
  // multiplier of 2, giving 2.04.
  EXPECT_NEAR(business_dude_get_payoff_multiplier(true), 2.04, 1e-12);
  EXPECT_NEAR(business_dude_get_payoff_multiplier(false), 2, 1e-12);
  BUSINESS_DUDE_INVESTMENT = 250;
  // 250 * 2.04 = 510 against 250 * 2 = 500 without the relic, and the bonus function returns the
  // difference of 10.
  EXPECT_EQ(business_get_return(), 510);
  EXPECT_EQ(business_get_return(false), 500);
  EXPECT_EQ(business_get_financial_calculator_bonus(), 10);
  relics_clear();
  EXPECT_EQ(business_get_financial_calculator_bonus(), 0);
  // The investment is a global, so it is set back to zero by the test that changed it.
  BUSINESS_DUDE_INVESTMENT = 0;
}

TEST_F(FinanceDudes, TheGoldenParachuteSiphonsFromDonorsOncePerCooldown) {
  start({"finance", "basic", "basic", "basic"}, {"r_leveraged_buyout"});
  o_combatant& finance = fighter("finance");
  // A time far before the start of the match, so the 4 second cooldown cannot hold back the first
  // rescue.
  EXPECT_EQ(finance.get("leveraged_buyout_timestamp"), Value(-1000));
  EXPECT_EQ(finance.get("leveraged_buyout_cooldown"), Value(4));
  std::vector<o_combatant*> donors = {&fighter("basic", 0), &fighter("basic", 1),
                                      &fighter("basic", 2)};
  // Each donor gives a tenth of his maximum: 20 of 200, which takes him from 150 to 130. Three
  // donors bring the finance dude back with 60.
  for (o_combatant* d : donors) set_max(*d, 200, 150);
  set_max(finance, 100, 100);
  // The cooldown is measured on this clock, so the test moves time by setting it and runs no
  // frames between the hits.
  MATCH_TIMER_SLOMO = 1;
  const double saves = scoreboard_stat_get("finance", "saves");
  fatal_hit(finance);
  EXPECT_NEAR(finance.record_hp(), 60, 1e-9);  // 20 from each
  for (o_combatant* d : donors) EXPECT_NEAR(d->record_hp(), 130, 1e-9);
  EXPECT_EQ(scoreboard_stat_get("finance", "saves"), saves + 1);
  EXPECT_EQ(counter("r_leveraged_buyout"), Value(1));
  EXPECT_TRUE(finance.alive);
  // Only 3.9 seconds after the rescue at 1, so the hit stands and the donors keep their 130.
  MATCH_TIMER_SLOMO = 4.9;  // within the cooldown: down
  fatal_hit(finance);
  EXPECT_EQ(finance.record_hp(), 0);
  for (o_combatant* d : donors) EXPECT_NEAR(d->record_hp(), 130, 1e-9);
  // Donors at 1 hit point give nothing, and nothing is booked; the cooldown starts all the same.
  for (o_combatant* d : donors) set_max(*d, 200, 1);
  // Puts the beaten finance dude back on his feet with full hit points, since the next hit has to
  // be fatal in its own right.
  set_max(finance, 100, 100);
  MATCH_TIMER_SLOMO = 6;
  fatal_hit(finance);
  EXPECT_EQ(finance.record_hp(), 0);
  EXPECT_EQ(scoreboard_stat_get("finance", "saves"), saves + 1);
  // The attempt at 6 is noted although nobody could give anything; the saves count above stays
  // where it was.
  EXPECT_EQ(finance.get("leveraged_buyout_timestamp"), Value(6));
}

TEST_F(FinanceDudes, TheGoldenParachuteStopsOnceHisMaximumIsGathered) {
  std::vector<const char*> roster = {"finance"};
  // Eleven regular dudes, of whom one is left unable to give, make ten donors of 10 hit points
  // each, exactly his maximum of 100.
  for (int i = 0; i < 11; ++i) roster.push_back("basic");
  start(roster, {"r_leveraged_buyout"});
  o_combatant& finance = fighter("finance");
  set_max(finance, 100, 100);
  for (int i = 0; i < 11; ++i) set_max(fighter("basic", i), 100, 100);
  set_max(fighter("basic", 3), 100, 1);  // at 1 hit point: never a donor
  MATCH_TIMER_SLOMO = 2;
  fatal_hit(finance);
  EXPECT_NEAR(finance.record_hp(), 100, 1e-9);
  double given = 0;
  for (int i = 0; i < 11; ++i) {
    // The excluded dude starts from 1 hit point and the others from 100, so the amount given has
    // to be worked out from different starting values.
    const double start_hp = i == 3 ? 1 : 100;
    const double gave = start_hp - fighter("basic", i).record_hp();
    EXPECT_NEAR(gave, i == 3 ? 0 : 10, 1e-9) << i;
    given += gave;
  }
  EXPECT_NEAR(given, 100, 1e-9);
}

// The parachute's tests are the engine's, within 0.00001: a fatal hit that leaves a hair of hit
// points is fatal, a cooldown a hair short of its end is over, a donor a hair above 1 hit point
// has nothing to give, and a maximum gathered but for a hair is gathered.
TEST_F(FinanceDudes, TheGoldenParachuteJudgesItsThresholdsWithinTheTolerance) {
  start({"finance", "basic", "basic", "basic"}, {"r_leveraged_buyout"});
  o_combatant& finance = fighter("finance");
  std::vector<o_combatant*> donors = {&fighter("basic", 0), &fighter("basic", 1),
                                      &fighter("basic", 2)};
  // The damage is worked out from his present hit points, so a given remainder is left: from 100
  // down to 0.000004 takes a hit of 99.999996.
  const auto hit_to = [&](double left) {
    take_damage(finance.id.value(), an_enemy()->id.value(), finance.record_hp() - left, false,
                "r_laughing_gas");
  };
  // A hit to 0.000004 hit points is fatal: he is saved.
  for (o_combatant* d : donors) set_max(*d, 200, 150);
  set_max(finance, 100, 100);
  MATCH_TIMER_SLOMO = 1;
  hit_to(0.000004);
  // The range is wider here than in the later checks, because the hair of hit points he had left
  // may or may not be part of the result.
  EXPECT_NEAR(finance.record_hp(), 60, 1e-5);
  // 3.999995 seconds on, the 4 second cooldown is over.
  set_max(finance, 100, 100);
  // The rescue above was at 1, so the clock stands at 4.999995, a hair before the full 4 seconds
  // are over.
  MATCH_TIMER_SLOMO = 1 + 4 - 0.000005;
  fatal_hit(finance);
  EXPECT_NEAR(finance.record_hp(), 60, 1e-9);
  // A donor at 1.000005 hit points gives nothing.
  for (o_combatant* d : donors) set_max(*d, 200, 1.000005);
  set_max(finance, 100, 100);
  MATCH_TIMER_SLOMO = 20;
  fatal_hit(finance);
  EXPECT_EQ(finance.record_hp(), 0);
  // Compared exactly: a donor who cannot give must not lose even a rounding error.
  for (o_combatant* d : donors) EXPECT_EQ(d->record_hp(), 1.000005);
  // Two donors gather all but 0.000004 of his maximum: the third keeps his hit points.
  for (o_combatant* d : donors) set_max(*d, 499.99998, 400);
  set_max(finance, 100, 100);
  MATCH_TIMER_SLOMO = 40;
  fatal_hit(finance);
  EXPECT_NEAR(finance.record_hp(), 99.999996, 1e-9);
  // Which of the three is spared depends on the order in which donors are visited, so the test
  // counts the untouched ones and names none.
  int untouched = 0;
  for (o_combatant* d : donors) untouched += d->record_hp() == 400 ? 1 : 0;
  EXPECT_EQ(untouched, 1);
}

TEST_F(FinanceDudes, LifeInsuranceCoversTheNextTypeAndPaysOncePerPolicyHolder) {
  start({"finance", "finance", "finance", "basic", "basic", "chef"}, {"r_life_insurance"});
  // The rest of the test relies on this: the insured type is the one that follows the finance
  // dudes in the roster's order, here the regular dudes and not the chef.
  ASSERT_EQ(roster_get_next_dude_type("finance"), Value("basic"));
  // The insured type's roster card names the policy; no other card does.
  zuvov_recalculate_stats();
  const Value card = struct_get(DUDE_TYPE_BONUSES, "basic");
  ASSERT_TRUE(card.is_array());
  ASSERT_EQ(array_length(card), 1);
  EXPECT_EQ(card.at(0)["id"], Value("r_life_insurance"));
  EXPECT_EQ(card.at(0)["text"], Value("Life Insurance Target"));
  EXPECT_EQ(card.at(0)["direction"], Value(1));
  EXPECT_TRUE(struct_get(DUDE_TYPE_BONUSES, "chef").is_undefined());
  o_combatant& insured = fighter("basic", 0);
  // One stack for each of the three finance dudes, so the stacks on an insured dude are the number
  // of policies held on him.
  EXPECT_EQ(real(entity_get_buff_stacks(insured.combatant_id, "r_life_insurance")), 3);
  EXPECT_EQ(real(entity_get_buff_stacks(fighter("chef").combatant_id, "r_life_insurance")), 0);
  EXPECT_EQ(real(entity_get_buff_stacks(fighter("finance").combatant_id, "r_life_insurance")), 0);
  const double cash = real(CASH);
  const double earned = real(run_stat_get_value("life_insurance_earnings"));
  fatal_hit(insured);
  // The id is copied while the fighter still exists, because his instance may be removed in the
  // frames that follow.
  const Value insured_id = insured.id.value();
  ASSERT_TRUE(knocked_out(insured_id));
  // Three policies pay 2 each. The run stat and the entry in the victory bonus have to show the
  // same 6.
  EXPECT_EQ(real(CASH) - cash, 6);
  EXPECT_EQ(real(run_stat_get_value("life_insurance_earnings")) - earned, 6);
  EXPECT_EQ(real(struct_get(VICTORY_CASH_BONUS, "r_life_insurance")["amount"]), 6);
  // The counter goes up by one for the insured dude knocked out, not by one for every policy.
  EXPECT_EQ(counter("r_life_insurance"), Value(1));
  // Paid once: a second knock-out event for him pays nothing; a chef knocked out pays nothing.
  if (instance_exists(insured_id)) gameplay_callback_emit("on_post_knockout", insured_id);
  o_combatant& chef = fighter("chef");
  fatal_hit(chef);
  ASSERT_TRUE(knocked_out(chef.id.value()));
  EXPECT_EQ(real(CASH) - cash, 6);
}

TEST_F(FinanceDudes, LifeInsuranceWithTheFinanceDudesLastInsuresNobody) {
  start({"basic", "finance"}, {"r_life_insurance"});
  // The search for the next type does not wrap round to the front of the roster, so the regular
  // dude placed before him is not insured.
  ASSERT_TRUE(roster_get_next_dude_type("finance").is_undefined());
  EXPECT_EQ(real(entity_get_buff_stacks(fighter("basic").combatant_id, "r_life_insurance")), 0);
}

// A seeded battle from the real start-up with three finance dudes, two regular ones behind them
// and the relics: the stats follow the cash and the finance dudes' number, a fatal blow on a
// finance dude is siphoned away, and an insured dude knocked out pays.
TEST_F(FinanceDudes, ASeededBattleWithTheRelicsActs) {
  CASH = 0;
  start({"finance", "finance", "finance", "basic", "basic"},
        {"r_line_of_credit", "r_leveraged_buyout", "r_life_insurance", "r_tax_evasion",
         "r_diversified_portfolio", "r_financial_calculator", "r_nft"},
        21, 6);
  // Set after the start and before the recalculation, so the line of credit's ten stacks follow
  // from a known 500 cash.
  CASH = 500;
  zuvov_recalculate_stats();
  o_combatant& finance = fighter("finance");
  o_combatant& insured = fighter("basic", 1);
  EXPECT_EQ(real(entity_get_buff_stacks(insured.combatant_id, "r_life_insurance")), 3);
  EXPECT_EQ(counter("r_line_of_credit"), Value(10));
  EXPECT_NEAR(stat("finance", "deflection"), 0.2, 1e-9);
  // Three seconds of ordinary fighting at 60 frames a second, with the relics owned and every
  // fighter acting.
  game_frames(180);  // the fight goes on
  // Moves the clock to 30 seconds, so that the cooldown has run out before the blow arranged
  // below.
  MATCH_TIMER_SLOMO = 30;
  // Read after the fighting, so the difference further down holds only what comes in from the
  // insured dude's knock-out on.
  const double cash = real(CASH);
  fatal_hit(finance);
  EXPECT_GT(finance.record_hp(), 0);
  // The total covers the whole battle for this relic, so a value of 1 also means that the earlier
  // fighting used no rescue.
  EXPECT_EQ(
      scoreboard_stat_get_total_for_dude_type_and_source("finance", "saves", "r_leveraged_buyout"),
      1);
  fatal_hit(insured);
  ASSERT_TRUE(knocked_out(insured.id.value()));
  // Three policies at 2 each again, now with all seven relics owned.
  EXPECT_EQ(real(CASH) - cash, 6);
  // The remaining hit points are printed for the reader of the test log and are not compared with
  // anything.
  std::cout << "finance relics battle: hit points " << skirmada::testing::round_one_hit_points()
            << "\n";
}

}  // namespace
