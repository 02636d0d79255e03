// The Loose Tooth refresh from the real start-up: each zombie's stacks follow the living roster
// zombies within the relic's radius (the boundary counting, the cap of five, the fallen and other
// dudes left out), moved in one go up or down, an unchanged count restarting the timer; and the
// relic's hooks that call it at combat start and once a second.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/struct.h"
#include "src/combat/applied_buff.h"
#include "src/combat/entity_buffs.h"
#include "src/items/relics.h"
#include "src/zuvov/undead_zuvov.h"
#include "tests/zuvov/warrior_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class LooseTooth : public skirmada::testing::WarriorBattle {
 protected:
  // Seven zombies and the regular dude, the relic owned, in combat (a seed whose brute leaves
  // them be); all zombies far apart.
  void SetUp() override {
    WarriorBattle::SetUp();
    launched() = true;
    battle(
        1, 1, {"r_old_tooth"},
        [] {
          for (int i = 0; i < 7; ++i) dude_generate("zombie");
        },
        12);
    for (size_t i = 0; i < 7; ++i) {
      zombies.push_back(&of_type("zombie", i));
      place(*zombies.back(), 10000.0 * static_cast<double>(i + 1), 10000);
    }
  }
  void refresh(const o_combatant& z) { zombie_refresh_loose_tooth(z.id.value()); }
  // Puts the first n others at the distance from the first zombie, the rest far away.
  void gather(size_t n, double distance) {
    place(*zombies[0], 0, 0);
    for (size_t i = 1; i < zombies.size(); ++i) {
      if (i <= n) {
        place(*zombies[i], distance, 0);
      } else {
        place(*zombies[i], 10000.0 * static_cast<double>(i + 1), 10000);
      }
    }
  }
  double tooth(const o_combatant& z) { return stacks(z, "r_old_tooth"); }
  std::vector<o_combatant*> zombies;
};

TEST_F(LooseTooth, StacksFollowTheCountOfZombiesAroundUpToFive) {
  o_combatant& z = *zombies[0];
  // At combat start each zombie took the stacks of the zombies then around it: the seven stood
  // together in their ranks.
  double total = 0;
  for (o_combatant* each : zombies) total += tooth(*each);
  EXPECT_GT(total, 0);
  const Value buff = relic_get_variables("r_old_tooth")["buff_struct"];
  EXPECT_EQ(buff["id"], Value("r_old_tooth"));
  EXPECT_EQ(buff["stack_max"], Value(5));
  EXPECT_EQ(buff["stats"]["damage"], Value(0.2));
  EXPECT_EQ(buff["stats"]["healing_surge"], Value(0.02));
  struct Step {
    size_t near;
    double distance, stacks;
  } steps[] = {
      {0, 0, 0},      // alone: the buff goes
      {3, 500, 3},    // a first stack: the whole count at once, the boundary counting
      {3, 500, 3},    // unchanged
      {1, 200, 1},    // from three to one in one go
      {3, 100, 3},    // two added
      {6, 100, 5},    // six around: five, not more
      {4, 500.5, 0},  // all just beyond the radius: the buff goes
  };
  for (const Step& s : steps) {
    gather(s.near, s.distance);
    refresh(z);
    EXPECT_EQ(tooth(z), s.stacks) << s.near << " at " << s.distance;
  }
}

TEST_F(LooseTooth, TheFallenAndOtherDudesDoNotCountAndAnUnchangedCountRestartsTheTimer) {
  o_combatant& z = *zombies[0];
  gather(2, 100);
  o_combatant& regular = of_type("basic");
  place(regular, 50, 0);
  refresh(z);
  EXPECT_EQ(tooth(z), 2);
  zombies[1]->alive = false;
  refresh(z);
  EXPECT_EQ(tooth(z), 1);
  zombies[1]->alive = true;
  refresh(z);
  EXPECT_EQ(tooth(z), 2);
  // The same count again: the newest buff's timer starts over.
  const EntityBuffs* r = entity_buffs_of(entity_get_buffs(z.combatant_id));
  ASSERT_NE(r, nullptr);
  AppliedBuff& b = *applied_buff_of(struct_get(r->buffs_lookup, "r_old_tooth").at(0));
  b.timer = 0.5;
  refresh(z);
  EXPECT_EQ(tooth(z), 2);
  EXPECT_EQ(b.timer, Value(0));
  // A name of no instance does nothing.
  zombie_refresh_loose_tooth(noone);
}

TEST_F(LooseTooth, TheRelicRefreshesEachZombieOnceASecond) {
  o_combatant& z = *zombies[0];
  EXPECT_TRUE(struct_exists(variable_instance_get(z.id.value(), "old_tooth_variables"), "radius"));
  const double timer = var(z, "old_tooth_timer");
  EXPECT_GE(timer, -1);
  EXPECT_LE(timer, 1);
  gather(4, 100);
  for (o_combatant* each : zombies) each->stun_timer = 1e9;
  // Within a second of battle time every zombie's next refresh has come.
  game_frames(62);
  EXPECT_EQ(tooth(z), 4);
  EXPECT_EQ(tooth(*zombies[1]), 4);  // it sees the first and the other three
}

}  // namespace
