// The gold pairings: a roster's types paired each with each, "basic" left out, each pairing once
// and in the order first recorded; the backfill replays the best runs that reached their tier's
// gold-star round.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/tiers.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(GoldPairings, ARosterPairsEachTypeWithEachOtherOnce) {
  struct Case {
    const char* name;
    const char* before;  // GOLD_PAIRINGS before
    const char* roster;
    const char* after;
  };
  const Case cases[] = {
      {"two classes and a regular dude", "{}", "[\"knight\",\"basic\",\"medic\"]",
       "{\"knight\":[\"medic\"],\"medic\":[\"knight\"]}"},
      {"one class", "{}", "[\"ninja\"]", "{\"ninja\":[]}"},
      {"regular dudes only", "{}", "[\"basic\",\"basic\"]", "{}"},
      {"a type listed twice", "{}", "[\"a\",\"b\",\"a\",\"c\"]",
       "{\"a\":[\"b\",\"c\"],\"b\":[\"a\",\"c\"],\"c\":[\"a\",\"b\"]}"},
      {"the same roster again", "{\"a\":[\"b\"],\"b\":[\"a\"]}", "[\"a\",\"b\"]",
       "{\"a\":[\"b\"],\"b\":[\"a\"]}"},
      {"new partners after the earlier ones", "{\"a\":[\"x\",\"b\"],\"b\":[\"a\"]}",
       "[\"c\",\"a\",\"b\"]",
       "{\"a\":[\"x\",\"b\",\"c\"],\"b\":[\"a\",\"c\"],\"c\":[\"a\",\"b\"]}"},
      {"entries that are no ids", "{}", "[1,\"a\",null,\"b\"]", "{\"a\":[\"b\"],\"b\":[\"a\"]}"},
      {"no array", "{\"a\":[]}", "7", "{\"a\":[]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GOLD_PAIRINGS = json_parse(c.before);
    gold_pairings_record_roster(json_parse(c.roster));
    EXPECT_EQ(json_stringify(GOLD_PAIRINGS), c.after);
  }
}

TEST(GoldPairings, TheBackfillReplaysTheRunsThatReachedTheirGoldStarRound) {
  init_tiers();
  const double t1 = real(gold_star_round(1)), t3 = real(gold_star_round(3));
  ASSERT_LT(t1, t3);
  const auto run = [](const char* id, double round, const Value& rank, const char* roster) {
    const Value r = struct_create(
        {{"id", id}, {"best_round", round}, {"dude_type_roster", json_parse(roster)}});
    if (!rank.is_undefined()) struct_set(r, "rank", rank);
    struct_set(BEST_RUNS, id, r);
  };
  BEST_RUNS = struct_create();
  GOLD_PAIRINGS = struct_create();
  // The profile is loaded again while a tier-3 run is the selected one: a run without a tier
  // is still judged against tier 1's round.
  TIER = 3;
  run("A", t1, 1, "[\"a\",\"b\"]");          // reached tier 1's round
  run("B", t3 - 1, 3, "[\"c\",\"d\"]");      // short of tier 3's round, past tier 1's
  run("C", t1, undefined, "[\"e\",\"a\"]");  // no tier: tier 1
  run("D", t1 - 1, 1, "[\"f\",\"g\"]");      // short
  gold_pairings_backfill_best_runs();
  const char* expected = "{\"a\":[\"b\",\"e\"],\"b\":[\"a\"],\"e\":[\"a\"]}";
  EXPECT_EQ(json_stringify(GOLD_PAIRINGS), expected);
  gold_pairings_backfill_best_runs();  // again: nothing new
  EXPECT_EQ(json_stringify(GOLD_PAIRINGS), expected);
  TIER = 1;
  BEST_RUNS = struct_create();
  GOLD_PAIRINGS = struct_create();
}

}  // namespace
