// The callback bus: what a rebuild collects from the roster's dude types, the owned relics and
// the wielded trinkets, the shuffled order that holds between rebuilds, and emissions that
// survive a rebuild or grow while they run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/zuvov/dude.h"
#include "tests/zuvov/zuvov_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class CallbackBusTest : public ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    RELICS_OWNED = engine::struct_create();
    RELIC_ACQUISITION_ORDER = engine::array_create(0);
    TRINKETS = engine::struct_create();
    TRINKETS_EQUIPPED = engine::struct_create();
  }
  void TearDown() override {
    RELICS = engine::struct_create();
    RELICS_OWNED = engine::struct_create();
    RELIC_ACQUISITION_ORDER = engine::array_create(0);
    TRINKETS = engine::struct_create();
    TRINKETS_EQUIPPED = engine::struct_create();
    ZuvovTest::TearDown();
  }

  // A hook that records its owner's tag in `fired`.
  Value hook(const std::string& tag) {
    return engine::function_value([this, tag](const Value&, engine::Args) {
      fired.push_back(tag);
      return Value();
    });
  }
  // An owner record of the bus's contract: effects with the hooks, callback_ids naming them.
  Value owner(const std::vector<std::pair<std::string, std::string>>& hooks) {
    const Value effects = engine::struct_create();
    const Value ids = engine::array_create(0);
    for (const auto& [name, tag] : hooks) {
      engine::struct_set(effects, name, hook(tag));
      engine::array_push(ids, Value(name));
    }
    return engine::struct_create({{"effects", effects}, {"callback_ids", ids}});
  }
  void relic(const std::string& id, const Value& record, bool owned) {
    engine::struct_set(RELICS, id, record);
    engine::array_push(RELIC_ACQUISITION_ORDER, Value(id));
    if (owned) engine::struct_set(RELICS_OWNED, id, true);
  }
  std::vector<std::string> fire(const std::string& event) {
    fired.clear();
    gameplay_callback_emit(event);
    return fired;
  }

  std::vector<std::string> fired;
};

using CallbackEventNameTest = ::testing::Test;

TEST_F(CallbackBusTest, NothingOwnedGivesAnEmptyMapAndSilentEmissions) {
  engine::struct_set(GAMEPLAY_CALLBACKS, "on_round_start", engine::array_of({hook("stale")}));
  gameplay_callbacks_refresh();
  EXPECT_EQ(engine::struct_names_count(GAMEPLAY_CALLBACKS), 0);
  EXPECT_TRUE(fire("on_round_start").empty());
}

TEST_F(CallbackBusTest, CollectsTypesOwnedRelicsAndWieldedTrinkets) {
  const Value hooks = engine::struct_create(
      {{"on_round_start", engine::function_value([this](const Value&, engine::Args) {
          fired.push_back("dude");
          return Value();
        })}});
  dude_type("bruiser", engine::struct_create({{"effects", hooks}}));
  dude_generate("bruiser");
  dude_generate("bruiser");  // a type registers once, however many dudes it has
  relic("r_owned", owner({{"on_round_start", "relic"}}), true);
  relic("r_dropped", owner({{"on_round_start", "dropped"}}), false);
  engine::struct_set(TRINKETS, "tr_shield",
                     owner({{"on_block_wearer", "block"}, {"on_round_start", "trinket"}}));
  engine::struct_set(TRINKETS, "tr_loose", owner({{"on_round_start", "loose"}}));
  engine::struct_set(TRINKETS_EQUIPPED, "tr_shield", "bruiser");
  engine::struct_set(TRINKETS_EQUIPPED, "tr_loose", Value());
  gameplay_callbacks_refresh();

  std::vector<std::string> round = fire("on_round_start");
  std::sort(round.begin(), round.end());
  EXPECT_EQ(round, (std::vector<std::string>{"dude", "relic", "trinket"}));
  EXPECT_EQ(fire("on_block_bruiser"), std::vector<std::string>{"block"});
  EXPECT_TRUE(fire("on_block_wearer").empty());

  // Re-equipped on another type, the block hook moves with the next rebuild.
  engine::struct_set(TRINKETS_EQUIPPED, "tr_shield", "other");
  gameplay_callbacks_refresh();
  EXPECT_TRUE(fire("on_block_bruiser").empty());
  EXPECT_EQ(fire("on_block_other"), std::vector<std::string>{"block"});
}

TEST_F(CallbackBusTest, OrderIsShuffledPerRebuildAndStableBetweenRebuilds) {
  for (int i = 0; i < 6; ++i) {
    relic("r_" + std::to_string(i), owner({{"on_round_start", std::to_string(i)}}), true);
  }
  engine::random_set_seed(99);
  gameplay_callbacks_refresh();
  const std::vector<std::string> first = fire("on_round_start");
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(fire("on_round_start"), first);  // the same until the next rebuild
  bool changed = false;
  for (int i = 0; i < 20 && !changed; ++i) {
    gameplay_callbacks_refresh();
    changed = fire("on_round_start") != first;
  }
  EXPECT_TRUE(changed);
  // The same generator state gives the same permutation: replays see the same order.
  engine::random_set_seed(99);
  gameplay_callbacks_refresh();
  EXPECT_EQ(fire("on_round_start"), first);
}

TEST_F(CallbackBusTest, AnEmissionFinishesOverItsListWhenAHookRebuilds) {
  relic("r_a", owner({{"on_hit", "a"}}), true);
  relic("r_b", owner({{"on_hit", "b"}}), true);
  gameplay_callbacks_refresh();
  Value list = engine::struct_get(GAMEPLAY_CALLBACKS, "on_hit");
  // A hook that rebuilds the map mid-emission (as acquiring a relic does), placed first.
  engine::array_insert(list, 0, engine::function_value([this](const Value&, engine::Args) {
                         fired.push_back("rebuild");
                         RELICS_OWNED = engine::struct_create();
                         gameplay_callbacks_refresh();
                         return Value();
                       }));
  std::vector<std::string> run = fire("on_hit");
  ASSERT_EQ(run.size(), 3u);
  EXPECT_EQ(run[0], "rebuild");
  EXPECT_TRUE(fire("on_hit").empty());  // the next emission sees the rebuilt map

  // Entries appended to the list being walked are called in the same emission; trait hooks
  // appended after a rebuild stay at the end, unshuffled.
  gameplay_callbacks_refresh();
  const Value grown = engine::array_create(0);
  engine::struct_set(GAMEPLAY_CALLBACKS, "on_grow", grown);
  engine::array_push(grown, engine::function_value([this, grown](const Value& data, engine::Args) {
                       fired.push_back("first");
                       EXPECT_TRUE(data.is_undefined());
                       engine::array_push(grown, hook("appended"));
                       return Value();
                     }));
  EXPECT_EQ(fire("on_grow"), (std::vector<std::string>{"first", "appended"}));
}

TEST_F(CallbackBusTest, JoinedEventNamesFireTheListOfTheJoinedName) {
  relic("r_typed", owner({{"on_take_damage_bruiser", "typed"}, {"on_take_damage_7", "numbered"}}),
        true);
  gameplay_callbacks_refresh();
  CallbackEventName take_damage_of("on_take_damage_");
  // Each suffix keeps its own name, whether it arrives as a text or as a value, first or again.
  const int32_t bruiser = take_damage_of.hash(Value("bruiser"));
  EXPECT_EQ(bruiser, engine::variable_get_hash("on_take_damage_bruiser"));
  EXPECT_EQ(take_damage_of.hash(std::string_view("bruiser")), bruiser);
  EXPECT_NE(take_damage_of.hash(Value("brute")), bruiser);
  EXPECT_EQ(take_damage_of.hash(Value(7)), engine::variable_get_hash("on_take_damage_7"));

  fired.clear();
  gameplay_callback_emit_hash(bruiser, Value("data"));
  gameplay_callback_emit_hash(take_damage_of.hash(Value(7)));
  gameplay_callback_emit_hash(take_damage_of.hash(Value("nobody")));  // no list: nothing fires
  EXPECT_EQ(fired, (std::vector<std::string>{"typed", "numbered"}));
}

TEST_F(CallbackEventNameTest, EverySuffixValueKeepsItsOwnJoinedNameThroughReuseAndEviction) {
  CallbackEventName killed_of("on_killed_");
  // Fresh string values, each dropped after use, so later ones may take the place (and the
  // address) of earlier ones; more of them than the names remembered by identity.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 40; ++i) {
      const std::string suffix = "type_" + std::to_string((i * 7 + round) % 40);
      const Value text = Value(suffix);
      EXPECT_EQ(killed_of.hash(text), engine::variable_get_hash("on_killed_" + suffix)) << suffix;
      EXPECT_EQ(killed_of.hash(text), engine::variable_get_hash("on_killed_" + suffix)) << suffix;
    }
  }
  // Two string values of one text give one name.
  EXPECT_EQ(killed_of.hash(Value("brute")), killed_of.hash(Value(std::string("br") + "ute")));
}

// The bus catches nothing: what a hook raises reaches the code that emitted the event, through
// either form of the emission and through a nested one, and the hooks after it are not called.
TEST_F(CallbackBusTest, AnErrorRaisedInAHookReachesTheEmitter) {
  const auto list = [this](const std::string& event, const Value& failing) {
    engine::struct_set(GAMEPLAY_CALLBACKS, event,
                       engine::array_of({hook("before"), failing, hook("after")}));
  };
  const Value thrower = engine::function_value(
      [](const Value&, engine::Args) -> Value { throw engine::EngineThrow(Value("hook failed")); });
  const Value out_of_bounds = engine::function_value(
      [](const Value&, engine::Args) { return engine::array_create(0).at(3); });
  GAMEPLAY_CALLBACKS = engine::struct_create();
  list("on_thrown_value", thrower);
  list("on_engine_error", out_of_bounds);
  list("on_nested", engine::function_value([](const Value&, engine::Args) {
         gameplay_callback_emit("on_thrown_value");
         return Value();
       }));
  struct Case {
    const char* label;
    std::function<void()> emit;
    std::string error;
    std::vector<std::string> fired;
  };
  const Case cases[] = {
      {"a thrown value",
       [] { gameplay_callback_emit("on_thrown_value", Value(1)); },
       "hook failed",
       {"before"}},
      {"by the name's hash",
       [] { gameplay_callback_emit_hash(engine::variable_get_hash("on_thrown_value")); },
       "hook failed",
       {"before"}},
      {"the engine's error",
       [] { gameplay_callback_emit("on_engine_error"); },
       "out of bounds",
       {"before"}},
      {"from a nested emission",
       [] { gameplay_callback_emit("on_nested"); },
       "hook failed",
       {"before", "before"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fired.clear();
    std::string error = "<no error>";
    try {
      c.emit();
    } catch (const engine::EngineThrow& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(fired, c.fired);
  }
}

TEST_F(CallbackBusTest, AnEventIsListenedToOnlyWithCallbacksListed) {
  relic("r_listened", owner({{"on_listened", "a"}}), true);
  gameplay_callbacks_refresh();
  engine::struct_set(GAMEPLAY_CALLBACKS, "on_emptied", engine::array_create(0));
  EXPECT_TRUE(gameplay_callback_listened_hash(engine::variable_get_hash("on_listened")));
  EXPECT_FALSE(gameplay_callback_listened_hash(engine::variable_get_hash("on_emptied")));
  EXPECT_FALSE(gameplay_callback_listened_hash(engine::variable_get_hash("on_nobody_listens")));
}

}  // namespace
}  // namespace skirmada::testing
