// The Hellfire ball and the bursting star on the fighter tests' battlefield, launched by their
// traits' attack hooks: the arc to the target's ground point, the burst's reach and its limit of
// ten hits, the pause, a thrower gone before the landing, and a ball or star taken back from its
// pool. The star also throws every dude it reaches that can be thrown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/projectiles/lob_arc.h"
#include "src/combat/projectiles/o_demongoat_fireball.h"
#include "src/combat/projectiles/o_unicorn_starburst.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Kind {
  const char* trait;
  const char* enemy;
  const char* object;
};

constexpr Kind kKinds[] = {
    {"t_hellfire", "demon_goat", "o_demongoat_fireball"},
    {"t_starburst", "horse_unicorn", "o_unicorn_starburst"},
};

class LobbedProjectiles : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    seconds_at_start = SLOMO_SECONDS;
  }
  Value seconds_at_start;
  void TearDown() override {
    SPD = 1;
    SLOMO_SECONDS = seconds_at_start;
    for (const Kind& k : kKinds)
      struct_set(trait_get(k.trait)["effects"]["variables"], "chance", 0.2);
    CombatTest::TearDown();
  }
  // Binds the trait's hooks as a battle would, with every attack launching.
  static o_combatant& lobber(const Kind& k, double x, double y) {
    GAMEPLAY_CALLBACKS = struct_create();
    enemies_register_trait_callbacks(array_of({k.enemy}));
    struct_set(trait_get(k.trait)["effects"]["variables"], "chance", 1);
    o_combatant& e = spawn_enemy(k.enemy, x, y);
    e.stun_timer = 1000;
    return e;
  }
  // The projectile the attack launched, or noone.
  static Value launch(const Kind& k, const o_combatant& owner) {
    std::set<double> before;
    const Value object = object_get_index(k.object);
    for (double i = 0; i < instance_number(object); ++i)
      before.insert(real(instance_find(object, i)));
    gameplay_callback_emit(std::string("on_attack_") + k.enemy, owner.id.value());
    for (double i = 0; i < instance_number(object); ++i) {
      const Value p = instance_find(object, i);
      if (!before.count(real(p))) return p;
    }
    return noone;
  }
  static double var(const Value& p, const char* name) {
    return real(variable_instance_get(p, name));
  }
  // A stunned dude, standing where it is put.
  o_combatant& dude(double x, double y) {
    o_combatant& d = spawn_dude("sturdy", x, y);
    d.stun_timer = 1000;
    full[real(d.id.value())] = d.record_hp();
    return d;
  }
  // Runs until the projectile has burst and parked; its lowest height and last ground point.
  static void land(const Value& p, double* lowest = nullptr, double* lx = nullptr,
                   double* ly = nullptr) {
    ASSERT_TRUE(game_run_until(
        [&] {
          if (!instance_exists(p)) return true;
          if (lowest) *lowest = std::min(*lowest, var(p, "z"));
          if (lx) *lx = var(p, "x");
          if (ly) *ly = var(p, "y");
          return false;
        },
        600));
    // As the battle's begin step does: the parked one is free for the next launch.
    instance_pools_resolve();
  }
  // Whether the dude has lost hit points since it was put down.
  bool hurt(const o_combatant& d) { return real_lt(d.record_hp(), full.at(real(d.id.value()))); }
  std::map<double, double> full;
};

TEST_F(LobbedProjectiles, TheBurstHitsWhereTheTargetStoodAndNotWhoWalkedAway) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.trait);
    o_combatant& owner = lobber(k, 100, 200);
    o_combatant& target = dude(700, 650);
    o_combatant& leaver = dude(700, 650);
    const Value p = launch(k, owner);
    ASSERT_TRUE(instance_exists(p));
    EXPECT_DOUBLE_EQ(var(p, "damage"), owner.dps_realtime * 0.25);
    // After the throw one dude walks off: its edge ends past 300 from the landing point.
    leaver.x += 340 + leaver.radius;
    double lowest = 1e9, lx = 0, ly = 0;
    land(p, &lowest, &lx, &ly);
    EXPECT_GE(lowest, 0);
    EXPECT_NEAR(lx, 700, 30);
    EXPECT_NEAR(ly, 650, 30);
    EXPECT_TRUE(hurt(target));
    EXPECT_FALSE(hurt(leaver));
    instance_destroy(owner.id.value());
    instance_destroy(target.id.value());
    instance_destroy(leaver.id.value());
  }
}

TEST_F(LobbedProjectiles, APausedFlightHangsAndTheLandingWaitsForTheBattle) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.trait);
    o_combatant& owner = lobber(k, 0, 0);
    o_combatant& target = dude(800, 0);
    const Value p = launch(k, owner);
    game_frames(10);
    const double x = var(p, "x"), z = var(p, "z"), zs = var(p, "z_speed");
    // The time base of a paused battle.
    const Value seconds = SLOMO_SECONDS, gravity = GRAVITY_PER_FRAME;
    SPD = 0;
    SLOMO_SECONDS = 0;
    GRAVITY_PER_FRAME = 0;
    game_frames(30);
    EXPECT_DOUBLE_EQ(var(p, "x"), x);
    EXPECT_DOUBLE_EQ(var(p, "z"), z);
    EXPECT_DOUBLE_EQ(var(p, "z_speed"), zs);
    // On the ground and falling, it still does not burst while paused.
    variable_instance_set(p, "z", 0);
    variable_instance_set(p, "z_speed", -10);
    game_frames(5);
    EXPECT_TRUE(instance_exists(p));
    EXPECT_FALSE(hurt(target));
    SPD = 1;
    SLOMO_SECONDS = seconds;
    GRAVITY_PER_FRAME = gravity;
    game_frames(1);
    EXPECT_FALSE(instance_exists(p));            // burst and parked in its first running frame
    EXPECT_EQ(instance_get<Instance>(p)->x, x);  // without moving on
    EXPECT_FALSE(hurt(target));                  // landed 700 short of it
    instance_pools_resolve();
    instance_destroy(owner.id.value());
    instance_destroy(target.id.value());
  }
}

TEST_F(LobbedProjectiles, AThrowerGoneBeforeTheLandingHurtsNobodyAndABurstIsOnce) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.trait);
    o_combatant& owner = lobber(k, 0, 0);
    o_combatant& target = dude(600, 0);
    const Value p = launch(k, owner);
    instance_destroy(owner.id.value());
    land(p);
    EXPECT_FALSE(hurt(target));
    // A second burst of a finished one, its thrower back, does nothing.
    o_combatant& again = lobber(k, 0, 0);
    const Value q = launch(k, again);
    EXPECT_EQ(q, p);  // taken back from the pool
    variable_instance_set(q, "x", target.x);
    variable_instance_set(q, "y", target.y);
    variable_instance_set(q, "finished", true);
    if (auto* f = instance_get<o_demongoat_fireball>(q)) f->demongoat_fireball_burst();
    if (auto* s = instance_get<o_unicorn_starburst>(q)) s->starburst_burst();
    EXPECT_FALSE(hurt(target));
    instance_destroy(again.id.value());
    instance_destroy(target.id.value());
  }
}

TEST_F(LobbedProjectiles, AReusedOneKeepsItsLookAndStartsANewFlight) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.trait);
    o_combatant& owner = lobber(k, 0, 0);
    o_combatant& target = dude(500, 300);
    const Value p = launch(k, owner);
    const Value emitter = variable_instance_get(p, "emitter");
    const Value trail = variable_instance_get(p, "smoke_trail_ps");
    // A flicker phase that a fresh create event (up to 10) never gives.
    variable_instance_set(p, "timer", 12);
    land(p);
    target.x = -400;
    target.y = 0;
    const Value q = launch(k, owner);
    ASSERT_EQ(q, p);
    EXPECT_EQ(variable_instance_get(q, "finished"), Value(false));
    EXPECT_DOUBLE_EQ(var(q, "x"), owner.x);
    EXPECT_DOUBLE_EQ(var(q, "move_direction"), 180);
    EXPECT_GE(var(q, "timer"), 12);
    EXPECT_EQ(variable_instance_get(q, "emitter"), emitter);
    EXPECT_EQ(variable_instance_get(q, "smoke_trail_ps"), trail);
    instance_destroy(owner.id.value());
    instance_destroy(target.id.value());
  }
}

// Ten frames a second of game time: at 60 drawn frames a second the star's animation moves on
// every 6th draw, its 0.1 s reached within the tolerance.
TEST_F(LobbedProjectiles, TheStarsAnimationMovesOnEverySixthDrawAtSixtyFrames) {
  const Kind& k = kKinds[1];
  o_combatant& owner = lobber(k, 0, 0);
  dude(500, 300);
  const Value p = launch(k, owner);
  auto* star = instance_get<o_unicorn_starburst>(p);
  ASSERT_NE(star, nullptr);
  star->subimage = 0;
  star->subimage_timer = 0;
  SLOMO_SECONDS = 1.0 / 60;
  std::vector<int> moved;
  for (int draw = 1; draw <= 18; ++draw) {
    const double before = star->subimage;
    star->on_draw();
    if (star->subimage != before) moved.push_back(draw);
  }
  EXPECT_EQ(moved, (std::vector<int>{6, 12, 18}));
}

// The trail puffs at its rate per real second times the game speed, at each speed the player
// can choose: the ball 50 and the star 30 times the speed, a puff on every frame once that
// reaches the frame rate. Aloft for the whole count, with no frame run: no puff fades meanwhile.
TEST_F(LobbedProjectiles, TheTrailPuffsAtItsRateTimesTheGameSpeedPerRealSecond) {
  const double rates[] = {50, 30};  // in the order of kKinds
  const Value real_seconds = SECONDS_SINCE_UPDATE, gravity = GRAVITY_PER_FRAME, speed0 = SPD,
              slowed = SLOMO_SECONDS;
  for (int i = 0; i < 2; ++i) {
    const Kind& k = kKinds[i];
    o_combatant& owner = lobber(k, 0, 0);
    dude(800, 0);
    const Value p = launch(k, owner);
    auto* body = instance_get<o_lobbed_projectile>(p);
    ASSERT_NE(body, nullptr) << k.trait;
    for (const double speed : {0.25, 1.0, 1.5}) {
      body->z = 1e9;
      body->z_speed = 0;
      SECONDS_SINCE_UPDATE = 1.0 / 60;
      SPD = speed;
      SLOMO_SECONDS = speed / 60;
      GRAVITY_PER_FRAME = 0;
      constexpr int kSteps = 2000;
      const double before = part_particles_count(body->smoke_trail_ps);
      for (int n = 0; n < kSteps; ++n) body->on_step();
      const double chance = std::min(1.0, rates[i] * speed / 60);
      const double expected = kSteps * chance;
      const double spread = 5 * std::sqrt(kSteps * chance * (1 - chance)) + 1;
      EXPECT_NEAR(part_particles_count(body->smoke_trail_ps) - before, expected, spread)
          << k.trait << " at speed " << speed;
    }
    SECONDS_SINCE_UPDATE = real_seconds;
    GRAVITY_PER_FRAME = gravity;
    SPD = speed0;
    SLOMO_SECONDS = slowed;
  }
}

TEST_F(LobbedProjectiles, TwelveDudesInReachTenAreHitAndTheStarThrowsThemAll) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.trait);
    o_combatant& owner = lobber(k, 0, 0);
    std::vector<o_combatant*> crowd;
    for (int i = 0; i < 12; ++i) crowd.push_back(&dude(1000 + 10 * i, 500));
    std::vector<double> thrown;
    subscribe("on_thrown_dude", function_value([&](const Value&, Args a) {
                thrown.push_back(real(a[0]));
                return Value();
              }));
    land(launch(k, owner));
    const auto hit =
        std::count_if(crowd.begin(), crowd.end(), [this](auto* d) { return hurt(*d); });
    EXPECT_EQ(hit, 10);
    EXPECT_EQ(thrown.size(), std::string(k.trait) == "t_starburst" ? 12u : 0u);
    for (o_combatant* d : crowd) instance_destroy(d->id.value());
    instance_destroy(owner.id.value());
  }
}

TEST_F(LobbedProjectiles, TheStarThrowsOnlyTheConsciousHittableAndThrowable) {
  const Kind& k = kKinds[1];
  o_combatant& owner = lobber(k, 0, 0);
  o_combatant& target = dude(900, 0);
  o_combatant& anchored = dude(900, 0);
  o_combatant& shielded = dude(900, 0);
  o_combatant& down = dude(900, 0);
  anchored.throw_resistance_realtime = 1;
  shielded.invulnerable = true;
  combatant_hp_set(down.combatant_struct, 0);
  std::vector<double> thrown;
  subscribe("on_thrown_dude", function_value([&](const Value&, Args a) {
              thrown.push_back(real(a[0]));
              return Value();
            }));
  land(launch(k, owner));
  EXPECT_EQ(thrown, std::vector<double>{real(target.id.value())});
  EXPECT_TRUE(hurt(anchored));  // not thrown, still hit
  EXPECT_FALSE(hurt(shielded));
}

TEST_F(LobbedProjectiles, NoDudeOnItsFeetNoLaunch) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.trait);
    o_combatant& owner = lobber(k, 0, 0);
    o_combatant& d = dude(500, 0);
    combatant_hp_set(d.combatant_struct, 0);
    EXPECT_FALSE(instance_exists(launch(k, owner)));
    instance_destroy(owner.id.value());
    instance_destroy(d.id.value());
  }
}

}  // namespace
