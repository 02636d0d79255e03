// The wizard's cast with his relics: the Everburning Torch at every cast and the Two-Sided
// Scroll's extra casts, a hundred at most.

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "src/battle/o_enemy.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/combat/temporary_hp.h"
#include "src/zuvov/wizard.h"
#include "tests/combat/projectiles/projectile_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class WizardCast : public skirmada::testing::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    relic("r_everburning_torch", {{"temp_health", 0.25}});
    relic("r_two_sided_scroll", {{"extra_fireball_chance", 0.25}});
    wizard = &caster_at(-1000, 0);
    variable_instance_set(wizard->id, "fireball_dps_multiplier", 0.5);
    foe_at(500, 0);
  }
  void cast() {
    with(wizard->id.value(), [] { wizard_cast_fireball(); });
  }
  o_combatant* wizard = nullptr;
};

TEST_F(WizardCast, TheScrollCastsAgainByItsChance) {
  own("r_two_sided_scroll");
  // Never again at chance 0: one fireball a cast.
  variables("r_two_sided_scroll").set("extra_fireball_chance", 0);
  for (int i = 0; i < 3; ++i) cast();
  EXPECT_EQ(instance_number(o_fireball_object()), 3);
  // At 0.5 the chains follow a geometric law: about one extra cast per cast on average.
  variables("r_two_sided_scroll").set("extra_fireball_chance", 0.5);
  for (int i = 0; i < 200; ++i) cast();
  const double extra = instance_number(o_fireball_object()) - 3 - 200;
  EXPECT_GT(extra, 140);
  EXPECT_LT(extra, 270);
}

TEST_F(WizardCast, ASureScrollStopsAfterAHundredExtraCasts) {
  own("r_two_sided_scroll");
  variables("r_two_sided_scroll").set("extra_fireball_chance", 1);
  cast();
  EXPECT_EQ(instance_number(o_fireball_object()), 101);
  // Without a foe the first cast finds nothing and no extra cast is rolled.
  with(o_enemy_object(), [] { instance_destroy(); });
  cast();
  EXPECT_EQ(instance_number(o_fireball_object()), 101);
}

TEST_F(WizardCast, TheTorchGrantsTemporaryHealthAtEveryCast) {
  own("r_everburning_torch");
  cast();
  const double once = combatant_get_temp_hp_value(wizard->combatant_id);
  EXPECT_GT(once, 0);
  cast();
  EXPECT_DOUBLE_EQ(combatant_get_temp_hp_value(wizard->combatant_id), 2 * once);
  // Extra casts of the scroll grant it too: a sure scroll gives 101 casts, 101 grants.
  own("r_two_sided_scroll");
  variables("r_two_sided_scroll").set("extra_fireball_chance", 1);
  cast();
  EXPECT_NEAR(combatant_get_temp_hp_value(wizard->combatant_id), 103 * once, 1e-6);
}

// The fireball that the last cast launched.
o_fireball* last_fireball() {
  o_fireball* out = nullptr;
  with<o_fireball>(o_fireball_object(), [&](o_fireball& f) { out = &f; });
  return out;
}

TEST_F(WizardCast, TheFireballCarriesWhatTheCastTookFromTheWizard) {
  struct Case {
    double dps, multiplier, radius, z, height, attack_maxtime;
    double damage;
  };
  const Case cases[] = {
      {40, 0.5, 350, 0, 60, 1, 20},    // the default multiplier and radius
      {40, 0.75, 500, 30, 80, 2, 30},  // a raised multiplier, a wider blast, a lifted wizard
      {0, 0.5, 350, 0, 60, 1, 0},      // no damage per second: a harmless fireball
      {123, 1.5, 120, 10, 40, 0.6, 184.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.damage);
    wizard->dps_realtime = k.dps;
    variable_instance_set(wizard->id, "fireball_dps_multiplier", k.multiplier);
    wizard->fireball_radius = k.radius;
    wizard->z = k.z;
    wizard->height = k.height;
    wizard->attack_maxtime = k.attack_maxtime;
    wizard->swing_timer = 0;
    cast();
    o_fireball* f = last_fireball();
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->damage, k.damage);
    EXPECT_DOUBLE_EQ(f->radius, k.radius);
    EXPECT_DOUBLE_EQ(f->z, k.z + k.height / 2);
    EXPECT_FALSE(f->finished);
    EXPECT_EQ(f->caster_instance, wizard->id.value());
    EXPECT_DOUBLE_EQ(f->x, wizard->x);
    EXPECT_DOUBLE_EQ(wizard->swing_timer, 0.25 * k.attack_maxtime);
    // A change of the wizard's DPS after the cast leaves the fireball's damage as it was.
    wizard->dps_realtime = k.dps + 1000;
    EXPECT_DOUBLE_EQ(f->damage, k.damage);
    instance_destroy(f->id.value());
  }
}

TEST_F(WizardCast, TheFireballFliesToWhereTheFoeStoodAtTheCast) {
  with(o_enemy_object(), [] { instance_destroy(); });
  o_combatant& foe = foe_at(-1000, 800);  // straight below the wizard
  cast();
  o_fireball* f = last_fireball();
  ASSERT_NE(f, nullptr);
  EXPECT_NEAR(f->move_direction, point_direction(-1000, 0, -1000, 800), 1e-9);
  const double speed = f->move_speed;
  EXPECT_GT(speed, 0);
  foe.x = 2000;  // the foe walks off; the flight does not follow
  game_frames(1);
  EXPECT_NEAR(f->move_direction, point_direction(-1000, 0, -1000, 800), 1e-9);
}

TEST_F(WizardCast, WithoutAFoeTheCastDoesNothingAtAll) {
  own("r_everburning_torch");
  own("r_two_sided_scroll");
  variables("r_two_sided_scroll").set("extra_fireball_chance", 1);
  with(o_enemy_object(), [] { instance_destroy(); });
  wizard->swing_timer = 0.7;
  cast();
  EXPECT_EQ(instance_number(o_fireball_object()), 0);
  EXPECT_DOUBLE_EQ(wizard->swing_timer, 0.7);
  EXPECT_DOUBLE_EQ(combatant_get_temp_hp_value(wizard->combatant_id), 0);
  EXPECT_EQ(wizard_fireball_get_target_instance(), Value(-4));
}

}  // namespace
