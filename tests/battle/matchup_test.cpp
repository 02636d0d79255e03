// The difficulty curve and its inverse, matchup records, the enemy generation of every kind on a
// small table of enemy types, and the boss fights: scaling, choice per round and the boss
// matchup.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/economy.h"
#include "src/battle/matchup.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "tests/core/log/debug_capture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

TEST(DifficultyCurve, ReferenceTable) {
  struct Row {
    double round, score, challenged;
  };
  const Row rows[] = {
      {1, 0.65, 1.4625},         {2, 1.3338, 3.0011},        {10, 8.1892, 18.4256},
      {20, 21.8062, 49.0640},    {40, 74.9940, 168.7364},    {60, 193.2793, 434.8785},
      {61, 205.6419, 462.6942},  {80, 619.4281, 1393.7132},  {99, 1587.1864, 3571.1694},
      {100, 825.0914, 825.0914}, {110, 1173.1900, 1173.1900}};
  for (const Row& r : rows) {
    EXPECT_NEAR(round_get_difficulty_score(r.round), r.score, 0.0001) << r.round;
    EXPECT_NEAR(round_get_difficulty_score(r.round, true), r.challenged, 0.0001) << r.round;
  }
}

TEST(DifficultyCurve, InverseFindsTheFirstRoundReachingTheScore) {
  struct Row {
    double score;
    bool challenge;
    double round;
  };
  const Row rows[] = {{0.65, false, 1}, {0.66, false, 2},  {0.66, true, 1},  {0, false, 1},
                      {-5, false, 1},   {1000, false, 90}, {1000, true, 75}, {1600, false, 120}};
  for (const Row& r : rows) {
    EXPECT_EQ(difficulty_score_get_round(r.score, r.challenge), r.round) << r.score;
  }
  EXPECT_EQ(difficulty_score_get_round(INFINITY), 1);
  EXPECT_EQ(difficulty_score_get_round(NAN), 1);
  EXPECT_EQ(difficulty_score_get_round("lots"), 1);
}

// A small table of enemy types replacing the real one for the test.
class MatchupTable : public ::testing::Test {
 protected:
  Value saved_types, saved_array, saved_tier_info, saved_matchups, saved_prior, saved_fights,
      saved_fight_ids, saved_for_rounds, saved_mod_ids;

  void SetUp() override {
    saved_types = ANIMAL_TYPES;
    saved_array = ANIMAL_TYPES_ARRAY;
    saved_tier_info = TIER_INFO;
    saved_matchups = MATCHUPS;
    saved_prior = PRIOR_MATCHUPS;
    saved_fights = BOSS_FIGHTS;
    saved_fight_ids = BOSS_FIGHT_IDS;
    saved_for_rounds = BOSS_FIGHTS_FOR_ROUNDS;
    saved_mod_ids = ARENA_MODIFIER_IDS;
    ANIMAL_TYPES = engine::struct_create();
    ANIMAL_TYPES_ARRAY = engine::array_create(0);
    TIER_INFO = engine::array_create(0);
    TIER = 1;
    MATCHUPS = engine::array_create(0);
    PRIOR_MATCHUPS = engine::array_create(0);
    init_economy();
    BOSS_FIGHTS = engine::struct_create();
    BOSS_FIGHT_IDS = engine::array_create(0);
    BOSS_FIGHTS_FOR_ROUNDS = engine::struct_create();
    engine::random_set_seed(11);
    add("toddler", 1);
  }
  void TearDown() override {
    ANIMAL_TYPES = saved_types;
    ANIMAL_TYPES_ARRAY = saved_array;
    TIER_INFO = saved_tier_info;
    MATCHUPS = saved_matchups;
    PRIOR_MATCHUPS = saved_prior;
    BOSS_FIGHTS = saved_fights;
    BOSS_FIGHT_IDS = saved_fight_ids;
    BOSS_FIGHTS_FOR_ROUNDS = saved_for_rounds;
    ARENA_MODIFIER_IDS = saved_mod_ids;
  }
  static void add(const char* id, double difficulty, double start = 0, Value end = Value(),
                  Value tiers = engine::array_of({1, 2, 3})) {
    const Value t = engine::struct_create({{"id", id},
                                           {"difficulty_index", difficulty},
                                           {"starting_week", start},
                                           {"ending_week", end},
                                           {"tiers", tiers}});
    engine::struct_set(ANIMAL_TYPES, id, t);
    engine::array_push(ANIMAL_TYPES_ARRAY, t);
  }
  static Value make(double week, bool challenge = false, bool avoid = true, bool promoter = false,
                    Value type_force = Value()) {
    return Value(engine::make_ref<Matchup>(week, challenge, avoid, promoter, Value(), type_force));
  }
  static std::set<std::string> names(const Value& m) {
    std::set<std::string> out;
    for (const auto& n : engine::struct_get_names_list(m["enemies"])) out.insert(n);
    return out;
  }
  static double count(const Value& m, const char* id) {
    return engine::real(engine::struct_get(m["enemies"], id));
  }
};

TEST_F(MatchupTable, RoundOneIsTenToddlersAsABrawlWhateverTheKindAsked) {
  for (const Value& force : {Value(), Value("swarm"), Value("triple")}) {
    const Value m = make(1, false, true, false, force);
    EXPECT_EQ(names(m), std::set<std::string>{"toddler"});
    EXPECT_EQ(count(m, "toddler"), 10);
    EXPECT_EQ(m["type"], Value("brawl"));
    EXPECT_DOUBLE_EQ(engine::real(m["difficulty_score"]), 10);
  }
}

TEST_F(MatchupTable, BudgetPayoutAndTierMutator) {
  // The budget is read back from a one-type brawl of a cheap type.
  add("unit", 0.003);
  engine::random_set_seed(5);
  const Value plain = make(2, false, false, false, "brawl");
  EXPECT_DOUBLE_EQ(engine::real(plain["payout"]), matchup_get_payout(2));
  const Value hard = make(2, true, false, false, "brawl");
  EXPECT_DOUBLE_EQ(engine::real(hard["payout"]), engine::round(matchup_get_payout(2) * 1.5));
  // Challenge budget of round 2: max(2.0527, 2.0007) within the 5 % variation.
  const double units = count(hard, "unit");
  EXPECT_GE(units * 0.003, 2.0527 * 0.95 - 0.001);
  EXPECT_LE(units * 0.003, 2.0527 * 1.05 + 0.001);
  // A tier mutator of +100 % doubles the budget.
  TIER_INFO = engine::array_of(
      {Value(), engine::struct_create(
                    {{"mutators", engine::struct_create({{"mut_matchup_difficulty", 1}})}})});
  const Value doubled = make(2, false, false, false, "brawl");
  const double b = count(doubled, "unit") * 0.003;
  EXPECT_GE(b, 2 * 1.3338 * 0.95 - 0.001);
  EXPECT_LE(b, 2 * 1.3338 * 1.05 + 0.001);
}

TEST_F(MatchupTable, ChallengePayoutRoundsHalvesToEven) {
  // 5 x 1.5 = 7.5 -> 8 and 3 x 1.5 = 4.5 -> 4: the payout base set so that round 2 pays them.
  for (const auto& [base, expected] : {std::pair{4.0, 8.0}, std::pair{2.0, 4.0}}) {
    MATCHUP_PAYOUT_BASE = base;
    MATCHUP_PAYOUT_WEEKLY_GROWTH = 1;
    const Value m = make(2, true, false);
    EXPECT_EQ(engine::real(m["payout"]), expected);
  }
}

TEST_F(MatchupTable, KindsByRoundAndPromoter) {
  add("a", 0.2);
  add("b", 0.3);
  add("c", 0.5);
  add("d", 0.7);
  for (const auto& [week, promoter, allowed] :
       {std::tuple{5.0, false, std::set<std::string>{"swarm", "brawl", "double"}},
        std::tuple{12.0, false,
                   std::set<std::string>{"swarm", "brawl", "double", "entourage", "triple"}},
        std::tuple{12.0, true, std::set<std::string>{"swarm", "brawl", "double", "entourage"}}}) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(make(week, false, false, promoter)["type"].str());
    EXPECT_EQ(seen, allowed) << week << promoter;
  }
}

TEST_F(MatchupTable, AForcedKindCountsOnlyWhenSet) {
  add("a", 0.2);
  add("b", 0.5);
  // Neither undefined nor the null pointer forces a kind: each draws one of the round's kinds
  // and fields enemies; a named kind is taken as it stands.
  const std::set<std::string> kinds{"swarm", "brawl", "double"};
  for (const Value& unset : {Value(), engine::pointer_null}) {
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
      const Value m = make(5, false, false, false, unset);
      seen.insert(m["type"].str());
      EXPECT_GT(engine::struct_names_count(m["enemies"]), 0);
    }
    EXPECT_EQ(seen, kinds);
  }
  EXPECT_EQ(make(5, false, false, false, "swarm")["type"].str(), "swarm");
}

TEST_F(MatchupTable, AvailableTypesFollowTierAndRoundRange) {
  add("early", 1, 0, 5);
  add("late", 1, 10);
  add("tier3", 1, 0, Value(), engine::array_of({3}));
  auto ids = [](const Value& list) {
    std::string s;
    for (int i = 0; i < engine::array_length(list); ++i) s += list[i]["id"].str() + " ";
    return s;
  };
  EXPECT_EQ(ids(enemies_get_available_for_round(5, 1)), "toddler early ");
  EXPECT_EQ(ids(enemies_get_available_for_round(6, 1)), "toddler ");
  EXPECT_EQ(ids(enemies_get_available_for_round(10, 3)), "toddler late tier3 ");
}

TEST_F(MatchupTable, BrawlAndSwarmFitTheirCrowds) {
  // Round 10, brawl aims at 15 to 40 enemies. The budget is about 8.19.
  add("big", 2);    // ~5 enemies: ranked, out of range
  add("mid", 0.3);  // ~28: in range
  for (int i = 0; i < 50; ++i) {
    const Value m = make(10, false, false, false, "brawl");
    ASSERT_EQ(names(m).size(), 1u);
    const std::string id = *names(m).begin();
    EXPECT_TRUE(id == "big" || id == "mid" || id == "toddler") << id;
    // ceil(budget / cost) enemies, the budget within 5 % of round 10's score.
    const double cost = engine::real(animal_type_get(id)["difficulty_index"]);
    EXPECT_GE(count(m, id.c_str()) * cost, 8.1892 * 0.95);
    EXPECT_LT((count(m, id.c_str()) - 1) * cost, 8.1892 * 1.05);
  }
  // Swarm: a type too strong for 5 enemies is never taken; with none fitting, toddlers.
  ANIMAL_TYPES_ARRAY = engine::array_create(0);
  ANIMAL_TYPES = engine::struct_create();
  add("toddler", 100);
  add("huge", 50);
  const Value s = make(10, false, false, false, "swarm");
  EXPECT_EQ(names(s), std::set<std::string>{"toddler"});
}

TEST_F(MatchupTable, BrawlWithFiveInRangeTypesPicksAmongAllOfThem) {
  for (const char* id : {"p", "q", "r", "s", "t"}) add(id, 0.3);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(*names(make(10, false, false, false, "brawl")).begin());
  EXPECT_EQ(seen, (std::set<std::string>{"p", "q", "r", "s", "t"}));
}

TEST_F(MatchupTable, TripleUsesThreeDifferentTypesOrTheNearest) {
  add("a", 0.5);
  add("b", 0.4);
  add("c", 0.25);
  for (int i = 0; i < 30; ++i) {
    const Value m = make(12, false, false, false, "triple");
    EXPECT_EQ(names(m).size(), 3u);
  }
  // Nothing fits 2 to 20 in a slot: the nearest type by count takes ceil(budget / cost).
  ANIMAL_TYPES_ARRAY = engine::array_create(0);
  ANIMAL_TYPES = engine::struct_create();
  add("toddler", 0.01);  // hundreds per slot
  add("tiny", 0.02);
  add("small", 0.05);
  const Value m = make(12, false, false, false, "triple");
  EXPECT_EQ(names(m), (std::set<std::string>{"toddler", "tiny", "small"}));
  const double b = engine::real(m["difficulty_score"]);
  EXPECT_GT(b, 0);
}

TEST_F(MatchupTable, DoubleNeverTakesEightyPercentAndFallsBackToToddlers) {
  add("a", 0.5);
  add("b", 0.4);
  add("heavy", 7);  // one costs most of the round-12 budget (about 10.3)
  for (int i = 0; i < 50; ++i) {
    const Value m = make(12, false, false, false, "double");
    EXPECT_EQ(names(m).count("heavy"), 0u);
    EXPECT_EQ(names(m).size(), 2u);
  }
  // Only toddlers fit the first slot: the second finds nothing and toddlers take the budget.
  ANIMAL_TYPES_ARRAY = engine::array_create(0);
  ANIMAL_TYPES = engine::struct_create();
  add("toddler", 0.6);
  const Value m = make(12, false, false, false, "double");
  EXPECT_EQ(names(m), std::set<std::string>{"toddler"});
}

TEST_F(MatchupTable, EntourageHasOneLeaderAndFollowers) {
  add("boss", 7);
  add("minion", 0.2);
  for (int i = 0; i < 30; ++i) {
    const Value m = make(12, false, false, false, "entourage");
    double leaders = 0;
    for (const auto& n : names(m)) leaders += count(m, n.c_str()) == 1 ? 1 : 0;
    EXPECT_GE(leaders, 1);
    EXPECT_EQ(names(m).size(), 2u);
  }
  // No type available at all: toddlers stand in.
  ANIMAL_TYPES_ARRAY = engine::array_create(0);
  ANIMAL_TYPES = engine::struct_create();
  add("toddler", 1, 500);
  const Value m = make(12, false, false, false, "entourage");
  EXPECT_EQ(names(m), std::set<std::string>{"toddler"});
}

TEST_F(MatchupTable, UnknownForcedKindGivesAnEmptySet) {
  const Value m = make(12, false, false, false, "picnic");
  EXPECT_EQ(engine::struct_names_count(m["enemies"]), 0);
  EXPECT_EQ(engine::real(m["difficulty_score"]), 0);
}

TEST_F(MatchupTable, ChecksAvoidSharedTypesAndLastRoundsSets) {
  for (const char* id : {"a", "b", "c", "d", "e", "f"}) add(id, 0.3);
  const Value first = make(10, false, true, false, "brawl");
  engine::array_push(MATCHUPS, first);
  for (int i = 0; i < 20; ++i) {
    const Value second = make(10, true, true, false, "brawl");
    EXPECT_TRUE(names(second) != names(first));
  }
  // The repeat check compares sets of types: a map listing b then a equals one of a then b.
  const Value prior =
      engine::struct_create({{"enemies", engine::struct_create({{"b", 1}, {"a", 2}})}});
  PRIOR_MATCHUPS = engine::array_of({prior});
  auto& m = *engine::struct_cast<Matchup>(first);
  EXPECT_TRUE(m._matchup_is_repeat(engine::struct_create({{"a", 5}, {"b", 5}})));
  EXPECT_FALSE(m._matchup_is_repeat(engine::struct_create({{"a", 5}})));
  EXPECT_TRUE(m._matchup_is_unique(first["enemies"]));  // itself is skipped
}

TEST_F(MatchupTable, DifficultyScoreSkipsUnknownTypes) {
  add("x", 1.5);
  add("y", 4);
  const Value rec = engine::struct_create(
      {{"enemies", engine::struct_create({{"x", 3}, {"y", 2}, {"gone", 7}})}});
  matchup_calculate_difficulty_score(rec);
  EXPECT_DOUBLE_EQ(engine::real(rec["difficulty_score"]), 12.5);
  const Value empty = engine::struct_create({{"enemies", engine::struct_create()}});
  matchup_calculate_difficulty_score(empty);
  EXPECT_EQ(engine::real(empty["difficulty_score"]), 0);
}

TEST_F(MatchupTable, EnemiesToFitKeepsTheNearestThenOnlyInRange) {
  // Budget 100, range 10 to 20.
  add("f1", 9);  // 11: in range
  add("f2", 4);  // 25: 5 out
  add("f3", 3);  // 33: 13 out
  add("f4", 2);  // 50: 30 out
  const Value types =
      engine::array_of({animal_type_get("f4"), animal_type_get("f3"), animal_type_get("f2"),
                        animal_type_get("f1"), animal_type_get("toddler")});
  const Value out = matchup_get_enemies_to_fit(types, 100, 10, 20);
  std::string got;
  for (int i = 0; i < engine::array_length(out); ++i) got += out[i]["type"].str() + " ";
  EXPECT_EQ(got, "f1 f2 f3 ");  // toddler (100, 80 out) and f4 dropped past the first three
  EXPECT_EQ(out[0]["diff_sort_key"], Value("0000_000001"));
}

TEST_F(MatchupTable, BossScalingSharesTheBudgetLeft) {
  add("a", 10);
  add("b", 4);
  add("c", 30);
  // A fight whose budget is just under 100: round 20's challenge score scaled by the boost.
  const double boost = 99.99 / round_get_difficulty_score(20, true);
  const Value props = engine::struct_create(
      {{"week", 20},
       {"difficulty_boost", boost},
       {"enemies", engine::array_of({"a", 2, "b", Value(), "c", Value(), "missing", Value()})}});
  DebugCapture capture;
  const auto info = engine::make_ref<BossFightInfo>("fight", props);
  // The unknown type is skipped with a warning from the fight's own code.
  ASSERT_EQ(capture.lines.size(), 1u);
  std::string caller, message;
  ASSERT_TRUE(split_echo_line(capture.lines[0], &caller, nullptr, &message));
  EXPECT_EQ(caller, "Struct.BossFightInfo");
  EXPECT_EQ(message, "WARNING: Boss fight fight names an unknown enemy type, skipped: missing ");
  EXPECT_EQ(engine::real(engine::struct_get(info->enemies, "b")), 10);
  EXPECT_EQ(engine::real(engine::struct_get(info->enemies, "c")), 2);
  EXPECT_DOUBLE_EQ(engine::real(info->difficulty_score), 120);
  EXPECT_FALSE(engine::struct_exists(info->enemies, "missing"));
  // From round 100 the round fed to the curve is raised, not the result.
  const Value late = engine::struct_create(
      {{"week", 100}, {"difficulty_boost", 1.1}, {"enemies", engine::array_of({"b", Value()})}});
  const auto l = engine::make_ref<BossFightInfo>("late", late);
  EXPECT_EQ(engine::real(engine::struct_get(l->enemies, "b")),
            std::ceil(round_get_difficulty_score(154, true) / 4));
  EXPECT_ANY_THROW(engine::make_ref<BossFightInfo>("late", late));
}

// A fight id that is already defined fails the assertion with its message parts, whether the
// first fight came from the boss table or from another definition, and the second is not
// registered.
TEST_F(MatchupTable, ARepeatedBossFightIdFailsItsAssertion) {
  init_bosses();
  const Value first_table_fight = boss_fight_get("boss_horse_sized_duck");
  const Value props = engine::struct_create(
      {{"week", 40}, {"tiers", engine::array_of({2})}, {"enemies", engine::array_of({"b", 1})}});
  engine::make_ref<BossFightInfo>("own", props);
  const Value first_own_fight = boss_fight_get("own");
  const double ids = engine::array_length(BOSS_FIGHT_IDS);
  for (const char* id : {"own", "boss_horse_sized_duck"}) {
    SCOPED_TRACE(id);
    std::string message = "<no failure>";
    try {
      engine::make_ref<BossFightInfo>(id, props);
    } catch (const engine::EngineThrow& e) {
      message = engine::string(e.value());
    }
    EXPECT_EQ(message, std::string("Boss fight ID ") + id + " already exists. ");
    EXPECT_EQ(engine::array_length(BOSS_FIGHT_IDS), ids);
  }
  EXPECT_TRUE(boss_fight_get("own").same(first_own_fight));
  EXPECT_TRUE(boss_fight_get("boss_horse_sized_duck").same(first_table_fight));
}

// A definition whose enemies cannot be scaled fails with the engine's error and is not
// registered: the table keeps no record of it, and the id stays free for a later definition.
TEST_F(MatchupTable, ABossFightThatCannotBeScaledIsNotRegistered) {
  const double ids = engine::array_length(BOSS_FIGHT_IDS);
  struct Case {
    const char* label;
    Value props;
    const char* message;
  };
  const Case cases[] = {
      {"no week", engine::struct_create({{"enemies", engine::array_of({"toddler", 1})}}),
       "unable to convert undefined to number"},
      {"a week that is no number",
       engine::struct_create({{"week", "soon"}, {"enemies", engine::array_of({"toddler", 1})}}),
       "unable to convert string \"soon\" to number"},
      {"a boost that is no number",
       engine::struct_create({{"week", 20},
                              {"difficulty_boost", "lots"},
                              {"enemies", engine::array_of({"toddler", 1})}}),
       "unable to convert string \"lots\" to number"},
      {"a count that is no number",
       engine::struct_create({{"week", 20}, {"enemies", engine::array_of({"toddler", "two"})}}),
       "unable to convert string \"two\" to number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string message = "<no failure>";
    try {
      engine::make_ref<BossFightInfo>("unscaled", c.props);
    } catch (const engine::EngineError& e) {
      message = e.message();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_FALSE(engine::struct_exists(BOSS_FIGHTS, "unscaled"));
    EXPECT_EQ(engine::array_length(BOSS_FIGHT_IDS), ids);
  }
  const Value props =
      engine::struct_create({{"week", 20}, {"enemies", engine::array_of({"toddler", 1})}});
  engine::make_ref<BossFightInfo>("unscaled", props);
  EXPECT_EQ(boss_fight_get("unscaled")["enemies"]["toddler"], Value(1));
  EXPECT_EQ(BOSS_FIGHT_IDS[static_cast<int>(ids)], Value("unscaled"));
}

TEST_F(MatchupTable, BossChoicesPerRoundAndRefresh) {
  ARENA_MODIFIER_IDS = engine::array_of({"m1", "m2", "m3"});
  auto fight = [](const char* id, double week, Value tiers, Value banned = Value()) {
    engine::make_ref<BossFightInfo>(
        id, engine::struct_create({{"week", week},
                                   {"tiers", tiers},
                                   {"banned_modifiers", banned},
                                   {"enemies", engine::array_of({"toddler", 5})}}));
  };
  const Value all = engine::array_of({1, 2, 3});
  for (double w : {20, 40, 60, 80, 100}) fight(("f" + std::to_string(int(w))).c_str(), w, all);
  for (int w = 101; w <= 110; ++w) fight(("g" + std::to_string(w)).c_str(), w, all);
  fight("only3", 120, engine::array_of({3}));
  fight("banned", 20, engine::array_of({2}), engine::array_of({"m1", "m3"}));
  TIER = 1;
  skirmada::testing::DebugCapture capture;
  boss_fights_refresh();
  // Every boss round of the table has a fight designed for it: no warning.
  for (const std::string& line : capture.lines) {
    EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
  }
  for (int r : {20, 40, 60, 80, 100, 101, 105}) {
    EXPECT_TRUE(engine::struct_exists(BOSS_FIGHTS_FOR_ROUNDS, std::to_string(r))) << r;
  }
  EXPECT_FALSE(engine::struct_exists(BOSS_FIGHTS_FOR_ROUNDS, "106"));
  EXPECT_EQ(boss_fight_get_for_round(20)["id"], Value("f20"));
  // Fallback: the tier's latest fight, never the tier-3 one.
  capture.lines.clear();
  EXPECT_EQ(boss_fight_get_for_round(150)["id"], Value("g110"));
  // The fallback is reported once, when the choice is made; a stored choice is read silently.
  EXPECT_EQ(boss_fight_get_for_round(150)["id"], Value("g110"));
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(skirmada::testing::echo_message(capture.lines[0]),
            "WARNING: No boss fights found for round 150 -- picking highest boss fight ID: g110 ");
  // A stale record is dropped; without generation the round then has none.
  engine::struct_set(BOSS_FIGHTS_FOR_ROUNDS, "40",
                     engine::struct_create({{"id", "gone"}, {"arena_modifiers", Value()}}));
  EXPECT_TRUE(boss_fight_get_for_round(40, 1, false).is_undefined());
  EXPECT_FALSE(engine::struct_exists(BOSS_FIGHTS_FOR_ROUNDS, "40"));
  // A stored choice stands for another tier; banned modifiers are never rolled.
  EXPECT_EQ(boss_fight_get_for_round(20, 2)["id"], Value("f20"));
  for (int i = 0; i < 20; ++i) {
    const Value mods = boss_get_random_arena_modifiers("banned");
    ASSERT_EQ(engine::array_length(mods), 1);
    EXPECT_EQ(mods[0], Value("m2"));
  }
  ARENA_MODIFIER_IDS = engine::array_of({"m1", "m3"});
  EXPECT_EQ(engine::array_length(boss_get_random_arena_modifiers("banned")), 0);
}

TEST_F(MatchupTable, BossRoundsCopyTheirFight) {
  ARENA_MODIFIER_IDS = engine::array_of({"m1"});
  engine::make_ref<BossFightInfo>(
      "f40", engine::struct_create({{"week", 40}, {"enemies", engine::array_of({"toddler", 7})}}));
  const Value m = make(40, false, true, false, "swarm");
  EXPECT_EQ(m["type"], Value("boss"));
  EXPECT_EQ(count(m, "toddler"), 7);
  EXPECT_EQ(m["arena_modifiers"][0], Value("m1"));
  engine::struct_set(m["enemies"], "toddler", 1);
  engine::array_push(m["arena_modifiers"], "m2");
  EXPECT_EQ(engine::real(engine::struct_get(boss_fight_get("f40")["enemies"], "toddler")), 7);
  EXPECT_EQ(engine::array_length(boss_fight_get_for_round(40)["arena_modifiers"]), 1);
}

}  // namespace
}  // namespace skirmada::testing
