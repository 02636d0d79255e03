// The fighter's step: what each battle state lets run, death on the ground, falling under the
// start-up's gravity, the stun, and the choice of a target.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/hit_effects.h"
#include "src/zuvov/dude_body.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Puts single fighters into prepared states, runs their step by hand instead of through the game
// loop, and reads the result from the fighter, its record and the recorded events. SetUp defines
// the three fighter types the tests spawn most, one of which heals itself in its death hook. Tests
// that walk a table of cases destroy the combatants at the end of a row, so that no foe from an
// earlier row can be found or hit in the next.
class FighterStep : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    UNCONSCIOUS_DUDE_SPRITES = struct_create();
    dude_type("brawler");
    enemy_type("beast");
    enemy_type("phoenix", struct_create({{"on_death", function_value([](const Value& self, Args) {
                                            o_combatant* f = combatant_instance(self);
                                            combatant_hp_set(f->combatant_struct, 10);
                                            return Value();
                                          })}}));
  }
  // Steps the fighter until it touches the floor; the number of steps.
  static int steps_to_floor(o_combatant& f) {
    int n = 0;
    // Steps at least once, so a fighter already on the floor still counts 1. The cap ends the loop
    // for a fighter that never lands; the result is then 1000.
    do {
      f.fighter_step();
      ++n;
    } while (f.z > 0 && n < 1000);
    return n;
  }
};

TEST_F(FighterStep, EachBattleStateRunsItsPhases) {
  const struct {
    int state;
    bool cooldown, upkeep, search, bounce;
  } cases[] = {
      {0, false, false, false, false}, {1, true, true, true, false},
      {2, true, false, false, false},  {3, true, false, false, true},
      {4, true, false, false, false},  {5, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    o_combatant& d = spawn_dude("brawler", 0, 0);
    // Far outside the attack range: an attack would set attack_timer above 0 and hide that the
    // cooldown ran.
    o_combatant& foe = spawn_enemy("beast", 3000, 0);
    GAMEPLAY_STATE = Value::int64(c.state);
    combatant_hp_set(d.combatant_struct, 50);
    d.attack_timer = 0;
    d.regeneration_realtime = 0.5;
    // Less than one frame of 1/60 s, so the regeneration falls due within the single step below.
    d.regeneration_timer = 0.001;
    d.victory_bounce_maxcool = 2;
    d.victory_bounce_cooldown = 0;
    d.fighter_step();
    EXPECT_EQ(d.attack_timer < 0, c.cooldown);
    EXPECT_EQ(d.record_hp() > 50, c.upkeep);
    EXPECT_EQ(d.current_target == foe.id.value(), c.search);
    EXPECT_EQ(d.victory_bounce_cooldown > 1, c.bounce);
    // The fighter's own clock advances in all six states, even in state 0, where none of the four
    // phases runs.
    EXPECT_DOUBLE_EQ(d.timer, 1.0 / 60);
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

TEST_F(FighterStep, FightersDieOnlyOnTheGround) {
  listen("on_knockout");
  o_combatant& d = spawn_dude("brawler", 0, 0);
  spawn_dude("brawler", -500, 0);
  combatant_hp_set(d.combatant_struct, 0);
  d.z = 50;
  d.z_speed = 0;
  d.fighter_step();
  EXPECT_TRUE(events.empty());  // still in the air
  steps_to_floor(d);
  // One more step on the floor after the landing; the exact list below also rules out a second
  // knock-out event.
  d.fighter_step();
  EXPECT_EQ(events, std::vector<std::string>{"on_knockout"});

  // An enemy explodes unless its death hook heals it.
  o_combatant& beast = spawn_enemy("beast", 500, 0);
  o_combatant& phoenix = spawn_enemy("phoenix", 900, 0);
  const double active = NUM_ENEMIES_ACTIVE.number();
  for (o_combatant* e : {&beast, &phoenix}) {
    combatant_hp_set(e->combatant_struct, 0);
    // A downward speed at z 0 makes the enemy count as grounded, so its death can take effect in
    // this one step.
    e->z_speed = -1;
    e->fighter_step();
  }
  EXPECT_FALSE(instance_exists(beast.id.value()));
  EXPECT_TRUE(instance_exists(phoenix.id.value()));
  EXPECT_DOUBLE_EQ(phoenix.record_hp(), 10);
  // Only the beast leaves the count. The phoenix was at 0 hit points too, but its hook healed it
  // before it was counted out.
  EXPECT_DOUBLE_EQ(NUM_ENEMIES_ACTIVE.number(), active - 1);
}

TEST_F(FighterStep, AFallTakesTheFramesThatTheGlobalGravityGives) {
  o_combatant& d = spawn_dude("brawler", 0, 0);
  d.z = 100;
  d.z_speed = 0;
  // z after n frames: 100 - GRAVITY n (n + 1) / (2 x 60 x 60).
  int expected = 1;
  // Gravity changes the speed before the speed moves the fighter, so frame k drops it by k x g /
  // 3600. With g = 3600, for example, 13 frames would give 91 and 14 give 105, so the loop below
  // would stop at 14.
  const double g = GRAVITY.number();
  while (g * expected * (expected + 1) / 7200 < 100) ++expected;
  EXPECT_EQ(steps_to_floor(d), expected);
  // On the floor the vertical speed keeps falling, so the fighter counts as grounded.
  const double before = d.z_speed;
  d.fighter_step();
  EXPECT_DOUBLE_EQ(d.z, 0);
  EXPECT_LT(d.z_speed, before);
}

TEST_F(FighterStep, AStunRunsDownOnTheFloorThenTheFighterHopsUp) {
  o_combatant& d = spawn_dude("brawler", 0, 0);
  d.attack_maxtime = 1;
  d.attack_timer = 0;
  d.stun_timer = 0.5;
  d.z = 40;
  d.z_speed = 0;
  steps_to_floor(d);
  // Nothing ran down in the air: only the landing frame counts.
  EXPECT_DOUBLE_EQ(d.stun_timer, 0.5 - 1.0 / 60);
  EXPECT_TRUE(instance_exists(d.stun_instance));
  int frames = 0;
  // The engine's tolerance: a remainder within 0.00001 counts as 0.
  while (d.stun_timer > 1e-5 && frames < 100) {
    d.fighter_step();
    ++frames;
    // The timer started at 0, so without the stun holding it up the fighter could attack at once.
    // The small margin absorbs rounding.
    EXPECT_GE(d.attack_timer, 0.5 - 1e-9);
  }
  // 0.5 s is 30 frames of 1/60 s.
  EXPECT_EQ(frames, 29);  // the landing frame ran the first one
  // Rising at 0.15 x GRAVITY takes 0.15 s to the top and as long back down, a hop of about 0.3 s.
  EXPECT_DOUBLE_EQ(d.z_speed, GRAVITY.number() * 0.15);
  EXPECT_EQ(d.stun_instance, Value(noone));
}

TEST_F(FighterStep, TheSearchTakesTheNearestFoeItMayAttackAndEtherealOnesLast) {
  struct Foe {
    double x;
    const char* flag;  // a condition that keeps the foe from being chosen, or ""
    bool ethereal;
  };
  const struct {
    const char* what;
    std::vector<Foe> foes;
    int chosen;  // index into foes, -1 for none
  } cases[] = {
      {"equal gaps: the first met", {{1000, "", false}, {-1000, "", false}}, 0},
      {"the nearer", {{1500, "", false}, {-1000, "", false}}, 1},
      {"ethereal only when nothing else", {{300, "", true}, {2000, "", false}}, 1},
      {"the nearest ethereal", {{900, "", true}, {600, "", true}}, 1},
      {"knocked out", {{1000, "knocked_out", false}}, -1},
      {"invisible", {{1000, "invisible", false}}, -1},
      {"invulnerable", {{1000, "invulnerable", false}}, -1},
      {"dashing", {{1000, "dashing", false}}, -1},
      {"down", {{1000, "down", false}}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    o_combatant& d = spawn_dude("brawler", 0, 0);
    std::vector<Value> ids;
    for (const Foe& f : c.foes) {
      o_combatant& e = spawn_enemy("beast", f.x, 0);
      e.ethereal = f.ethereal;
      const std::string flag = f.flag;
      if (flag == "down") {
        combatant_hp_set(e.combatant_struct, 0);
      } else if (!flag.empty()) {
        // Sets the variable by its name, so the flag in the table must be spelled exactly like the
        // fighter's field. "down" has no such field and is handled above through the hit points.
        e.set(flag, true);
      }
      // Kept in spawn order, so that the index in the table finds the matching id.
      ids.push_back(e.id.value());
    }
    d.attack_timer = 0;
    // With both timers at 0 the search runs in this very call.
    d.target_find_cooldown = 0;
    d.step_targeting();
    EXPECT_EQ(d.current_target, c.chosen < 0 ? Value(noone) : ids[c.chosen]);
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

TEST_F(FighterStep, AFoeJustInsideTheAttackRangeIsAttacked) {
  for (const double gap_less : {0.0, 1.0}) {
    SCOPED_TRACE(gap_less);
    o_combatant& d = spawn_dude("brawler", 0, 0);
    o_combatant& e = spawn_enemy("beast", 0, 0);
    // The range is measured between the bodies' edges, so both radii are added to it. The enemy is
    // spawned first and moved afterwards because its radius is needed here.
    e.x = d.radius + e.radius + d.attack_range - gap_less;
    d.attack_timer = 0;
    d.target_find_cooldown = 0;
    d.step_targeting();
    // Starting an attack lifts the timer from 0. A gap exactly equal to the range is not enough;
    // one unit less is.
    EXPECT_EQ(d.attack_timer > 0, gap_less > 0);
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

TEST_F(FighterStep, TeardownRunsTheCleanUpHookFirstThenUnlinksEverything) {
  bool linked_in_hook = false;
  enemy_type("wraith", struct_create({{"on_cleanup", function_value([&](const Value& self, Args) {
                                         const o_combatant* f = combatant_instance(self);
                                         // The record must still point at the instance while the
                                         // hook runs, or a hook could not get from the one to the
                                         // other.
                                         linked_in_hook = f->record()->instance == self;
                                         return Value();
                                       })}}));
  o_combatant& g = spawn_enemy("wraith", 200, 0);
  // Copied out now, because the fighter's fields cannot be read once it is destroyed.
  const Value id = g.id.value(), record = g.combatant_struct,
              friends = g.nearby_friendly_combatants;
  const Value cell = struct_get(GRID_INSTANCES.at(1), engine::string(g.coord));
  // Proves that the id was in the cell, so that its absence after the teardown means something.
  ASSERT_GE(ds_list_find_index(cell, id), 0);
  instance_destroy(id);
  EXPECT_TRUE(linked_in_hook);
  EXPECT_EQ(record["instance"], Value(noone));
  EXPECT_LT(ds_list_find_index(cell, id), 0);
  // A ds_list lives until it is destroyed explicitly, so the teardown has to free it.
  EXPECT_FALSE(ds_exists(friends, ds_type_list));
}

TEST_F(FighterStep, EveryoneWhoseBodyLiesWithinTheReachIsThrownAway) {
  const struct {
    double reach, multiplier;
    bool alive;
    double knock_speed;
  } cases[] = {{100, 1, true, 1500}, {95, 1, true, 0}, {100, 2, true, 3000}, {100, 1, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reach);
    // The near edge of the body lies 115 - 20 = 95 from the point. A reach of 100 therefore hits
    // it although the centre is outside, while a reach of exactly 95 does not.
    o_combatant& f = spawn_enemy("beast", 0, 115);
    f.radius = 20;
    f.alive = c.alive;
    throw_everyone_in_radius(0, 0, c.reach, c.multiplier);
    EXPECT_DOUBLE_EQ(f.knock_speed, c.knock_speed);
    // Away from the point: down the screen.
    if (c.knock_speed > 0) {
      // Directions run counter-clockwise from the right and y grows downward, so straight down is
      // 270.
      EXPECT_NEAR(f.knock_direction, 270, 1e-9);
    }
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

}  // namespace
