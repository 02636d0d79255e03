// The ranger arrow: the kind table and the firing routine's rolls, the arrow hit with its ice
// hit (evaded, killing), the split explosion, bounces to the farthest enemy, a vanished target,
// and the priority queue of the firing routine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "src/battle/o_enemy.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/projectiles/arrow.h"
#include "src/core/patterns/instance_pool.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/ranger.h"
#include "tests/combat/projectiles/thrown_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Arrow : public skirmada::testing::ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    ranger = &caster(0, 0, 10);
    variable_instance_set(ranger->id, "arrow_damage", 1.0);
    own("r_ice_arrow", struct_create({{"chance", 0}, {"damage", 1.0}}));
    own("r_explosive_arrow", struct_create({{"chance", 0}, {"damage", 5}, {"num_enemies", 5}}));
    own("r_rubber_arrow", struct_create({{"chance", 0}, {"num_bounces", 2}}));
  }
  static void set_chance(const char* relic, double chance) {
    struct_set(relic_get_variables(relic), "chance", chance);
  }
  void fire() {
    with(ranger->id.value(), [] { ranger_fire_arrow(); });
  }
  static o_ranger_arrow* arrow(int i = 0) {
    return instance_get<o_ranger_arrow>(instance_find(o_ranger_arrow_object(), i));
  }
  // Frames until no arrow flies (at most n).
  static void fly(int n = 240) {
    for (int f = 0; f < n && instance_number(o_ranger_arrow_object()) > 0; ++f) frames(1);
  }
  o_combatant* ranger = nullptr;
};

TEST_F(Arrow, EachKindHasItsFrame) {
  const struct {
    bool icy, explosive, bouncing;
    double frame;
  } kinds[] = {{false, false, false, 0}, {false, true, false, 1}, {false, false, true, 2},
               {true, false, false, 3},  {false, true, true, 4},  {true, true, false, 5},
               {true, false, true, 6},   {true, true, true, 7}};
  for (const auto& k : kinds) {
    EXPECT_EQ(ranger_arrow_subimage(k.icy, k.explosive, k.bouncing), k.frame)
        << k.icy << k.explosive << k.bouncing;
  }
}

TEST_F(Arrow, TheFiringRoutineRollsEachKindAndAimsAtTheFarthestFirst) {
  o_combatant& near = foe(1000, 0);
  o_combatant& far = foe(2500, 0);
  own("r_finger_guard", struct_create({{"chance", 1}}));  // arrows keep coming: one per enemy
  set_chance("r_ice_arrow", 1);
  set_chance("r_rubber_arrow", 1);
  ranger->z = 10;
  ranger->height = 100;
  fire();
  ASSERT_EQ(instance_number(o_ranger_arrow_object()), 2);
  const o_ranger_arrow* first = arrow(0);
  const o_ranger_arrow* second = arrow(1);
  EXPECT_EQ(first->target, far.id.value());
  EXPECT_EQ(second->target, near.id.value());
  for (const o_ranger_arrow* a : {first, second}) {
    EXPECT_TRUE(a->icy);
    EXPECT_FALSE(a->explosive);
    EXPECT_DOUBLE_EQ(a->bounces_remaining, 2);
    EXPECT_DOUBLE_EQ(a->subimage, 6);
    EXPECT_DOUBLE_EQ(a->z, 60);
    EXPECT_EQ(a->caster, ranger->id.value());
  }
}

TEST_F(Arrow, NothingFiresWithNoEnemyAlive) {
  fire();
  EXPECT_EQ(instance_number(o_ranger_arrow_object()), 0);
}

TEST_F(Arrow, TheArrowHitReadsTheDamageAtTheStrike) {
  o_combatant& a = foe(600, 0);
  fire();
  ranger->damage_realtime = 30;  // a buff gained while the arrow flies counts
  fly();
  const auto on_a = hits_on(a);
  ASSERT_EQ(on_a.size(), 1u);
  EXPECT_DOUBLE_EQ(on_a[0].damage, 30);
  EXPECT_EQ(on_a[0].source_info, RANGER_ARROW_SCOREBOARD_SOURCE);
  EXPECT_TRUE(on_a[0].relic_id.is_undefined());
}

TEST_F(Arrow, AnEvadedIcyArrowStillDealsItsIceHitAndAKillingOneDoesNot) {
  set_chance("r_ice_arrow", 1);
  {
    SCOPED_TRACE("evaded");
    o_combatant& a = foe(600, 0);
    a.evasion_realtime = 1;  // the arrow hit is evaded, then evasion is spent
    a.on_evade = function_value([&a](const Value&, Args) {
      a.evasion_realtime = 0;
      return Value();
    });
    fire();
    fly();
    const auto on_a = hits_on(a);
    ASSERT_EQ(on_a.size(), 1u);
    EXPECT_EQ(on_a[0].relic_id, Value("r_ice_arrow"));
    EXPECT_TRUE(on_a[0].source_info.is_undefined());
    instance_destroy(a.id.value());
  }
  {
    SCOPED_TRACE("killing");
    hits.clear();
    o_combatant& b = foe(600, 0);
    combatant_hp_set(b.combatant_struct, 5);
    // A knocked-out target is thrown, then brought back at once: an ice hit after the kill
    // would land.
    subscribe("on_thrown_beast", function_value([&b](const Value&, Args) {
                combatant_hp_set(b.combatant_struct, 500);
                return Value();
              }));
    fire();
    fly();
    const auto on_b = hits_on(b);
    ASSERT_EQ(on_b.size(), 1u);
    EXPECT_TRUE(on_b[0].relic_id.is_undefined());
  }
}

TEST_F(Arrow, SixEnemiesInReachShareTheExplosionFiveWays) {
  set_chance("r_explosive_arrow", 1);
  variable_instance_set(ranger->id, "arrow_damage", 0.0);
  std::vector<o_combatant*> around;
  for (int i = 0; i < 6; ++i) around.push_back(&foe(1200 + 60 * i, 300 - 100 * i, 20));
  o_combatant& target = foe(1400, 0, 20);
  o_combatant& beyond = foe(1400, 470, 20);  // 470 - 20 = 450: out of reach
  fire();
  arrow()->target = target.id;
  fly();
  int shared = 0;
  for (o_combatant* f : around) {
    for (const Hit& h : hits_on(*f)) {
      EXPECT_EQ(h.relic_id, Value("r_explosive_arrow"));
      EXPECT_DOUBLE_EQ(h.damage, 50.0 / 5);
      ++shared;
    }
  }
  // Five of the seven in reach (the target among them) take a fifth of 5 x 10.
  for (const Hit& h : hits_on(target)) {
    if (h.relic_id == Value("r_explosive_arrow")) {
      EXPECT_DOUBLE_EQ(h.damage, 10);
      ++shared;
    }
  }
  EXPECT_EQ(shared, 5);
  EXPECT_TRUE(hits_on(beyond).empty());
}

TEST_F(Arrow, AnIcyExplosiveArrowExplodesTwiceAloneInReach) {
  set_chance("r_explosive_arrow", 1);
  set_chance("r_ice_arrow", 1);
  o_combatant& a = foe(600, 0);
  fire();
  fly();
  std::vector<std::pair<std::string, double>> got;
  for (const Hit& h : hits_on(a)) {
    got.push_back({h.relic_id.is_undefined() ? "" : engine::string(h.relic_id), h.damage});
  }
  EXPECT_EQ(got,
            (std::vector<std::pair<std::string, double>>{
                {"", 10}, {"r_ice_arrow", 10}, {"r_explosive_arrow", 50}, {"r_ice_arrow", 50}}));
}

TEST_F(Arrow, ARubberArrowBouncesToTheFarthestEachTime) {
  set_chance("r_rubber_arrow", 1);
  o_combatant& a = foe(1000, 0);
  o_combatant& b = foe(2200, 0);
  o_combatant& c = foe(1500, 1500);
  fire();
  ASSERT_EQ(arrow()->target, b.id.value());  // the farthest from the ranger
  fly();
  std::vector<Value> struck;
  for (const Hit& h : hits) struck.push_back(h.target);
  // From b the farthest is c (1655 away, a 1200); from c it is b again (1655, a 1581).
  EXPECT_EQ(struck, (std::vector<Value>{b.id.value(), c.id.value(), b.id.value()}));
  EXPECT_TRUE(hits_on(a).empty());
}

TEST_F(Arrow, ABounceWithNoOtherCandidateStrikesTheSameTargetAgain) {
  set_chance("r_rubber_arrow", 1);
  o_combatant& a = foe(600, 0);
  fire();
  fly();
  EXPECT_EQ(hits_on(a).size(), 3u);  // one strike and two bounces, all on the only enemy
}

// An enemy overlapping the one just struck has a body gap below the struck one's (the arrow sits
// inside the struck body), yet the bounce goes to it: the struck enemy is only the last resort.
TEST_F(Arrow, ABounceLeavesTheEnemyJustStruckWhileAnotherIsLeft) {
  set_chance("r_rubber_arrow", 1);
  struct_set(relic_get_variables("r_rubber_arrow"), "num_bounces", 1);
  const struct {
    double struck_radius, dx, dy, other_radius;
  } rows[] = {{10, 0, 30, 200}, {40, 20, 0, 150}};
  for (const auto& r : rows) {
    hits.clear();
    o_combatant& struck = foe(1500, 0, r.struck_radius);
    o_combatant& other = foe(1500 + r.dx, r.dy, r.other_radius);
    fire();
    fly();
    std::vector<Value> order;
    for (const Hit& h : hits) order.push_back(h.target);
    EXPECT_EQ(order, (std::vector<Value>{struck.id.value(), other.id.value()})) << r.struck_radius;
    instance_destroy(struck.id.value());
    instance_destroy(other.id.value());
    frames(2);
  }
}

TEST_F(Arrow, AVanishedTargetEndsTheFlightWithoutEffect) {
  set_chance("r_explosive_arrow", 1);
  o_combatant& a = foe(3000, 0);
  fire();
  frames(2);
  o_ranger_arrow* flying = arrow();
  instance_destroy(a.id.value());
  frames(1);
  EXPECT_FALSE(flying->active());
  EXPECT_TRUE(hits.empty());
}

TEST_F(Arrow, ThePriorityQueueRanksByBodyGapAndLeavesOutTheInvulnerable) {
  o_combatant& a = foe(500, 0, 50);
  o_combatant& b = foe(0, 900, 100);
  o_combatant& shielded = foe(5000, 0, 50);
  shielded.invulnerable = true;
  ranger->radius = 30;
  with(ranger->id.value(), [&] {
    const Value q = ranger_get_arrow_priority();
    EXPECT_EQ(ds_priority_size(q), 2);
    EXPECT_EQ(ds_priority_find_priority(q, a.id.value()), Value(500 - 50 - 30));
    EXPECT_EQ(ds_priority_find_priority(q, b.id.value()), Value(900 - 100 - 30));
    ds_priority_destroy(q);
  });
}

}  // namespace
