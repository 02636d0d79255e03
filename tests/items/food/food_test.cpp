// Food: the eight food types and the twelve stats' values as the start-up defines them, eating a
// meal, its bonuses at every stat recalculation, and the bonus texts.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/items/food/food.h"
#include "src/run/item_acquisition_order.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/zuvov_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Feeds meals to a roster of two dude types and reads the raised stats back from the shared
// templates in STAT_TEMPLATES, not from fighters. SetUp fills the food registries, empties the
// global meal records and puts one dude of each type on the roster, so "eater" can be fed while
// "other" serves as the control. Most tests feed through eat and compare with a stat taken
// beforehand; the rest check the registries, the meal ids and the bonus texts. FOOD and FOOD_IDS
// are globals, so they are emptied again in TearDown.
class FoodTest : public ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    init_food_types();
    FOOD = engine::struct_create();
    FOOD_IDS = engine::array_create(0);
    ITEM_ACQUISITION_ORDER = engine::array_create(0);
    dude_type("eater");
    dude_type("other");
    generate("eater", 1);
    generate("other", 1);
    // Comes last because a template is built only for a type that has a dude on the roster; the
    // plain values the tests start from are read after it.
    zuvov_recalculate_stats();
  }
  void TearDown() override {
    FOOD = engine::struct_create();
    FOOD_IDS = engine::array_create(0);
    ZuvovTest::TearDown();
  }
  static double stat(const char* type, const char* id) {
    return engine::real(engine::struct_get(STAT_TEMPLATES, type)["stats"][id]);
  }
  static std::vector<std::string> strings(const Value& a) {
    std::vector<std::string> out;
    for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(a)); ++i) {
      out.push_back(engine::string(a.at(i)));
    }
    return out;
  }
  // Callers read raised stats right after this with no recalculation of their own, so they rely on
  // food_consume to bring the templates up to date.
  static Value eat(const char* type, const char* second, const char* eater = "eater") {
    const Value meal = Value(engine::struct_new<Food>(Value(type), Value(second)));
    food_consume(meal, Value(eater));
    return meal;
  }
};

TEST_F(FoodTest, TheRegistriesHoldTheTablesInOrder) {
  // Compares element by element, so a changed order fails just as a missing entry does.
  EXPECT_EQ(strings(FOOD_TYPE_IDS),
            (std::vector<std::string>{"ft_chili_dog", "ft_taco", "ft_red_curry", "ft_hot_pot",
                                      "ft_pretzel", "ft_baguette", "ft_naan", "ft_ramen"}));
  EXPECT_EQ(strings(FOOD_SECONDARY_STATS),
            (std::vector<std::string>{"hpmax", "toughness", "deflection", "evasion", "block_chance",
                                      "attack_speed", "damage", "speed", "cleave", "crit_chance",
                                      "crit_damage", "healing_surge"}));
  EXPECT_EQ(food_type_get_main_stat("ft_naan"), Value("cleave"));
  EXPECT_EQ(food_type_get_name("ft_red_curry"), "Red Curry");
  EXPECT_EQ(food_type_get("ft_red_curry")["name"], Value("food_ft_red_curry_name"));
  EXPECT_TRUE(food_type_get_icon("ft_taco").is_ref());
  EXPECT_EQ(food_stat_values_get("cleave")["secondary"], Value(0.25));
  // A stat id, a relic id and a food that does not exist: the food lookup must answer undefined
  // for each, not find an entry of another registry.
  for (const char* unknown : {"hpmax", "r_oregano", "ft_pizza"}) {
    EXPECT_TRUE(food_type_get(Value(unknown)).is_undefined()) << unknown;
  }
  EXPECT_TRUE(food_stat_values_get("dps").is_undefined());
  // Every stat's secondary is half its primary.
  for (const std::string& s : strings(FOOD_SECONDARY_STATS)) {
    const Value v = food_stat_values_get(Value(s));
    EXPECT_DOUBLE_EQ(engine::real(v["secondary"]) * 2, engine::real(v["primary"])) << s;
  }
}

TEST_F(FoodTest, NothingEatenChangesNothing) {
  const double hpmax = stat("eater", "hpmax");
  // Called directly, with FOOD empty, to show that the pass itself leaves the template alone.
  food_stats_apply();
  EXPECT_DOUBLE_EQ(stat("eater", "hpmax"), hpmax);
  EXPECT_FALSE(dude_type_has_consumed_food("eater"));
  EXPECT_TRUE(dude_type_get_food_id("eater").is_undefined());
}

TEST_F(FoodTest, AMealRaisesItsEatersStatsAtEveryRecalculation) {
  const double hpmax = stat("eater", "hpmax"), speed = stat("eater", "speed");
  const double other_hpmax = stat("other", "hpmax");
  // Main and second stat the same: once, by the sum.
  const Value first = eat("ft_chili_dog", "hpmax");
  // Main 20 % and second 10 % fall on one stat and are added first: 1 + 0.2 + 0.1 = 1.3. Applied
  // one after the other they would give 1.2 * 1.1 = 1.32.
  EXPECT_NEAR(stat("eater", "hpmax"), hpmax * 1.3, 1e-6);
  EXPECT_DOUBLE_EQ(stat("other", "hpmax"), other_hpmax);
  // A second meal adds to it; a recalculation does not pile them up.
  const Value second = eat("ft_chili_dog", "speed");
  // Bonuses within a meal add up, but separate meals multiply: 1.3 * 1.2 = 1.56, where a plain sum
  // would give 1.5.
  EXPECT_NEAR(stat("eater", "hpmax"), hpmax * 1.3 * 1.2, 1e-6);
  EXPECT_NEAR(stat("eater", "speed"), speed * 1.2, 1e-9);
  zuvov_recalculate_stats();
  zuvov_recalculate_stats();
  EXPECT_NEAR(stat("eater", "hpmax"), hpmax * 1.3 * 1.2, 1e-6);
  EXPECT_TRUE(dude_type_has_consumed_food("eater"));
  // With two meals eaten, the lookup by type answers with the first one.
  EXPECT_EQ(dude_type_get_food_id("eater"), first["id"]);
  EXPECT_EQ(second["dude_type"], Value("eater"));
  EXPECT_EQ(food_get(second["id"]), second);
  EXPECT_EQ(strings(FOOD_IDS),
            (std::vector<std::string>{engine::string(first["id"]), engine::string(second["id"])}));
  // Each meal joined the acquisition order.
  ASSERT_EQ(engine::array_length(ITEM_ACQUISITION_ORDER), 2u);
  EXPECT_EQ(ITEM_ACQUISITION_ORDER.at(1)["type"], Value("food"));
  EXPECT_EQ(ITEM_ACQUISITION_ORDER.at(1)["id"], second["id"]);
  // A chance stat combines as a chance.
  const double evasion = stat("other", "evasion");
  eat("ft_baguette", "evasion", "other");
  // The 0.15 is 10 % main plus 5 % second. It cuts the chance of not evading instead of being
  // added: an evasion of 0.1 would become 1 - 0.9 * 0.85 = 0.235, not 0.25.
  EXPECT_NEAR(stat("other", "evasion"), 1 - (1 - evasion) * (1 - 0.15), 1e-9);
}

// The eater's template is rebuilt only while a dude of his type is on the roster: with all of
// them gone his meals do not pile up at each recalculation, and they count once he is back.
TEST_F(FoodTest, AMealOfATypeThatLeftTheRosterDoesNotGather) {
  const double hpmax = stat("eater", "hpmax");
  eat("ft_chili_dog", "hpmax");
  zuvov_clear();
  generate("other", 1);
  // Read after the roster has changed, since only the later recalculations must leave it alone.
  // Applying the meal on each of the three would multiply it by 1.3 three times, about 2.2 in all.
  const double left = stat("eater", "hpmax");
  for (int i = 0; i < 3; ++i) zuvov_recalculate_stats();
  EXPECT_DOUBLE_EQ(stat("eater", "hpmax"), left);
  generate("eater", 1);
  zuvov_recalculate_stats();
  // One bonus on the plain value from before the meal, so the absence has neither lost the meal
  // nor counted it twice.
  EXPECT_NEAR(stat("eater", "hpmax"), hpmax * 1.3, 1e-6);
}

TEST_F(FoodTest, MealIdsAreFourCharactersFromAConsonantAndNeverRepeat) {
  std::set<std::string> seen;
  // Twenty letters, without the vowels and y. With thirty characters for each of the other three
  // places there are 20 * 27,000 = 540,000 possible ids.
  const std::string consonants = "bcdfghjklmnpqrstvwxz";
  const std::string rest = "0123456789" + consonants;
  for (int i = 0; i < 60; ++i) {
    const std::string id = engine::string(eat("ft_taco", "damage")["id"]);
    ASSERT_EQ(id.size(), 4u);
    EXPECT_NE(consonants.find(id[0]), std::string::npos) << id;
    for (size_t c = 1; c < 4; ++c) EXPECT_NE(rest.find(id[c]), std::string::npos) << id;
    // insert reports false in second when the id is already in the set, which is how a repeat
    // shows.
    EXPECT_TRUE(seen.insert(id).second) << id;
  }
  // Meals are stored under their ids, so sixty entries mean that no meal took the place of
  // another.
  EXPECT_EQ(engine::struct_names_count(FOOD), 60);
}

TEST_F(FoodTest, BonusTextsShowWholePercentsInValueColour) {
  struct Case {
    const char* main;
    const char* second;
    std::vector<std::string> parts;
    bool has_secondary;
  } cases[] = {
      {"hpmax", "hpmax", {"30%"}, false},
      {"hpmax", "speed", {"20%", "20%", " and "}, true},
      {"toughness", "evasion", {"10%", "5%"}, true},
      {"evasion", "evasion", {"15%"}, false},
  };
  // Equal stats are merged into one percentage, 10 % + 5 % = 15 % for evasion, and then there is
  // no secondary text. Different stats keep their own: toughness as main gives 10 %, evasion as
  // second 5 %.
  for (const Case& c : cases) {
    const std::string text = food_get_stat_text(Value(c.main), Value(c.second));
    for (const std::string& p : c.parts) EXPECT_NE(text.find(p), std::string::npos) << text;
    // The finished text must carry the real colour string in place of the [c:v] mark of the
    // localised template.
    EXPECT_NE(text.find(engine::string(KEYWORD_VARIABLE_STRING)), std::string::npos) << text;
    EXPECT_EQ(text.find("[c:v]"), std::string::npos) << text;
    const Value secondary = food_get_secondary_stat_text(Value(c.main), Value(c.second));
    EXPECT_EQ(!secondary.is_undefined(), c.has_secondary) << c.main << c.second;
  }
  const std::string single = food_get_stat_text("hpmax", "hpmax");
  EXPECT_EQ(single.find(" and "), std::string::npos);
  const std::string second = engine::string(food_get_secondary_stat_text("toughness", "evasion"));
  EXPECT_NE(second.find("5%"), std::string::npos) << second;
  // Looked up without values, the entry still has its marks and placeholders; food_get_stat_text
  // is what fills them in.
  EXPECT_EQ(loctext("foodstat_double"),
            "[c:v]{primary_percent}[/c] {primary_stat_name} and [c:v]{secondary_percent}[/c] "
            "{secondary_stat_name}");
}

}  // namespace
}  // namespace skirmada::testing
