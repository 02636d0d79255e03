// The Bottled Lightning in a small real battle, used from the real activation flow: the strike
// count, the darkening and the speed cap, the strike on living enemies, the throw, the stun and
// the even share of a total that grows with the round, and the Ion Storm's boost.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/combat/effects/eff_color_overlay.h"
#include "src/combat/effects/eff_lightning_bolt.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/startup/game_globals.h"
#include "tests/items/small_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class BottledLightning : public SmallBattle {
 protected:
  struct Outcome {
    int struck = 0;
    double least_stun = 1e9;
    std::vector<double> lost;  // hit points lost by each struck enemy
    double total = 0;
  };
  // Uses one and runs it to its end, watching the states; gives what the enemies took.
  static Outcome strike() {
    std::map<double, double> hp_before;
    for (o_combatant* e : enemies()) hp_before[e->id.value().number()] = e->record_hp();
    consumable_acquire("lightning_potion");
    _consumable_activate("lightning_potion");
    EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 1u);
    const Value record = CONSUMABLES_ACTIVE.at(0);
    const Value vars = record["variables"];
    EXPECT_EQ(vars["spd"], Value(0.01));
    EXPECT_EQ(active_consumables_get_speed_override(), Value(0.01));
    EXPECT_TRUE(engine::instance_exists(vars["overlay"]));
    // The strike: bolts on the struck enemies while the battle stands still.
    EXPECT_TRUE(engine::game_run_until([&] { return vars["state"] == Value(3); }, 600));
    const Value struck = vars["enemies_to_damage"];
    EXPECT_EQ(engine::instance_number(eff_lightning_bolt_object()),
              static_cast<double>(engine::array_length(struck)));
    EXPECT_EQ(vars["spd"], Value(0));
    auto* overlay = engine::instance_get<eff_color_overlay>(vars["overlay"]);
    EXPECT_TRUE(overlay && overlay->alpha == Value(0.8));
    EXPECT_TRUE(
        engine::game_run_until([&] { return engine::array_length(CONSUMABLES_ACTIVE) == 0; }, 600));
    EXPECT_EQ(engine::instance_number(eff_lightning_bolt_object()), 0);
    EXPECT_FALSE(engine::instance_exists(vars["overlay"]));
    Outcome out;
    out.total = vars["damage"].number();
    for (const Value& id : engine::array_items(struck)) {
      auto* e = engine::instance_get<o_combatant>(id);
      if (!e) continue;
      ++out.struck;
      out.least_stun = std::min(out.least_stun, e->stun_timer);
      out.lost.push_back(hp_before[id.number()] - e->record_hp());
    }
    return out;
  }
};

TEST_F(BottledLightning, StrikesLivingEnemiesForAnEvenShareOfTheRoundsTotal) {
  battle(2, 6, {}, [] { WEEK = 10; });
  engine::random_set_seed(4);
  const Outcome o = strike();
  EXPECT_EQ(o.total, 2000);
  ASSERT_GE(o.struck, 1);
  ASSERT_LE(o.struck, 6);
  // Each is thrown (and so stunned at least half a second) before his share lands; the brutes'
  // toughness is the only thing between the share and the hit points lost.
  EXPECT_GE(o.least_stun, 0.5 - 1e-9);
  for (double lost : o.lost) EXPECT_NEAR(lost, 2000.0 / o.struck, 0.35 * 2000.0 / o.struck);
  EXPECT_EQ(consumable_get_num_owned("lightning_potion"), 0);
}

TEST_F(BottledLightning, TheIonStormDoublesTheTotalAndQuadruplesTheStun) {
  battle(2, 1, {"r_ion_storm"}, [] {
    WEEK = 1;
    tune("r_ion_storm", "damage_boost", 2);  // three times the total
  });
  const Outcome o = strike();
  EXPECT_EQ(o.total, 3300);
  EXPECT_EQ(o.struck, 1);  // one enemy: exactly him
  EXPECT_GE(o.least_stun, 2 - 1e-9);
}

TEST_F(BottledLightning, TheStrikeCountIsRolledUpToHalfOrAllTheEnemies) {
  battle(2, 7, {});
  std::map<int, int> seen;
  for (int seed = 0; seed < 400; ++seed) {
    engine::random_set_seed(seed);
    consumable_acquire("lightning_potion");
    CONSUMABLE_COOLDOWN_TIMER = 0;  // uses back to back
    _consumable_activate("lightning_potion");
    ASSERT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 1u);
    const Value vars = CONSUMABLES_ACTIVE.at(0)["variables"];
    ++seen[static_cast<int>(vars["num_enemies"].number())];
    engine::instance_destroy(vars["overlay"]);
    active_consumable_clear();
  }
  // 1 to 4 with probability 1/8 + 1/14 each, 5 to 7 with 1/14 each.
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 7);
  EXPECT_NEAR(seen[1] / 400.0, 1.0 / 8 + 1.0 / 14, 0.06);
  EXPECT_NEAR(seen[6] / 400.0, 1.0 / 14, 0.04);
}

// The bolts appear in the battle's step, which they miss: the frame that first draws them
// already draws each on its enemy, its foot at the middle of the body, in front of the overlay.
TEST_F(BottledLightning, TheFirstFrameDrawsEachBoltOnItsEnemy) {
  battle(2, 6, {});
  engine::random_set_seed(4);
  consumable_acquire("lightning_potion");
  _consumable_activate("lightning_potion");
  ASSERT_TRUE(engine::game_run_until(
      [] { return engine::instance_number(eff_lightning_bolt_object()) > 0; }, 600));
  int drawn = 0;
  engine::with<eff_lightning_bolt>(eff_lightning_bolt_object(), [&](eff_lightning_bolt& b) {
    EffectTargetBody body;
    ASSERT_TRUE(effect_target_body(b.instance_target, body));
    EXPECT_GT(b.timer, 0);  // drawn in this frame
    EXPECT_EQ(double(b.x), body.x);
    EXPECT_EQ(double(b.y), body.y);
    EXPECT_EQ(b.z, body.z + body.height * 0.5);
    EXPECT_EQ(b.xscale_modifier, std::min(1.0, body.radius / 100));
    // In front of the overlay (the view's top as the battle's step left it).
    EXPECT_LT(double(b.depth), COLOR_OVERLAY_DEPTH.number());
    ++drawn;
  });
  EXPECT_GT(drawn, 0);
}

}  // namespace
}  // namespace skirmada::testing
