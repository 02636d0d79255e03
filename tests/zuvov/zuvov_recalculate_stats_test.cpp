// The recalculation of every dude's stats: the order of its steps, Mob Mentality, the fighters
// in the arena and the refusal of a nested call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "src/combat/global_buffs.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Recalculation : public skirmada::testing::ZuvovTest {
 protected:
  static Value basic_stats() { return stat_template_get("basic")["stats"]; }
  static Value indicator() {
    return struct_get(dude_type_get("basic"), "synergies").at(0)["indicator_value"]();
  }
};

TEST_F(Recalculation, MobMentalityGrowsWithEveryAdditionalRegularDude) {
  struct Case {
    int dudes;
    double damage, hpmax;
    const char* indicator;
  };
  const Case cases[] = {{1, 10, 100, ""}, {3, 10 * 1.04, 104, "+4%"}, {5, 10 * 1.08, 108, "+8%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dudes);
    zuvov_clear();
    generate("basic", c.dudes);
    zuvov_recalculate_stats();
    EXPECT_NEAR(basic_stats()["damage"].number(), c.damage, 1e-9);
    EXPECT_EQ(basic_stats()["hpmax"], Value(c.hpmax));
    EXPECT_EQ(indicator().str(), c.indicator);
  }
  // With no regular dude the bonus turns negative and the indicator stays empty.
  zuvov_clear();
  stat_template_recalculate("basic");
  EXPECT_NEAR(basic_stats()["damage"].number(), 9.8, 1e-9);
  EXPECT_EQ(indicator().str(), "");
}

TEST_F(Recalculation, StepsRunInOrderAndFightersTakeTheNewValues) {
  dude_type("brawler");
  std::vector<std::string> order;
  for (const char* e :
       {"on_stat_refresh", "on_stat_refresh_basic", "on_stat_refresh_brawler", "on_stat_push"}) {
    subscribe(e, function_value([&order, e](const Value&, Args) {
                order.push_back(e);
                return Value();
              }));
  }
  subscribe("on_stat_push", function_value([](const Value&, Args) {
              stat_template_stat_change(stat_template_get("brawler"), "hpmax", 1);
              return Value();
            }));
  o_combatant& brawler = spawn_dude("brawler", 0, 0);
  o_combatant& downed = spawn_dude("brawler", 200, 0);
  generate("basic", 1);
  downed.knocked_out = true;
  struct_set(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, brawler.combatant_id.str(), true);
  struct_set(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, downed.combatant_id.str(), true);
  struct_set(TYPES_NEEDING_BUFF_VALUE_REFRESH, "dude", true);
  struct_set(TYPES_NEEDING_BUFF_VALUE_REFRESH, "brawler", true);
  zuvov_recalculate_stats();
  // Roster types in tally order (brawler first), then the skeleton summon type; the echo,
  // without a template, skipped.
  EXPECT_EQ(order, (std::vector<std::string>{"on_stat_refresh", "on_stat_refresh_brawler",
                                             "on_stat_refresh", "on_stat_refresh_basic",
                                             "on_stat_refresh", "on_stat_push"}));
  EXPECT_EQ(brawler.combatant_struct["hp"], Value(200));
  EXPECT_FALSE(struct_exists(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, brawler.combatant_id.str()));
  EXPECT_TRUE(struct_exists(ENTITIES_NEEDING_BUFF_VALUE_REFRESH, downed.combatant_id.str()));
  EXPECT_FALSE(struct_exists(TYPES_NEEDING_BUFF_VALUE_REFRESH, "dude"));
  EXPECT_TRUE(struct_exists(TYPES_NEEDING_BUFF_VALUE_REFRESH, "brawler"));
  // Twice in a row gives the same templates.
  zuvov_recalculate_stats();
  EXPECT_EQ(stat_template_get("brawler")["stats"]["hpmax"], Value(200));
}

TEST_F(Recalculation, ANestedCallIsRefused) {
  dude_type("loop");
  generate("loop", 1);
  int pushes = 0;
  subscribe("on_stat_push", function_value([&pushes](const Value&, Args) {
              ++pushes;
              zuvov_recalculate_stats();
              stat_template_stat_change(stat_template_get("loop"), "damage", 1);
              return Value();
            }));
  zuvov_recalculate_stats();
  EXPECT_EQ(pushes, 1);
  EXPECT_DOUBLE_EQ(stat_template_get("loop")["stats"]["damage"].number(), 20);
  zuvov_recalculate_stats();  // the guard is released afterwards
  EXPECT_EQ(pushes, 2);
}

}  // namespace
