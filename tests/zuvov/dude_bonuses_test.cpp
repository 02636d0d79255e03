// The bonus lines of the roster cards: registration through the three wrappers, the first
// registration of a source winning, and the order the stats recalculation leaves each list in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/trinkets/init_trinkets.h"
#include "src/items/trinkets/trinkets.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Bonuses are registered per dude type into lists held by DUDE_TYPE_BONUSES, and the stats
// recalculation sorts those lists. Tests that look at the order register from a hook that fires
// during the recalculation; the others call the wrappers directly and read the lists unsorted. The
// trinkets are initialised on top of the base fixture because trinket bonuses look up their icon
// by id.
class DudeBonuses : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    init_trinkets();
  }
  // A type without bonuses has no list at all and gives undefined, not an empty array.
  static Value list(const char* type) { return struct_get(DUDE_TYPE_BONUSES, type); }
  static std::vector<std::string> ids(const char* type) {
    std::vector<std::string> out;
    for (const Value& b : array_items(list(type))) out.push_back(engine::string(b["id"]));
    return out;
  }
  // Runs the recalculation with the hook registering its bonuses while stats are pushed.
  void recalculate_with(std::function<void()> hook) {
    // The subscription has to come before the recalculation that fires it. The hook is captured by
    // value, so the stored callback does not depend on this method's parameter staying alive.
    subscribe("on_stat_push", function_value([hook](const Value&, Args) {
                hook();
                return Value();
              }));
    generate("basic", 1);
    zuvov_recalculate_stats();
  }
};

TEST_F(DudeBonuses, SortIndexIsDirectionDigitAndId) {
  struct Case {
    Value direction;
    const char* index;
  };
  // The digit is the direction plus one, with undefined counted as zero: -1 gives 0, undefined
  // gives 1, and 1 gives 2. As the digit leads the text, comparing two indexes settles direction
  // before id.
  for (const Case& c : {Case{-1, "0_r_x"}, Case{undefined, "1_r_x"}, Case{1, "2_r_x"}}) {
    const Value b = struct_new<DudeBonus>(Value("r_x"), Value(3), Value("t"), false, c.direction);
    EXPECT_EQ(engine::string(b["sort_index"]), c.index);
  }
}

TEST_F(DudeBonuses, RecalculationOrdersEveryListByDirectionThenIdDescending) {
  recalculate_with([] {
    dude_bonus_add("basic", "b", 1, "b", false, -1);
    dude_bonus_add("basic", "a", 1, "a");
    dude_bonus_add("basic", "c", 1, "c");
    dude_bonus_add("basic", "d", 1, "d", false, 1);
    dude_bonus_add("other", "y", 1, "y");
    dude_bonus_add("other", "z", 1, "z", false, -1);
  });
  // The indexes are 0_b, 1_a, 1_c and 2_d; read from the highest down they give d, c, a, b.
  EXPECT_EQ(ids("basic"), (std::vector<std::string>{"d", "c", "a", "b"}));
  // Direction outranks the id: 1_y comes before 0_z although z is the later letter. The list is
  // sorted even though this test generates no dude of that type.
  EXPECT_EQ(ids("other"), (std::vector<std::string>{"y", "z"}));
  // The next recalculation starts from nothing.
  dude_bonuses_clear();
  EXPECT_TRUE(list("basic").is_undefined());
  EXPECT_EQ(struct_names_count(DUDE_TYPE_BONUSES), 0);
}

TEST_F(DudeBonuses, FirstRegistrationOfASourceWinsPerType) {
  recalculate_with([] {
    dude_bonus_add_relic("basic", "r_oregano", "first", -1);
    // The same source again with another text and the opposite direction: the whole entry is
    // ignored, not merged into the first.
    dude_bonus_add_relic("basic", "r_oregano", "second", 1);
    dude_bonus_add_trinket("basic", "tr_medical_license", "before", -1);
    // The same trinket counts as new here, because duplicates are looked for within one type's
    // list only.
    dude_bonus_add_trinket("brawler", "tr_medical_license", "after", 1);
  });
  // Both kept entries have direction -1, so the ids decide: 0_tr_medical_license is above
  // 0_r_oregano, as t follows r. The lookups by position below rely on this order.
  ASSERT_EQ(ids("basic"), (std::vector<std::string>{"tr_medical_license", "r_oregano"}));
  const Value trinket = list("basic").at(0), relic = list("basic").at(1);
  EXPECT_EQ(engine::string(relic["text"]), "first");
  EXPECT_EQ(relic["direction"], Value(-1));
  EXPECT_EQ(relic["icon"], relic_get_icon("r_oregano"));
  EXPECT_FALSE(static_cast<bool>(relic["trinket"]));
  EXPECT_TRUE(static_cast<bool>(trinket["trinket"]));
  EXPECT_EQ(trinket["icon"], trinket_get_icon("tr_medical_license"));
  EXPECT_EQ(trinket["direction"], Value(-1));
  ASSERT_EQ(ids("brawler"), (std::vector<std::string>{"tr_medical_license"}));
  EXPECT_EQ(list("brawler").at(0)["direction"], Value(1));
}

TEST_F(DudeBonuses, DudeTypeSourceForOneTypeOrAnArray) {
  // No recalculation runs in this test, so the lists are emptied by hand to make position 0 the
  // entry added here.
  dude_bonuses_clear();
  dude_bonus_add_from_dude_type("basic", "lich", "thralls", 1);
  // With an array each type gets its own entry, and the direction passed in is not kept: 1 goes
  // in, undefined is stored, and the index takes the middle digit.
  dude_bonus_add_from_dude_type(array_of({"a1", "a2", "a3"}), "lich", "all", 1);
  const Value one = list("basic").at(0);
  EXPECT_EQ(one["direction"], Value(1));
  EXPECT_EQ(one["icon"], dude_type_get_icon("lich"));
  EXPECT_FALSE(static_cast<bool>(one["trinket"]));
  for (const char* type : {"a1", "a2", "a3"}) {
    ASSERT_EQ(array_length(list(type)), 1u) << type;
    EXPECT_TRUE(list(type).at(0)["direction"].is_undefined()) << type;
    EXPECT_EQ(engine::string(list(type).at(0)["sort_index"]), "1_lich") << type;
  }
  // Names come back in the order they were first added, the array's types following in array
  // order.
  EXPECT_EQ(struct_get_names_list(DUDE_TYPE_BONUSES),
            (std::vector<std::string>{"basic", "a1", "a2", "a3"}));
}

}  // namespace
