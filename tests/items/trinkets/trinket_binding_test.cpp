// Binding trinkets to dude types: acquisitions with and without a displaced trinket, the pool
// of available trinkets, the random offers and clearing the binding.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/random.h"
#include "src/battle/gameplay_callbacks.h"
#include "tests/items/trinkets/trinkets_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Checks that a trinket and a dude type form an exclusive pair, and that the records of it stay in
// step. The pair is stored in both directions, with the owned ids and the acquisition order kept
// beside it, and trinket_acquire updates them together after undoing pairs that conflict. The pool
// of available trinkets is what is registered minus what is owned. Offers are drawn from that pool
// with the engine's random generator, so tests that compare draws set its seed first.
class TrinketBindingTest : public TrinketsTest {
 protected:
  void SetUp() override {
    TrinketsTest::SetUp();
    // The pool sizes and draw counts in the tests below rest on these five ids, less those a test
    // binds.
    for (const char* id : {"tr_a", "tr_b", "tr_c", "tr_d", "tr_therapy"}) trinket(id);
  }
  // The acquisition order as "id@dude_type" entries.
  static std::vector<std::string> order() {
    // Each entry also ends in the item type. A relic, which has no dude type, reads
    // "tr_a@undefined:relic".
    std::vector<std::string> out;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(ITEM_ACQUISITION_ORDER));
         ++i) {
      const Value item = ITEM_ACQUISITION_ORDER.at(i);
      out.push_back(engine::string(item["id"]) + "@" + engine::string(item["dude_type"]) + ":" +
                    engine::string(item["type"]));
    }
    return out;
  }
  // Takes its argument by value, so the caller's list keeps its order.
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  // Checks that both records and the owned list describe the same pairs.
  static void expect_consistent() {
    const auto names = engine::struct_get_names_list(TRINKETS_EQUIPPED);
    // The owned ids need not be in the order of the struct's names, so both sides are sorted
    // before they are compared.
    EXPECT_EQ(sorted(strings(TRINKET_IDS_OWNED)), sorted(names));
    // The loop below starts from the trinkets and would miss a dude type that still points at a
    // trinket it has lost. Equal counts rule that out.
    EXPECT_EQ(engine::struct_names_count(DUDE_TYPE_TRINKETS),
              engine::struct_names_count(TRINKETS_EQUIPPED));
    for (const std::string& t : names) {
      EXPECT_EQ(dude_type_get_trinket_id(trinket_get_dude_type(Value(t))), Value(t)) << t;
    }
  }
};

TEST_F(TrinketBindingTest, BindingToAFreeTypeAddsThePairEverywhere) {
  trinket_acquire("tr_a", "knight");
  EXPECT_EQ(trinket_get_dude_type("tr_a"), Value("knight"));
  EXPECT_EQ(dude_type_get_trinket_id("knight"), Value("tr_a"));
  EXPECT_TRUE(trinket_owned("tr_a"));
  EXPECT_EQ(strings(TRINKET_IDS_OWNED), std::vector<std::string>{"tr_a"});
  EXPECT_EQ(order(), std::vector<std::string>{"tr_a@knight:trinket"});
  expect_consistent();
  // Look-ups of unbound or unregistered ids.
  EXPECT_TRUE(trinket_get_dude_type("tr_b").is_undefined());
  EXPECT_TRUE(dude_type_get_trinket_id("medic").is_undefined());
  EXPECT_FALSE(trinket_owned("tr_nothing"));
  // An undefined id is accepted and counts as not owned.
  EXPECT_FALSE(trinket_owned(Value()));
}

TEST_F(TrinketBindingTest, ADisplacedTrinketLosesItsFirstEntryAndIsAvailableAgain) {
  // This relic shares its id with a trinket and comes first in the list, so a removal that matched
  // on the id alone would take the wrong entry.
  engine::array_push(ITEM_ACQUISITION_ORDER,
                     Value(engine::struct_new<AcquiredItem>(Value("tr_a"), Value("relic"))));
  trinket_acquire("tr_a", "knight");
  trinket_acquire("tr_b", "medic");
  trinket_acquire("tr_c", "knight");
  EXPECT_FALSE(trinket_owned("tr_a"));
  EXPECT_EQ(dude_type_get_trinket_id("knight"), Value("tr_c"));
  // Only the trinket entry goes; a relic of the same id keeps its own.
  EXPECT_EQ(order(), (std::vector<std::string>{"tr_a@undefined:relic", "tr_b@medic:trinket",
                                               "tr_c@knight:trinket"}));
  // tr_a is back at its place in registration order, not added at the end.
  EXPECT_EQ(strings(trinkets_get_available()),
            (std::vector<std::string>{"tr_a", "tr_d", "tr_therapy"}));
  expect_consistent();
  // A displaced trinket without an entry is no obstacle.
  ITEM_ACQUISITION_ORDER = engine::array_create(0);
  trinket_acquire("tr_d", "medic");
  EXPECT_EQ(order(), std::vector<std::string>{"tr_d@medic:trinket"});
  expect_consistent();
}

TEST_F(TrinketBindingTest, TheSamePairAgainMovesItsEntryToTheEndAndRerunsEverything) {
  trinket_acquire("tr_therapy", "knight");
  trinket_acquire("tr_b", "medic");
  trinket_acquire("tr_therapy", "knight");
  EXPECT_EQ(order(), (std::vector<std::string>{"tr_b@medic:trinket", "tr_therapy@knight:trinket"}));
  EXPECT_EQ(dude_type_get_trinket_id("knight"), Value("tr_therapy"));
  // Progress counts acquisitions of tr_therapy, so binding it twice to the same type gives 2. The
  // acquisition of tr_a further down leaves it there.
  EXPECT_EQ(engine::struct_get(ACHIEVEMENT_PROGRESS, "safe_space")["progress"], Value(2));
  expect_consistent();
  trinket_acquire("tr_a", "ninja");
  EXPECT_EQ(engine::struct_get(ACHIEVEMENT_PROGRESS, "safe_space")["progress"], Value(2));
}

TEST_F(TrinketBindingTest, ATrinketBoundElsewhereLeavesItsOldWielderFirst) {
  trinket_acquire("tr_a", "knight");
  trinket_acquire("tr_a", "medic");
  EXPECT_EQ(trinket_get_dude_type("tr_a"), Value("medic"));
  // Without this release the knight would still point at tr_a, and one trinket would have two
  // wielders.
  EXPECT_TRUE(dude_type_get_trinket_id("knight").is_undefined());
  EXPECT_EQ(order(), std::vector<std::string>{"tr_a@medic:trinket"});
  expect_consistent();
}

TEST_F(TrinketBindingTest, TheBusIsRebuiltBeforeTheStatsSoStatHooksActAtOnce) {
  std::vector<std::string> calls;
  // Both hooks log into one list, so the test can tell which of them ran during the acquisition
  // and which on a later emit.
  const Value effects = engine::struct_create(
      {{"on_stat_push", engine::function_value([&](const Value&, engine::Args) {
          calls.push_back("push");
          return Value();
        })},
       {"on_block_wearer", engine::function_value([&](const Value&, engine::Args) {
          calls.push_back("block");
          return Value();
        })}});
  trinket("tr_hooked", engine::struct_create({{"effects", effects}}));
  trinket_acquire("tr_hooked", "knight");
  // The acquisition itself pushes the stats. The hook can run at that moment only if it is already
  // on the bus, which is why the bus is rebuilt first.
  EXPECT_EQ(calls, std::vector<std::string>{"push"});
  calls.clear();
  // A hook declared with the suffix _wearer is registered under the type that wears the trinket,
  // here on_block_knight.
  gameplay_callback_emit("on_block_knight");
  EXPECT_EQ(calls, std::vector<std::string>{"block"});
  // Displaced, its hooks leave the bus with the next acquisition.
  trinket_acquire("tr_a", "knight");
  calls.clear();
  gameplay_callback_emit("on_block_knight");
  gameplay_callback_emit("on_stat_push");
  EXPECT_TRUE(calls.empty());
}

TEST_F(TrinketBindingTest, ABoundIdThatIsNotRegisteredIsSkippedByTheBus) {
  int blocks = 0;
  const Value effects = engine::struct_create(
      {{"on_block_wearer", engine::function_value([&](const Value&, engine::Args) {
          ++blocks;
          return Value();
        })}});
  trinket("tr_hooked", engine::struct_create({{"effects", effects}}));
  // As a save of another version leaves it: a pair whose trinket this one lacks.
  engine::struct_set(TRINKETS_EQUIPPED, "tr_gone", "medic");
  engine::struct_set(DUDE_TYPE_TRINKETS, "medic", "tr_gone");
  trinket_acquire("tr_hooked", "knight");
  gameplay_callback_emit("on_block_knight");
  EXPECT_EQ(blocks, 1);
  // The unknown trinket adds no event for its type, yet it stays owned: the rebuild skips the pair
  // and does not delete it.
  EXPECT_TRUE(engine::struct_get(GAMEPLAY_CALLBACKS, "on_block_medic").is_undefined());
  EXPECT_TRUE(trinket_owned("tr_gone"));
}

TEST_F(TrinketBindingTest, OptionsDrawDistinctAvailableIdsUpToTheCount) {
  trinket_acquire("tr_therapy", "knight");
  // Four ids are available, since tr_therapy is bound. An undefined count means 3, a fraction is
  // cut down so 2.7 draws 2, zero and negative counts draw none, and 9 draws the four there are.
  struct Case {
    Value count;
    size_t drawn;
  } cases[] = {{Value(), 3}, {Value(2.7), 2}, {Value(0), 0}, {Value(-1), 0}, {Value(9), 4}};
  for (const Case& c : cases) {
    for (int seed = 0; seed < 20; ++seed) {
      engine::random_set_seed(seed);
      const std::vector<std::string> got = strings(trinkets_generate_options(c.count));
      ASSERT_EQ(got.size(), c.drawn) << engine::string(c.count);
      // A set drops duplicates, so equal sizes prove that no id was drawn twice.
      EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size());
      EXPECT_EQ(std::count(got.begin(), got.end(), "tr_therapy"), 0);
    }
  }
  // The default count is 3 when the argument is left out too.
  EXPECT_EQ(engine::array_length(trinkets_generate_options()), 3u);
}

TEST_F(TrinketBindingTest, DrawsAreUniformReproducibleAndRespectAnArrayExclusion) {
  std::set<std::string> firsts;
  for (int seed = 0; seed < 60; ++seed) {
    engine::random_set_seed(seed);
    const Value previous = trinkets_generate_options();
    firsts.insert(engine::string(previous.at(0)));
    // Excluded ids count as unavailable for this draw, so asking for three yields just two.
    const std::vector<std::string> next = strings(trinkets_generate_options(3, previous));
    // Five trinkets, three excluded: the two others in some order.
    EXPECT_EQ(sorted(next).size(), 2u);
    for (const std::string& id : next) {
      EXPECT_FALSE(engine::array_contains(previous, Value(id))) << id;
    }
  }
  EXPECT_EQ(firsts.size(), 5u);  // every id can come first
  engine::random_set_seed(7);
  // The generator is set to the same seed before both draws, so order as well as content has to
  // match.
  const std::vector<std::string> once = strings(trinkets_generate_options());
  engine::random_set_seed(7);
  EXPECT_EQ(strings(trinkets_generate_options()), once);
  // A value that is no array excludes nothing.
  EXPECT_EQ(engine::array_length(trinkets_generate_options(5, Value("tr_a"))), 5u);
}

TEST_F(TrinketBindingTest, OptionsFromOneUnownedListDrawAsFreshOptionsAlongAChain) {
  trinket_acquire("tr_b", "knight");
  for (int seed = 0; seed < 12; ++seed) {
    SCOPED_TRACE(seed);
    // A chain of option sets, each leaving out the one before; the first also an id no list has.
    std::vector<std::vector<std::string>> fresh, reused;
    engine::random_set_seed(seed);
    // An excluded id that no list contains must change nothing, neither the ids drawn nor the
    // random numbers used up.
    Value previous = engine::array_of({"tr_none"});
    for (int i = 0; i < 6; ++i) {
      // The last of the six asks for more than there are: four are unowned and the previous two
      // are excluded, so it yields two.
      previous = trinkets_generate_options(i == 5 ? Value(9) : Value(2), previous);
      fresh.push_back(strings(previous));
    }
    // Both chains start from the same seed. They can match over six draws only if both functions
    // use up random numbers in the same way, so a change to one has to be made in the other.
    engine::random_set_seed(seed);
    const Value unowned = trinkets_get_available();
    const std::vector<std::string> before = strings(unowned);
    previous = engine::array_of({"tr_none"});
    for (int i = 0; i < 6; ++i) {
      previous = trinkets_options_from(unowned, i == 5 ? Value(9) : Value(2), previous);
      reused.push_back(strings(previous));
    }
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(strings(unowned), before);  // the list is left as it was
  }
}

TEST_F(TrinketBindingTest, FewerAvailableThanAskedGivesThemAllThenNone) {
  trinket_acquire("tr_a", "t1");
  trinket_acquire("tr_b", "t2");
  trinket_acquire("tr_c", "t3");
  // The order of an offer is random even when it holds the whole pool, hence the sorting.
  EXPECT_EQ(sorted(strings(trinkets_generate_options())),
            (std::vector<std::string>{"tr_d", "tr_therapy"}));
  trinket_acquire("tr_d", "t4");
  trinket_acquire("tr_therapy", "t5");
  // With everything owned the result is an empty array, so a caller can still take its length.
  EXPECT_EQ(engine::array_length(trinkets_generate_options()), 0u);
  EXPECT_EQ(engine::array_length(trinkets_get_available()), 0u);
}

TEST_F(TrinketBindingTest, ClearingLeavesNothingOwnedAndTheOrderAlone) {
  trinket_acquire("tr_a", "knight");
  // Keeps hold of the list from before the clearing, to tell replacing it from emptying it in
  // place.
  const Value owned = TRINKET_IDS_OWNED;
  trinkets_clear();
  for (const char* id : {"tr_a", "tr_b", "tr_c", "tr_d", "tr_therapy"}) {
    EXPECT_FALSE(trinket_owned(id)) << id;
  }
  EXPECT_TRUE(dude_type_get_trinket_id("knight").is_undefined());
  EXPECT_EQ(engine::array_length(TRINKET_IDS_OWNED), 0u);
  EXPECT_EQ(engine::array_length(owned), 1u);  // a new list, not the old one emptied
  // The acquisition order outlives the clearing, so it can name trinkets that are no longer owned.
  EXPECT_EQ(order(), std::vector<std::string>{"tr_a@knight:trinket"});
}

}  // namespace
}  // namespace skirmada::testing
