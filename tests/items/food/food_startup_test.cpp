// Food from the real start-up, headless: the start-up defines the food types, a meal eaten before
// a round 1 battle raises its eater's fighters in that battle, and the Oregano relic scales the
// bonus in the battle room only.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class FoodStartup : public ::testing::Test {
 protected:
  void TearDown() override {
    FOOD = engine::struct_create();
    FOOD_IDS = engine::array_create(0);
    engine::date_set_clock({});
    engine::engine_reset();
  }
  static double template_damage() {
    return engine::real(engine::struct_get(STAT_TEMPLATES, "basic")["stats"]["damage"]);
  }
};

TEST_F(FoodStartup, AMealEatenAtTheStartUpsRosterActsInTheBattle) {
  round_one_launch(3);
  EXPECT_EQ(engine::array_length(FOOD_TYPE_IDS), 8u);
  EXPECT_EQ(engine::array_length(FOOD_SECONDARY_STATS), 12u);
  zuvov_recalculate_stats();
  const double plain = template_damage();
  const Value meal = Value(engine::struct_new<Food>(Value("ft_hot_pot"), Value("damage")));
  food_consume(meal, "basic");
  // Outside the ranch and the battle the Oregano does not count, even owned.
  relic_acquire("r_oregano");
  zuvov_recalculate_stats();
  EXPECT_NEAR(template_damage(), plain * 1.3, 1e-9);
  const double boost = engine::real(relic_get_variables("r_oregano")["boost"]);
  engine::room_goto(room_battle());
  engine::game_frames(2);
  zuvov_recalculate_stats();
  EXPECT_NEAR(template_damage(), plain * (1 + 0.3 * (1 + boost)), 1e-9);
  const Value ids = dude_type_get_dude_ids("basic");
  o_combatant* fighter = combatant_instance(combatant_get_instance(ids.at(0)));
  ASSERT_NE(fighter, nullptr);
  EXPECT_NEAR(fighter->stats["damage"].number(), plain * (1 + 0.3 * (1 + boost)), 1e-9);
  EXPECT_NE(food_get_stat_text("damage", "damage")
                .find(std::to_string(static_cast<int>(std::round(30 * (1 + boost))))),
            std::string::npos);
  engine::room_goto(room_user_transition());
  engine::game_frames(1);
}

}  // namespace
}  // namespace skirmada::testing
