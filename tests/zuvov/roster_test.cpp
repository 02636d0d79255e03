// The roster: combatant ids, adding and deleting dudes, the counts and battle counters, the
// roster order with its neighbour effects and the neighbour queries.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "src/combat/combatant_hp.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude_type.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Roster : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    // The types the start-up registers already are taken as they stand.
    for (const char* t : {"knight", "ninja", "medic", "time", "general", "finance"}) {
      if (dude_type_get(t).is_undefined()) dude_type(t);
    }
    dude_type("skel", struct_create({{"temporary", true}}));
  }
  static std::vector<std::string> order() {
    std::vector<std::string> out;
    for (const Value& t : array_items(ROSTER_ORDER)) out.push_back(t.str());
    return out;
  }
  static void set_order(std::initializer_list<const char*> types) {
    ROSTER_ORDER = array_create(0);
    for (const char* t : types) array_push(ROSTER_ORDER, Value(t));
  }
};

TEST_F(Roster, CombatantIdsAreThreeCharactersAndGrowAfterEachClash) {
  const std::string first = "bcdfghjklmnpqrstvwxz", rest = "0123456789" + first;
  for (int i = 0; i < 50; ++i) {
    const std::string id = _combatant_id_generate();
    ASSERT_EQ(id.size(), 3u);
    EXPECT_NE(first.find(id[0]), std::string::npos);
    EXPECT_NE(rest.find(id[1]), std::string::npos);
    EXPECT_NE(rest.find(id[2]), std::string::npos);
  }
  // A clash with a dude or with an enemy makes the next candidate one character longer.
  for (Value* registry : {&ZUVOV, &ANIMALS}) {
    random_set_seed(77);
    const std::string drawn = _combatant_id_generate();
    random_set_seed(77);
    struct_set(*registry, drawn, true);
    EXPECT_EQ(_combatant_id_generate().size(), 4u);
    *registry = struct_create();
  }
  EXPECT_EQ(dude_generate("knight", "k01")["id"], Value("k01"));
}

TEST_F(Roster, NewTypesTakeTheLastSlotThatNoNeighbourEffectHolds) {
  struct Case {
    std::initializer_list<const char*> before;
    const char* added;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{"basic", "time", "ninja"}, "medic", {"medic", "basic", "time", "ninja"}},
      {{"basic", "knight", "ninja"}, "medic", {"basic", "knight", "medic", "ninja"}},
      {{"basic", "time"}, "medic", {"basic", "time", "medic"}},
      {{"general", "knight", "ninja"}, "medic", {"general", "knight", "medic", "ninja"}},
      {{"knight", "general", "ninja"}, "medic", {"knight", "medic", "general", "ninja"}},
      // Without its relic, finance acts on nobody.
      {{"basic", "finance", "ninja"}, "medic", {"basic", "finance", "medic", "ninja"}},
      {{"basic", "knight", "ninja"}, "ninja", {"basic", "knight", "ninja"}},
      {{"basic", "knight", "ninja"}, "skel", {"basic", "knight", "ninja"}},
  };
  for (const Case& c : cases) {
    set_order(c.before);
    dude_type_add_to_roster(c.added);
    EXPECT_EQ(order(), c.after) << c.added;
  }
  set_order({"knight", "time", "ninja"});
  EXPECT_FALSE(roster_slot_has_neighbor_effect(0));
  EXPECT_TRUE(roster_slot_has_neighbor_effect(1));
  EXPECT_TRUE(roster_slot_has_neighbor_effect(2));
  EXPECT_FALSE(roster_slot_has_neighbor_effect(3));
}

TEST_F(Roster, NeighbourQueriesDoNotWrapAround) {
  generate("knight", 2);
  generate("ninja", 1);
  EXPECT_EQ(order(), (std::vector<std::string>{"knight", "ninja"}));
  EXPECT_TRUE(roster_get_prior_dude_type("knight").is_undefined());
  EXPECT_TRUE(roster_get_next_dude_type("ninja").is_undefined());
  EXPECT_EQ(roster_get_next_dude_type("knight"), Value("ninja"));
  EXPECT_TRUE(roster_get_nth_dude_type(-1).is_undefined());
  EXPECT_TRUE(roster_get_nth_dude_type(2).is_undefined());
  EXPECT_EQ(array_length(roster_get_adjacent_dude_types("medic")), 0);
  EXPECT_EQ(array_length(roster_get_adjacent_dude_ids("ninja")), 2);
  EXPECT_TRUE(roster_get_first_dude_ids().same(dude_type_get_dude_ids("knight")));
  EXPECT_EQ(array_length(roster_get_last_dude_ids()), 1);
}

TEST_F(Roster, CountsDeletionAndThePurgeOfSummons) {
  generate("knight", 2);
  generate("skel", 1);
  generate("skel", 1);
  generate("basic", 1);
  EXPECT_EQ(order(), (std::vector<std::string>{"knight", "basic"}));
  EXPECT_EQ(roster_get_num_zuvov_of_type("knight"), 2);
  EXPECT_EQ(roster_get_num_zuvov_of_type("medic"), 0);
  EXPECT_EQ(roster_get_num_zuvov_excluding_types("basic"), 4);
  EXPECT_EQ(roster_get_num_zuvov_excluding_types(array_create(0)), 5);
  EXPECT_EQ(array_length(dude_types_get_dude_ids(array_of({Value("knight"), Value("knight")}))), 2);
  EXPECT_FALSE(dude_type_get_dude_ids("medic").same(dude_type_get_dude_ids("medic")));
  zuvov_purge_temporary();
  EXPECT_EQ(array_length(DUDE_IDS), 3);
  EXPECT_FALSE(struct_exists(DUDE_TALLY, "skel"));
  EXPECT_FALSE(struct_exists(DUDE_IDS_BY_TYPE, "skel"));
  const Value knights = dude_type_get_dude_ids("knight");
  dude_delete(knights.at(0));
  EXPECT_EQ(struct_get(DUDE_TALLY, "knight"), Value(1));
  EXPECT_EQ(order(), (std::vector<std::string>{"knight", "basic"}));
  dude_delete(dude_type_get_dude_ids("knight").at(0));
  EXPECT_EQ(order(), (std::vector<std::string>{"basic"}));
  EXPECT_FALSE(struct_exists(DUDE_IDS_BY_TYPE, "knight"));
}

TEST_F(Roster, TheRebuildCountsKnockedOutDudesAndTheRefreshDropsEmptyTypes) {
  generate("knight", 2);
  generate("skel", 1);
  const Value knight = dude_get(DUDE_IDS.at(0));
  const Value skel = dude_get(DUDE_IDS.at(2));
  dude_knock_out(knight["id"]);
  EXPECT_EQ(knight["knockout_rounds"], Value(4));  // the stat 3, plus 1
  struct_set(skel, "knockout_rounds", 1);
  roster_refresh_num_unconscious_zuvov();
  EXPECT_EQ(NUM_UNCONSCIOUS_ZUVOV, Value(2));
  EXPECT_EQ(NUM_REVIVABLE_ZUVOV, Value(1));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(1));
  EXPECT_EQ(struct_get(NUM_ZUVOV_REMAINING_BY_TYPE, "knight"), Value(1));
  EXPECT_EQ(dude_type_get_num_conscious("knight"), 1);
  // The standard mode drops a type without dudes; the others keep a class type but never basic.
  for (const char* mode : {"classic", "daily_challenge"}) {
    GAME_MODE = mode;
    set_order({"basic", "medic", "knight"});
    roster_order_refresh();
    const std::vector<std::string> expected = std::string(mode) == "classic"
                                                  ? std::vector<std::string>{"knight"}
                                                  : std::vector<std::string>{"medic", "knight"};
    EXPECT_EQ(order(), expected);
  }
}

// The battle counters as a rebuild leaves them: each struct's fields in order, with each
// value's kind, and the three counts.
std::vector<std::string> battle_counters() {
  std::vector<std::string> out;
  for (const Value* s : {&ZUVOV_ACTIVE, &NUM_ZUVOV_REMAINING_BY_TYPE, &UNCONSCIOUS_ZUVOV_BY_ID}) {
    for (const std::string& name : struct_get_names_list(*s)) {
      const Value v = struct_get(*s, name);
      out.push_back(name + "=" + std::string(typeof_(v)) + ":" + engine::string(v));
    }
    out.push_back("|");
  }
  for (const Value* n : {&NUM_ZUVOV_ACTIVE, &NUM_UNCONSCIOUS_ZUVOV, &NUM_REVIVABLE_ZUVOV}) {
    out.push_back(std::string(typeof_(*n)) + ":" + engine::string(*n));
  }
  return out;
}

// The rebuild as the roster's named queries make it, one dude after another.
void rebuild_by_name() {
  NUM_ZUVOV_ACTIVE = 0;
  ZUVOV_ACTIVE = struct_create();
  UNCONSCIOUS_ZUVOV_BY_ID = struct_create();
  NUM_ZUVOV_REMAINING_BY_TYPE = struct_create();
  NUM_REVIVABLE_ZUVOV = 0;
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) {
    if (dude_is_knocked_out(id)) {
      struct_set(UNCONSCIOUS_ZUVOV_BY_ID, id.str(), true);
      if (!dude_is_temporary(id)) NUM_REVIVABLE_ZUVOV += 1;
    } else {
      dude_set_active(id);
    }
  }
  NUM_UNCONSCIOUS_ZUVOV = struct_names_count(UNCONSCIOUS_ZUVOV_BY_ID);
}

TEST_F(Roster, TheRebuildMatchesTheNamedQueriesAsTheRosterChanges) {
  generate("knight", 2);
  generate("ninja", 1);
  generate("knight", 1);
  generate("skel", 2);
  generate("medic", 1);
  const auto id = [](int i) { return DUDE_IDS.at(i); };
  // Each step changes the roster between two rebuilds, the first left as it is.
  const std::vector<std::function<void()>> steps = {
      [] {},
      [&] {
        dude_knock_out(id(1));
        struct_set(dude_get(id(4)), "knockout_rounds", 2);  // a knocked-out summon
      },
      [&] {
        // Other strings at the same places of the list, and one dude listed twice.
        const Value a = id(0), b = id(3);
        DUDE_IDS.array_obj()->items[0] = Value(b.str());
        DUDE_IDS.array_obj()->items[3] = Value(a.str());
        array_push(DUDE_IDS, Value(b.str()));
      },
      [&] {
        struct_set(dude_get(id(1)), "knockout_rounds", 0);  // revived
        struct_set(dude_get(id(2)), "type", Value(std::string("kni") + "ght"));
        struct_remove(dude_get(id(5)), "knockout_rounds");
      },
      [&] {
        // A dude of no string type, an id without a dude and an id that is no string.
        struct_set(dude_get(id(6)), "type", 7);
        array_push(DUDE_IDS, Value("gone"));
        array_push(DUDE_IDS, 12);
      },
  };
  for (size_t step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE(step);
    steps[step]();
    rebuild_by_name();
    const std::vector<std::string> by_name = battle_counters();
    roster_refresh_num_unconscious_zuvov();
    EXPECT_EQ(battle_counters(), by_name);
  }
}

// The counters' structs a rebuild finds are the last rebuild's, which it may fill again in place
// when nothing else holds them; one held elsewhere keeps what it had.
TEST_F(Roster, ARebuildAfterARebuildMatchesTheNamedQueries) {
  generate("knight", 2);
  generate("ninja", 1);
  generate("skel", 1);
  const auto id = [](int i) { return DUDE_IDS.at(i); };
  const std::vector<std::function<void()>> steps = {
      [] {},
      [] {},
      [&] { dude_knock_out(id(1)); },
      [&] { struct_set(dude_get(id(1)), "knockout_rounds", 0); },
      [&] {
        // The same types in the same order with other counts.
        struct_set(dude_get(id(1)), "type", "ninja");
      },
      [&] { dude_knock_out(id(3)); },
      [] {},
  };
  roster_refresh_num_unconscious_zuvov();
  for (size_t step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE(step);
    steps[step]();
    // The named rebuild works on structs of its own; the last rebuild's are put back after it.
    Value counters[3] = {std::move(ZUVOV_ACTIVE), std::move(NUM_ZUVOV_REMAINING_BY_TYPE),
                         std::move(UNCONSCIOUS_ZUVOV_BY_ID)};
    rebuild_by_name();
    const std::vector<std::string> by_name = battle_counters();
    ZUVOV_ACTIVE = std::move(counters[0]);
    NUM_ZUVOV_REMAINING_BY_TYPE = std::move(counters[1]);
    UNCONSCIOUS_ZUVOV_BY_ID = std::move(counters[2]);
    const Value held = step % 2 == 1 ? NUM_ZUVOV_REMAINING_BY_TYPE : Value();
    const std::vector<std::string> held_before = battle_counters();
    roster_refresh_num_unconscious_zuvov();
    EXPECT_EQ(battle_counters(), by_name);
    if (!held.is_undefined()) {
      EXPECT_FALSE(held.same(NUM_ZUVOV_REMAINING_BY_TYPE));
      const Value now = NUM_ZUVOV_REMAINING_BY_TYPE;
      NUM_ZUVOV_REMAINING_BY_TYPE = held;
      const std::vector<std::string> held_after = battle_counters();
      NUM_ZUVOV_REMAINING_BY_TYPE = now;
      // The held struct's part of the counters (between the first and second separator).
      const auto part = [](const std::vector<std::string>& c) {
        const auto first = std::find(c.begin(), c.end(), "|");
        return std::vector<std::string>(first + 1, std::find(first + 1, c.end(), "|"));
      };
      EXPECT_EQ(part(held_after), part(held_before));
    }
  }
}

TEST_F(Roster, TheRanchRosterListIsRebuiltFromTheOrder) {
  ranch_roster_repopulate_zuvov();  // no list on screen: nothing
  tl_parse(struct_create(
      {{"id", "dude_list"}, {"cells", array_of({struct_create({{"id", "stale"}})})}}));
  generate("knight", 1);
  generate("ninja", 1);
  ranch_roster_repopulate_zuvov();
  const Value cells = struct_cast<Trellane>(tl_get_frame("dude_list"))->cells;
  ASSERT_EQ(array_length(cells), 5);  // the cards between three drop gutters
  EXPECT_EQ(cells.at(1)["id"], Value("ranch_dude_knight"));
  EXPECT_EQ(cells.at(3)["id"], Value("ranch_dude_ninja"));
  EXPECT_FALSE(tl_exists("stale"));
}

TEST_F(Roster, HealingSparesTheKnockedOutAndClearingEmptiesEverything) {
  generate("knight", 2);
  const Value a = dude_get(DUDE_IDS.at(0)), b = dude_get(DUDE_IDS.at(1));
  combatant_hp_set_percent(a, 0.5);
  combatant_hp_set_percent(b, 0.25);
  struct_set(b, "knockout_rounds", 2);
  zuvov_heal_all();
  EXPECT_EQ(a["hp_percent"], Value(1));
  EXPECT_EQ(b["hp_percent"], Value(0.25));
  EXPECT_TRUE(a["stats"].same(b["stats"]));  // one template for the type
  const Value id = a["id"];
  zuvov_clear();
  EXPECT_TRUE(dude_get(id).is_undefined());
  EXPECT_EQ(array_length(ROSTER_ORDER), 0);
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(0));
}

}  // namespace
