// The battlefield queries: nearest and farthest enemies and their ties, the priority queues, the
// best-fit foe, the most injured dude and the random picks, with no enemy on the field too.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/ds.h"
#include "engine/world/instance.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/target_queries.h"
#include "src/zuvov/o_dude.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Puts the foes on the x axis and queries mostly from the origin, so a foe's centre is |x| away
// and its edge |x| minus its radius. Queues and list copies that the queries return belong to the
// test, which destroys each one.
class TargetQueries : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler", struct_create({{"hpmax", 10}}));
    enemy_type("beast", struct_create({{"hpmax", 10}}));
  }
  // Position, radius and hit points are written after the spawn, so the distances follow from the
  // arguments alone: foe(110, 20) has its centre 110 and its edge 90 from the origin.
  o_combatant& foe(double x, double radius = 0, double hp = 100) {
    o_combatant& f = spawn_enemy("beast", x, 0);
    f.x = x;
    f.y = 0;
    f.radius = radius;
    combatant_hp_set(f.combatant_struct, hp);
    return f;
  }
  static Value id(const o_combatant& f) { return f.id.value(); }
};

TEST_F(TargetQueries, NoEnemyGivesNoInstanceAndEmptyResults) {
  EXPECT_EQ(get_nearest_enemy(0, 0), Value(noone));
  EXPECT_EQ(get_farthest_enemy(0, 0), Value(noone));
  EXPECT_EQ(get_random_enemy_instance(), Value(noone));
  // With nobody to hold, the queue and the list below are still created, so they must be destroyed
  // like full ones.
  const Value q = get_nearest_enemies_priority(0, 0);
  EXPECT_EQ(ds_priority_size(q), 0);
  ds_priority_destroy(q);
  const Value copy = get_living_enemies_list_copy();
  EXPECT_EQ(ds_list_size(copy), 0);
  ds_list_destroy(copy);
}

TEST_F(TargetQueries, NearestMeasuresToTheEdgeFarthestToTheCentre) {
  o_combatant& a = foe(100, 5);
  o_combatant& b = foe(110, 20);
  EXPECT_EQ(get_nearest_enemy(0, 0), id(b));      // 90 against 95
  EXPECT_EQ(get_nearest_enemy(0, 0, 10), id(b));  // both lowered by 10
  // By centres b is farther, 110 against 100; measured to the edges it would be a, 95 against 90.
  EXPECT_EQ(get_farthest_enemy(0, 0), id(b));
  // Ties: the nearest keeps the first met, the farthest takes the last met.
  o_combatant& c = foe(-100, 5);
  EXPECT_EQ(get_nearest_enemy(0, 0, 0), id(b));
  // Moves b's edge out to 105, which leaves a and c tied at 95 on opposite sides; a was created
  // first.
  b.radius = 5;
  EXPECT_EQ(get_nearest_enemy(0, 0), id(a));
  EXPECT_EQ(get_farthest_enemy(0, 0), id(b));
  c.x = -110;  // as far as b, and met later
  EXPECT_EQ(get_farthest_enemy(0, 0), id(c));
  // A fighter at 0 hit points is never an answer.
  combatant_hp_set(c.combatant_struct, 0);
  // With c out, b is again the farthest at 110, against 100 for a.
  EXPECT_EQ(get_farthest_enemy(0, 0), id(b));
}

TEST_F(TargetQueries, PriorityQueuesLeaveOutTheInvulnerableUnlessAsked) {
  o_combatant& near = foe(10, 0, 300);
  o_combatant& far = foe(50, 0, 200);
  // Only this flag keeps the nearer foe out of the first queue; it has hit points and is in reach
  // like the other.
  near.invulnerable = true;
  Value q = get_nearest_enemies_priority(0, 0);
  EXPECT_EQ(ds_priority_size(q), 1);
  EXPECT_EQ(ds_priority_find_min(q), id(far));
  ds_priority_destroy(q);
  // The third argument lets the invulnerable in. Every call makes a new queue, so the previous one
  // is destroyed before q is assigned again.
  q = get_nearest_enemies_priority(0, 0, true);
  EXPECT_EQ(ds_priority_delete_min(q), id(near));
  ds_priority_destroy(q);
  q = get_enemies_priority_by_hp(true);
  // The keys here are hit points, so the maximum is the foe with 300 and not the one with 200.
  EXPECT_EQ(ds_priority_delete_max(q), id(near));
  ds_priority_destroy(q);
  EXPECT_EQ(get_nearest_enemy(0, 0), id(near));  // still a candidate here
}

TEST_F(TargetQueries, BestFitAndMostInjured) {
  o_combatant& dude = spawn_dude("brawler", 0, 0);
  o_combatant& other = spawn_dude("brawler", 50, 0);
  foe(0, 0, 25);
  o_combatant& b = foe(0, 0, 34);
  foe(0, 0, 40);
  Value fit;
  // The query is not told who asks, so it runs with the dude as the current instance. For 30 it
  // picks the foe with 34 hit points, which is both the closest (4 off, against 5 for 25 and 10
  // for 40) and the lowest that is not under 30.
  with(dude.id.value(), [&] { fit = get_best_fit_hostile(30); });
  EXPECT_EQ(fit, id(b));
  // Every dude at full health: the last met.
  EXPECT_EQ(get_most_injured_roster_dude(), id(other));
  // The second argument narrows the pick to injured dudes, and here both are at full health.
  EXPECT_EQ(get_random_living_dude_instance(false, true), Value(noone));
  // Makes this dude the only injured one, so the random pick below has a single possible answer.
  combatant_hp_set_percent(dude.combatant_struct, 0.5);
  EXPECT_EQ(get_most_injured_roster_dude(), id(dude));
  EXPECT_EQ(get_random_living_dude_instance(false, true), id(dude));
}

TEST_F(TargetQueries, RandomEnemiesComeFromTheLivingListAndCopiesAreNew) {
  std::set<double> seen;
  for (int i = 0; i < 3; ++i) seen.insert(foe(i * 10).id.value().number());
  ASSERT_EQ(ds_list_size(LIVING_ENEMY_INSTANCES), 3);
  std::set<double> picked;
  // With three foes equally likely, 60 draws miss a given one with a chance of (2/3)^60, about 3
  // in 10^11, so the sets can be compared for equality.
  for (int i = 0; i < 60; ++i) picked.insert(get_random_enemy_instance().number());
  EXPECT_EQ(picked, seen);
  const Value copy = get_living_enemies_list_copy();
  ds_list_destroy(copy);
  // Destroying the copy must leave the shared list whole, since the other queries go on drawing
  // from it.
  EXPECT_EQ(ds_list_size(LIVING_ENEMY_INSTANCES), 3);
}

TEST_F(TargetQueries, ARandomDudeOfATypeIsALivingBattleInstanceOfItsRosterDudes) {
  dude_type("field_medic", struct_create({{"hpmax", 10}}));
  EXPECT_EQ(get_random_conscious_dude_instance_of_type("field_medic"),
            Value(noone));  // none in the run
  EXPECT_EQ(get_random_conscious_dude_instance_of_type(Value(7)), Value(noone));
  o_combatant& standing = spawn_dude("field_medic", 0, 0);
  o_combatant& down = spawn_dude("field_medic", 50, 0);
  o_combatant& gone = spawn_dude("field_medic", 100, 0);
  spawn_dude("brawler", 150, 0);
  combatant_hp_set(down.combatant_struct, 0);
  // Of the three medics one is now down and one destroyed, and the brawler is of another type, so
  // all 20 draws have to land on the one left standing.
  instance_destroy(gone.id.value());
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(get_random_conscious_dude_instance_of_type("field_medic"), id(standing));
  combatant_hp_set(standing.combatant_struct, 0);
  EXPECT_EQ(get_random_conscious_dude_instance_of_type("field_medic"), Value(noone));
}

TEST_F(TargetQueries, ARandomDudeHasHitPointsAboveNothingAsTheGameComparesThem) {
  dude_type("decoy", struct_create({{"hpmax", 10}, {"temporary", true}}));
  o_combatant& roster = spawn_dude("brawler", 0, 0);
  o_combatant& summon = spawn_dude("decoy", 50, 0);
  o_combatant& down = spawn_dude("brawler", 100, 0);
  // The summon is the same kind of object as a roster dude, so it is the temporary flag in its
  // type that has to tell them apart.
  ASSERT_EQ(summon.object_index, o_dude_object());
  // A hair above 0 counts as 0: the fighter is down, as its alive flag says.
  combatant_hp_set(down.combatant_struct, 0.000005);
  ASSERT_FALSE(down.alive);
  std::set<double> every, rostered;
  for (int i = 0; i < 60; ++i) {
    every.insert(get_random_conscious_dude_instance().number());
    // Passing false leaves temporary dudes out; the call without an argument takes them in.
    rostered.insert(get_random_conscious_dude_instance(false).number());
    EXPECT_NE(get_random_living_dude_instance(true), id(down));
    EXPECT_NE(get_random_conscious_dude_instance_of_type("brawler"), id(down));
  }
  EXPECT_EQ(every, (std::set<double>{id(roster).number(), id(summon).number()}));
  EXPECT_EQ(rostered, std::set<double>{id(roster).number()});
  combatant_hp_set(roster.combatant_struct, 0);
  // The summon still stands, but it does not count here, so there is no one left to pick.
  EXPECT_EQ(get_random_conscious_dude_instance(false), Value(noone));
}

}  // namespace
