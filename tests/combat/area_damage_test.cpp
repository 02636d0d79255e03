// Area damage: who is in the area (circle and perspective ellipse, edges), who is never hit, the
// random cap, the split and the crits.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/random.h"
#include "src/battle/arena.h"
#include "src/combat/area_damage.h"
#include "src/combat/combatant_hp.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Measures area damage as record_hp lost by foes placed at exact spots around the origin. The
// source stands at x -2000, far outside the areas used, with a crit chance of 0, so the losses are
// exact unless a test turns crits on. Tests place foes with foe(), note their record_hp, call
// deal_aoe_damage and compare through lost().
class AreaDamage : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler", struct_create({{"hpmax", 10}}));
    enemy_type("beast", struct_create({{"hpmax", 10}}));
    source = &spawn_dude("brawler", -2000, 0);
    ally = &spawn_dude("brawler", 0, 0);
    source->crit_chance_realtime = 0;
  }
  // Position and radius are written after the spawn so the distances in the tests hold exactly;
  // the default radius 0 makes the foe a point. Vulnerability and crit weakness are zeroed so that
  // the loss equals the damage dealt.
  o_combatant& foe(double x, double y, double radius = 0) {
    o_combatant& f = spawn_enemy("beast", x, y);
    f.x = x;
    f.y = y;
    f.radius = radius;
    f.vulnerability_realtime = 0;
    f.crit_weakness_realtime = 0;
    return f;
  }
  static double lost(const o_combatant& f, double before) { return before - f.record_hp(); }

  o_combatant* source = nullptr;
  o_combatant* ally = nullptr;
};

TEST_F(AreaDamage, TheBodyMustOverlapTheCircleStrictly) {
  o_combatant& in = foe(40, 0, 12);    // 40 - 12 = 28 < 30
  o_combatant& edge = foe(0, 40, 10);  // 30 is not below 30
  const double full = in.record_hp();
  ally->x = 0;
  deal_aoe_damage(source->id.value(), 50, 0, 0, 30);
  EXPECT_DOUBLE_EQ(lost(in, full), 50);
  EXPECT_DOUBLE_EQ(lost(edge, full), 0);
  EXPECT_DOUBLE_EQ(lost(*ally, ally->record_hp()), 0);  // allies stand in it unharmed
}

TEST_F(AreaDamage, DownedFoesAndAMissingSourceHitNothing) {
  o_combatant& down = foe(0, 0);
  o_combatant& out = foe(5, 0);
  o_combatant& up = foe(-5, 0);
  const double full = up.record_hp();
  // Two separate states: this foe is marked not alive, while the next one keeps its alive flag but
  // has no hp left.
  out.alive = false;
  combatant_hp_set(down.combatant_struct, 0);
  deal_aoe_damage(source->id.value(), 20, 0, 0, 100);
  EXPECT_DOUBLE_EQ(lost(up, full), 20);
  EXPECT_DOUBLE_EQ(lost(out, full), 0);
  // No fighter has this id, so the call does nothing: the loss stays at 20 instead of growing to
  // 40.
  deal_aoe_damage(Value(987654321), 20, 0, 0, 100);
  EXPECT_DOUBLE_EQ(lost(up, full), 20);
}

TEST_F(AreaDamage, TheCapPicksDistinctFoesAndTheSplitDividesByThoseHit) {
  std::vector<o_combatant*> foes;
  for (int i = 0; i < 5; ++i) foes.push_back(&foe(i * 10, 0));
  const struct {
    Value max;
    bool split;
    int hit;
    double each;
  } cases[] = {{3, true, 3, 10},
               {3, false, 3, 30},
               {0, false, 0, 0},
               {9, true, 5, 6},
               {undefined, true, 5, 6}};
  // For 30 damage: a cap of 3 with the split gives 30 / 3 = 10 each, without it 30 each. A cap of
  // 9 finds only five foes, so the split is 30 / 5 = 6, and undefined means no cap, unlike 0,
  // which hits nobody.
  for (const auto& c : cases) {
    // Read anew for each case, because the same foes carry their losses on.
    std::vector<double> before;
    for (o_combatant* f : foes) before.push_back(f->record_hp());
    deal_aoe_damage(source->id.value(), 30, 0, 0, 100, -1, undefined, undefined, undefined, c.split,
                    c.max);
    int hit = 0;
    for (size_t i = 0; i < foes.size(); ++i) {
      const double d = before[i] - foes[i]->record_hp();
      if (d > 0) {
        ++hit;
        // A foe picked twice would lose double the amount and fail here.
        EXPECT_DOUBLE_EQ(d, c.each);
      }
    }
    EXPECT_EQ(hit, c.hit) << c.max.number();
  }
}

TEST_F(AreaDamage, PerspectiveUsesTheArenaEllipseEdgesIncluded) {
  // Radius 40 becomes an ellipse 40 wide and 40 * 0.5 = 20 high to each side. The foes at y 20 and
  // x 40 lie on its edge and are hit, y 21 is outside.
  ARENA_RATIO = 0.5;
  o_combatant& below = foe(0, 20);
  o_combatant& under = foe(0, 21);
  o_combatant& side = foe(40, 0);
  const double full = below.record_hp();
  deal_aoe_damage(source->id.value(), 10, 0, 0, 40, -1, undefined, undefined, undefined, false,
                  undefined, true, true);
  EXPECT_DOUBLE_EQ(lost(below, full), 10);
  EXPECT_DOUBLE_EQ(lost(under, full), 0);
  EXPECT_DOUBLE_EQ(lost(side, full), 10);
  // The ratio is a global, so it is put back for the tests that follow.
  ARENA_RATIO = 1;
}

TEST_F(AreaDamage, ForcedCritsUseTheSourceFactorAndTheTargetWeakness) {
  o_combatant& f = foe(0, 0);
  f.crit_weakness_realtime = 0.5;
  source->crit_damage_multiplier_realtime = 2;
  source->crit_chance_realtime = 1;
  const double full = f.record_hp();
  // No crits allowed: chance 0 for the roll.
  deal_aoe_damage(source->id.value(), 10, 0, 0, 50, -1, undefined, undefined, undefined, false,
                  undefined, false);
  EXPECT_DOUBLE_EQ(lost(f, full), 10);
  deal_aoe_damage(source->id.value(), 10, 0, 0, 50, -1, undefined, undefined, undefined, false,
                  undefined, false, false, true);
  // The forced crit wins even though crits are still disallowed: 10 * (2 + 0.5) = 25, on top of
  // the 10 from the first call.
  EXPECT_DOUBLE_EQ(lost(f, full), 10 + 25);
}

}  // namespace
