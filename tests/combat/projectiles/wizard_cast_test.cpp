// The wizard's cast with his relics: the Everburning Torch at every cast and the Two-Sided
// Scroll's extra casts, a hundred at most.

#include <gtest/gtest.h>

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
}

}  // namespace
