// The shuriken: its create-time draws, the thrower's set-up, homing, strikes and bounces (one
// enemy, A B A, a vanished target, a caster down but present, a halted battle), and pooling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "src/battle/o_enemy.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/projectiles/shuriken.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/ninja.h"
#include "tests/combat/projectiles/thrown_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Shuriken : public skirmada::testing::ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    // The game's own ninja type, whose Shuriken Throw bounces twice for half his damage.
    ASSERT_EQ(ninja_synergy_variables()["num_enemies"], Value(2));
    ninja = &caster(0, 0, 10);
    variable_instance_set(ninja->id, "num_shurikens", 1);
    variable_instance_set(ninja->id, "shuriken_damage", 0.5);
  }
  void throw_shurikens() {
    with(ninja->id.value(), [] { ninja_throw_shurikens(); });
  }
  static o_shuriken* flying(int i = 0) {
    return instance_get<o_shuriken>(instance_find(o_shuriken_object(), i));
  }
  // Runs frames until no shuriken flies (at most n); the names of the enemies struck, in order.
  std::vector<std::string> strikes(const std::vector<std::pair<std::string, o_combatant*>>& named,
                                   int n = 120) {
    std::vector<std::string> out;
    for (int f = 0; f < n && instance_number(o_shuriken_object()) > 0; ++f) {
      const size_t before = hits.size();
      frames(1);
      for (size_t h = before; h < hits.size(); ++h) {
        for (const auto& [name, who] : named) {
          if (hits[h].target == who->id.value()) out.push_back(name);
        }
      }
    }
    return out;
  }
  o_combatant* ninja = nullptr;
};

TEST_F(Shuriken, CreateDrawsSpeedAndSpinOnceAndTheThrowSetsTheFlight) {
  o_combatant& a = foe(3000, 0);
  ninja->z = 20;
  ninja->height = 100;
  throw_shurikens();
  o_shuriken* s = flying();
  ASSERT_NE(s, nullptr);
  EXPECT_GE(s->fly_speed, 4700);
  EXPECT_LE(s->fly_speed, 5300);
  EXPECT_GE(std::abs(s->spin_speed), 3000);
  EXPECT_LE(std::abs(s->spin_speed), 4000);
  EXPECT_DOUBLE_EQ(s->z, 70);  // the thrower's mid-height, not the create event's 100
  EXPECT_EQ(s->target, a.id.value());
  EXPECT_EQ(s->caster, ninja->id.value());
  EXPECT_DOUBLE_EQ(s->num_enemies, 2);
  EXPECT_DOUBLE_EQ(s->direction, 0);
  EXPECT_FALSE(s->finished);
  // Reused, it keeps its draws; the throw sets the rest again.
  const double speed = s->fly_speed, spin = s->spin_speed;
  s->finished = true;
  frames(2);
  own("book_of_shadows", struct_create({{"num_enemies", 1}}));
  throw_shurikens();
  ASSERT_EQ(flying(), s);
  EXPECT_DOUBLE_EQ(s->fly_speed, speed);
  EXPECT_DOUBLE_EQ(s->spin_speed, spin);
  EXPECT_DOUBLE_EQ(s->num_enemies, 3);
  EXPECT_DOUBLE_EQ(s->timer, 0);
}

TEST_F(Shuriken, StrikesAndBounces) {
  // Each row: how many enemies, strikes allowed, what happens to the flight.
  struct Case {
    const char* name;
    int enemies;
    bool book;
    std::vector<std::string> struck;
  };
  const Case cases[] = {
      {"one enemy: one strike whatever the count", 1, true, {"A"}},
      {"two enemies, three strikes: the last struck is left out", 2, true, {"A", "B", "A"}},
      {"two enemies, two strikes", 2, false, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hits.clear();
    with(o_enemy_object(), [] { instance_destroy(); });
    ds_list_clear(LIVING_ENEMY_INSTANCES);
    RELICS_OWNED = struct_create();
    if (c.book) own("book_of_shadows", struct_create({{"num_enemies", 1}}));
    o_combatant& a = foe(1500, 0);
    o_combatant* b = c.enemies > 1 ? &foe(1500, 800) : nullptr;
    random_set_seed(11);  // every bounce of these seeds finds the other enemy
    throw_shurikens();
    std::vector<std::pair<std::string, o_combatant*>> named = {{"A", &a}};
    if (b) named.push_back({"B", b});
    EXPECT_EQ(strikes(named), c.struck);
    EXPECT_EQ(instance_number(o_shuriken_object()), 0);  // pooled after the last strike
    for (const Hit& h : hits) {
      EXPECT_DOUBLE_EQ(h.damage, 5);  // half of the ninja's 10
      EXPECT_EQ(h.source_info, SHURIKEN_SCOREBOARD_SOURCE);
    }
  }
}

TEST_F(Shuriken, AVanishedTargetOrCasterEndsTheFlightEvenWhileHalted) {
  for (const bool halted : {false, true}) {
    for (const bool caster_goes : {false, true}) {
      SCOPED_TRACE(std::string(halted ? "halted " : "") + (caster_goes ? "caster" : "target"));
      const Value a = foe(3000, 0).id;
      ninja = &caster(0, 0, 10);
      variable_instance_set(ninja->id, "num_shurikens", 1);
      variable_instance_set(ninja->id, "shuriken_damage", 0.5);
      throw_shurikens();
      frames(2);
      o_shuriken* s = flying();
      ASSERT_NE(s, nullptr);
      const double x = s->x;
      SPD = halted ? 0 : 1;
      instance_destroy(caster_goes ? ninja->id.value() : a);
      frames(1);
      EXPECT_FALSE(s->active());
      EXPECT_DOUBLE_EQ(s->x, x);  // no move, no strike
      EXPECT_TRUE(hits.empty());
      SPD = 1;
      instance_destroy(a);
      frames(1);
    }
  }
}

TEST_F(Shuriken, ACasterDownButPresentDealsNothingYetBouncesAndCounts) {
  own("book_of_shadows", struct_create({{"num_enemies", 1}}));
  o_combatant& a = foe(1500, 0);
  o_combatant& b = foe(1500, 800);
  random_set_seed(13);  // a seed whose bounces all find the other enemy
  throw_shurikens();
  ninja->alive = false;
  std::vector<Value> targets;
  for (int f = 0; f < 120 && instance_number(o_shuriken_object()) > 0; ++f) {
    o_shuriken* s = flying();
    if (targets.empty() || targets.back() != s->target) targets.push_back(s->target);
    frames(1);
  }
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(targets, (std::vector<Value>{a.id.value(), b.id.value(), a.id.value()}));
}

TEST_F(Shuriken, HaltedNothingMovesOrStrikesAndTheClocksStand) {
  foe(60, 0);  // within one frame's travel and its radius
  throw_shurikens();
  o_shuriken* s = flying();
  SPD = 0;
  const double rotation = s->rotation;
  frames(5);
  EXPECT_TRUE(s->active());
  EXPECT_DOUBLE_EQ(s->x, 0);
  EXPECT_DOUBLE_EQ(s->timer, 0);
  EXPECT_DOUBLE_EQ(s->rotation, rotation);
  EXPECT_TRUE(hits.empty());
  SPD = 1;
  frames(1);  // lands on the target's point and strikes in the same step
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(Shuriken, AThrowWithNoEnemyAliveTakesNoShuriken) {
  throw_shurikens();
  EXPECT_EQ(instance_number(o_shuriken_object()), 0);
  EXPECT_EQ(instance_get_from_pool("shuriken"), Value(noone));
}

}  // namespace
