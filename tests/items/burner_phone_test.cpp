// The Burner Phone in a small real battle: the aim's box around the dudes (and no box without
// them), capturing living dudes inside the ring, the two confirms, the send with temporary
// health and the Splitting Headache's boost.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "src/battle/arena.h"
#include "src/combat/buffs.h"
#include "src/combat/temporary_hp.h"
#include "src/core/geometry/vec2.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/consumables/consumable_targeting.h"
#include "tests/items/small_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

const Vec2& aim() { return *engine::struct_cast<Vec2>(CONSUMABLE_TARGETING_POS); }

class BurnerPhone : public SmallBattle {
 protected:
  static Value phone() { return consumable_get("clumpy_potion"); }
  static Value targeting() { return phone()["targeting_variables"]; }
  static void confirm_at(double x, double y) {
    consumable_targeting_set_pos(x, y);
    phone()["use_function"]();
  }
  static void place(o_combatant& f, double x, double y) {
    f.x = x;
    f.y = y;
  }
};

TEST_F(BurnerPhone, WithNoDudeOnTheFieldTheAimFollowsTheCursorUnclamped) {
  round_one_launch(3);  // the transition room: no fighter at all
  CONSUMABLE_TARGETING_MODE = "clumpy_potion";
  consumable_targeting_set_pos(1234, -567);
  EXPECT_EQ(aim().x, Value(1234));
  EXPECT_EQ(aim().y, Value(-567));
  CONSUMABLE_TARGETING_MODE = Value();
}

TEST_F(BurnerPhone, TheAimStaysWithin3000OfTheDudesBox) {
  battle(2, 3, {});
  const std::vector<o_combatant*> d = dudes();
  place(*d[0], 1000, 100);
  place(*d[1], 2000, 400);
  CONSUMABLE_TARGETING_MODE = "clumpy_potion";
  struct Case {
    double x, y, aim_x, aim_y;
  };
  const Case cases[] = {{10000, 200, 5000, 200},
                        {-5000, 200, -2000, 200},
                        {1500, 9000, 1500, 3400},
                        {1500, -9000, 1500, -2900}};
  for (const Case& c : cases) {
    consumable_targeting_set_pos(c.x, c.y);
    EXPECT_EQ(aim().x, Value(c.aim_x)) << c.x;
    EXPECT_EQ(aim().y, Value(c.aim_y)) << c.y;
  }
  // Any other consumable aims where the cursor is.
  CONSUMABLE_TARGETING_MODE = "meteor";
  consumable_targeting_set_pos(10000, 9000);
  EXPECT_EQ(aim().x, Value(10000));
  CONSUMABLE_TARGETING_MODE = Value();
}

TEST_F(BurnerPhone, CapturesLivingDudesInTheRingThenSendsExactlyThatGroup) {
  battle(5, 3, {"dudeplicator"}, [] { tune("dudeplicator", "duration", 7); });
  std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 5u);
  // Inside: the centre, the ring's right edge, 780 below; outside: 800 above; one down inside.
  place(*d[0], 0, 0);
  place(*d[1], 1300, 0);
  place(*d[2], 0, 780);
  place(*d[3], 0, -800);
  place(*d[4], 100, 100);
  d[4]->alive = false;
  o_combatant& enemy = *enemies().front();
  place(enemy, 50, 50);
  d[0]->z = 40;
  d[0]->z_speed = 5;
  d[0]->stun_timer = 2;
  d[1]->fixed_target_set(enemy.id.value(), 5);
  const double owned = consumable_get_num_owned("clumpy_potion");
  _consumable_activate("clumpy_potion");
  ASSERT_EQ(CONSUMABLE_TARGETING_MODE, Value("clumpy_potion"));
  EXPECT_EQ(targeting()["state"], Value(0));
  EXPECT_EQ(phone()["targeting_message"](), Value("Choose a group of Zarav to teleport."));
  // The overlay's ring counts the captured by type.
  consumable_targeting_set_pos(0, 0);
  phone()["targeting_gui_overlay"]();
  EXPECT_EQ(targeting()["num_zuvov_captured"]["basic"], Value(3));
  // Every dude with health is redrawn over the dimmed arena, the one marked down too.
  EXPECT_EQ(engine::array_length(targeting()["dude_instance_order"]), 5u);
  // An empty ring keeps choosing.
  confirm_at(-2500, 0);
  EXPECT_EQ(targeting()["state"], Value(0));
  confirm_at(0, 0);
  ASSERT_EQ(targeting()["state"], Value(1));
  EXPECT_EQ(phone()["targeting_message"](), Value("Send Zarav!"));
  const Value group = targeting()["zuvov_teleporting"];
  ASSERT_EQ(engine::array_length(group), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(group.at(i), d[i]->id.value()) << i;
  // The send: the group lands around the aim with a quarter of its maximum as lasting health.
  confirm_at(1500, 900);
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_EQ(consumable_get_num_owned("clumpy_potion"), owned - 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(std::abs(d[i]->x - 1500), 0.03 * ARENA_WIDTH.number() + 1e-9) << i;
    EXPECT_LE(std::abs(d[i]->y - 900), 0.03 * ARENA_HEIGHT.number() + 1e-9) << i;
    EXPECT_NEAR(combatant_get_temp_hp_value(d[i]->combatant_id), 0.25 * hpmax(*d[i]), 1e-6) << i;
    EXPECT_TRUE(entity_has_buff(d[i]->combatant_id, "dudeplicator")) << i;
    EXPECT_EQ(d[i]->fixed_target, Value(-4)) << i;
  }
  EXPECT_NE(d[0]->x, d[1]->x);  // each has his own offset
  EXPECT_EQ(d[0]->z, 40);
  EXPECT_EQ(d[0]->z_speed, 0);
  EXPECT_EQ(d[0]->stun_timer, 0);
  EXPECT_EQ(d[3]->y, -800);  // outside the ring: left where he stood
  EXPECT_EQ(combatant_get_temp_hp_value(d[3]->combatant_id), 0);
  EXPECT_EQ(flashes("dudeplicator"), 3);
}

TEST_F(BurnerPhone, WithoutTheHeadacheThereIsNoBoostAndNoFlash) {
  battle(1, 3, {});
  o_combatant& d = *dudes().front();
  consumable_acquire("clumpy_potion");
  _consumable_activate("clumpy_potion");
  confirm_at(d.x, d.y);
  confirm_at(d.x + 500, d.y);
  EXPECT_FALSE(entity_has_buff(d.combatant_id, "dudeplicator"));
  EXPECT_EQ(flashes("dudeplicator"), 0);
  EXPECT_NEAR(combatant_get_temp_hp_value(d.combatant_id), 0.25 * hpmax(d), 1e-6);
  EXPECT_EQ(consumable_get_num_owned("clumpy_potion"), 0);
}

}  // namespace
}  // namespace skirmada::testing
