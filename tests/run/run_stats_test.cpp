// The run statistics: the tree of twenty-two statistics, amounts walking up to the roots, and
// the reads of unknown ids.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "tests/run/run_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Checks the registry in RUN_STAT_INFO, which holds the tree and the name keys, together with the
// amounts in RUN_STATS, a separate struct keyed by the same ids. Registration links a child into
// its parent and takes the depth from it, so a parent has to come first; an increment then climbs
// from a statistic to its root. Replacing RUN_STATS clears the amounts and leaves the tree as it
// is. The helpers turn an engine array of ids into a vector of strings, in order, so that whole
// lists can be compared.
class RunStats : public RunTest {
 protected:
  static std::vector<std::string> children(const char* id) {
    return split(run_stat_get(id)["children"]);
  }
  static std::vector<std::string> split(const Value& a) {
    std::vector<std::string> out;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(a)); ++i) {
      out.push_back(str(a.at(i)));
    }
    return out;
  }
};

TEST_F(RunStats, TheTreeHasItsChildrenInOrderAndItsDepths) {
  // Four roots (money_spent, total_earnings and the two counters), nine and four children below
  // the first two, then one and four below the finance_dude pair: 4 + 13 + 5 = 22.
  EXPECT_EQ(engine::struct_names_count(RUN_STAT_INFO), 22);
  // The order counts as well as the content, since the row collector lists the children in this
  // order.
  EXPECT_EQ(
      children("money_spent"),
      (std::vector<std::string>{"relic_spending", "dude_juice_spending", "consumable_spending",
                                "reroll_spending", "dude_whisperer_spending", "smuggler_spending",
                                "promoter_spending", "food_spending", "finance_dude_costs"}));
  EXPECT_EQ(children("finance_dude_costs"), std::vector<std::string>{"nft_costs"});
  EXPECT_EQ(children("total_earnings"),
            (std::vector<std::string>{"fight_winnings", "vault_earnings", "investment_earnings",
                                      "finance_dude_earnings"}));
  EXPECT_EQ(children("finance_dude_earnings"),
            (std::vector<std::string>{"fincalc_earnings", "collateral_earnings", "nft_earnings",
                                      "life_insurance_earnings"}));
  EXPECT_TRUE(children("rs_jobs_ad").empty());
  EXPECT_TRUE(children("rs_rto").empty());
  // A depth is the parent's plus one: total_earnings 0, finance_dude_earnings 1, fincalc_earnings
  // 2.
  const std::map<std::string, double> depths = {
      {"money_spent", 0},      {"total_earnings", 0},
      {"rs_jobs_ad", 0},       {"rs_rto", 0},
      {"relic_spending", 1},   {"finance_dude_costs", 1},
      {"fight_winnings", 1},   {"nft_costs", 2},
      {"fincalc_earnings", 2}, {"life_insurance_earnings", 2}};
  for (const auto& [id, depth] : depths) EXPECT_EQ(run_stat_get(id)["depth"], Value(depth)) << id;
  // Building again (a second start-up) lists no child twice.
  init_run_stats();
  EXPECT_EQ(children("finance_dude_costs"), std::vector<std::string>{"nft_costs"});
}

// A statistic registered before its parent fails with the engine's error and is not
// registered; once the parent is, the same statistic joins it.
TEST_F(RunStats, AChildBeforeItsParentFailsAndIsNotRegistered) {
  const double count = engine::struct_names_count(RUN_STAT_INFO);
  std::string message = "<no failure>";
  try {
    engine::struct_new<RunStatInfo>("rs_orphan", "Orphan", "Cash of nobody's.", "rs_later");
  } catch (const engine::EngineError& e) {
    message = e.message();
  }
  // The depth is computed from the parent's, and an unregistered parent gives undefined, to which
  // one cannot be added.
  EXPECT_EQ(message, "unable to add undefined and number");
  EXPECT_FALSE(engine::struct_exists(RUN_STAT_INFO, "rs_orphan"));
  EXPECT_EQ(engine::struct_names_count(RUN_STAT_INFO), count);
  engine::struct_new<RunStatInfo>("rs_later", "", "", "total_earnings");
  engine::struct_new<RunStatInfo>("rs_orphan", "Orphan", "Cash of nobody's.", "rs_later");
  EXPECT_EQ(run_stat_get("rs_orphan")["depth"], Value(2));
  EXPECT_EQ(children("rs_later"), std::vector<std::string>{"rs_orphan"});
  EXPECT_EQ(children("total_earnings").back(), "rs_later");
}

TEST_F(RunStats, NamesAreTextKeysOfTheRunStatsSectionAndTheCountersHaveNone) {
  init_run_stats();
  // The name field holds a text key built from the id; run_stat_get_name turns it into the text to
  // show.
  EXPECT_EQ(str(run_stat_get("money_spent")["name"]), "run_stat_money_spent_name");
  EXPECT_EQ(run_stat_get_name("money_spent"), "Total Cash Spent");
  EXPECT_EQ(run_stat_get_name("nft_costs"), "NFT");
  // Two statistics may share a shown text, so only the id tells them apart.
  EXPECT_EQ(run_stat_get_name("nft_earnings"), "NFT");
  // The text's description wraps the statistic's own description, whose full stop stays inside the
  // quotes.
  EXPECT_EQ(str(engine::struct_get(LOCTEXT->info, "run_stat_fight_winnings_name")["description"]),
            "The name of a stat that gets tracked during a run. This stat represents 'Total "
            "winnings from fights this run.'.");
  EXPECT_EQ(str(LOCTEXT->sort_key_default), "run_stats");
  for (const char* counter : {"rs_jobs_ad", "rs_rto"}) {
    EXPECT_EQ(str(run_stat_get(counter)["id"]), counter);
    EXPECT_EQ(str(run_stat_get(counter)["name"]), "") << counter;
    EXPECT_EQ(str(run_stat_get(counter)["description"]), "") << counter;
    EXPECT_TRUE(run_stat_get(counter)["parent_stat"].is_undefined()) << counter;
    // An empty name registers no text, so the key that the id would have given must be absent.
    EXPECT_FALSE(
        engine::struct_exists(LOCTEXT->info, std::string("run_stat_") + counter + "_name"));
  }
}

TEST_F(RunStats, AnAmountAddsToTheStatisticAndEveryAncestorOnly) {
  const struct {
    const char* id;
    double amount;
    std::map<std::string, double> expected;  // every other statistic reads 0
  } cases[] = {
      {"fincalc_earnings",
       50,
       {{"fincalc_earnings", 50}, {"finance_dude_earnings", 50}, {"total_earnings", 50}}},
      {"nft_costs", 30, {{"nft_costs", 30}, {"finance_dude_costs", 30}, {"money_spent", 30}}},
      {"relic_spending", 12.5, {{"relic_spending", 12.5}, {"money_spent", 12.5}}},
      {"reroll_spending", -4, {{"reroll_spending", -4}, {"money_spent", -4}}},
      {"rs_jobs_ad", 1, {{"rs_jobs_ad", 1}}},
  };
  for (const auto& c : cases) {
    RUN_STATS = engine::struct_create();
    run_stat_increment(c.id, c.amount);
    // The second call shows that amounts add up: 12.5 twice reads 25, where overwriting would
    // leave 12.5.
    run_stat_increment(c.id, c.amount);
    // Going through every registered id also catches an amount that leaks to a sibling or down to
    // a child.
    for (const std::string& id : engine::struct_get_names_list(RUN_STAT_INFO)) {
      const auto it = c.expected.find(id);
      EXPECT_EQ(run_stat_get_value(id), Value(it == c.expected.end() ? 0 : 2 * it->second))
          << c.id << " -> " << id;
    }
  }
}

TEST_F(RunStats, AFreshRunReadsZeroAndAnUnknownIdReadsAsNothing) {
  for (const std::string& id : engine::struct_get_names_list(RUN_STAT_INFO)) {
    EXPECT_EQ(run_stat_get_value(id), Value(0)) << id;
  }
  EXPECT_EQ(run_stat_get_name("no_such_stat"), "XXXX");
  EXPECT_TRUE(run_stat_get("no_such_stat").is_undefined());
  EXPECT_EQ(run_stat_get_value("no_such_stat"), Value(0));
  // A key that exists but holds undefined reads as 0 too, the same as an absent one.
  engine::struct_set(RUN_STATS, "vault_earnings", engine::undefined);
  EXPECT_EQ(run_stat_get_value("vault_earnings"), Value(0));
  // An unregistered id is recorded on its own.
  run_stat_increment("no_such_stat", 3);
  // With no registered parent there is nothing to climb to, so the amount stays under its own key.
  EXPECT_EQ(run_stat_get_value("no_such_stat"), Value(3));
}

}  // namespace
}  // namespace skirmada::testing
