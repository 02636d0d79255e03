// The vampire dude: his type and set-up, and the Bloodsucker Aura that each of his lifesteals
// spreads over distinct living roster dudes (himself a candidate, summons and the fallen never),
// stacking to 4 in one buff shared by every vampire.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_zuvov.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Triggers lifesteals by hand and counts the aura stacks that each living dude gains, without
// running any game frames, so no stack runs out between the steps of a test. Stacks are read
// through the shared fixture, while the timer is read straight from the buff table, from the last
// entry filed under the aura's id. That read needs the aura to be present, because an empty list
// would be indexed at -1.
class Vampire : public skirmada::testing::UndeadTest {
 protected:
  static double aura(const o_combatant& f) { return stacks(f, "bloodsucker_aura"); }
  static double aura_timer(const o_combatant& f) {
    const Value list = ENTITY_BUFFS[f.combatant_id.str()]["buffs_lookup"]["bloodsucker_aura"];
    return real(list.at(array_length(list) - 1)["timer"]);
  }
  static void steal(const o_combatant& v) { lifesteal_perform(v.id.value(), 1); }
};

TEST_F(Vampire, TheTypeStealsAQuarterAndTheSetUpBuildsHisAura) {
  const Value type = dude_type_get("vampire");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_DOUBLE_EQ(real(type["stats"]["lifesteal"]), 0.25);
  EXPECT_EQ(type["color"], Value(11614948));
  EXPECT_EQ(dude_synergy_get_name("vampire"), "Bloodsucker Aura");
  o_combatant& v = fighter("vampire");
  EXPECT_DOUBLE_EQ(v.lifesteal_realtime, 0.25);
  EXPECT_EQ(var(v, "num_bloodsucker_zuvov"), 2);
  const Value buff = v.get("buff_struct");
  EXPECT_EQ(buff["id"], Value("bloodsucker_aura"));
  EXPECT_EQ(buff["dude_synergy"], Value("vampire"));
  EXPECT_EQ(buff["name"], Value("Bloodsucker Aura"));
  EXPECT_EQ(buff["duration"], Value(4));
  EXPECT_EQ(buff["stack_max"], Value(4));
  EXPECT_DOUBLE_EQ(real(buff["stats"]["lifesteal"]), 0.02);
}

TEST_F(Vampire, AloneHeAurasHimself) {
  o_combatant& v = fighter("vampire");
  steal(v);
  // He spreads to two dudes per steal, but as the sole candidate he gains one stack, not two: a
  // dude is picked at most once per steal.
  EXPECT_EQ(aura(v), 1);
  steal(v);
  EXPECT_EQ(aura(v), 2);
}

TEST_F(Vampire, EachStealPicksTwoDistinctLivingRosterDudes) {
  o_combatant& v = fighter("vampire");
  o_combatant& a = fighter("basic", 200);
  o_combatant& b = fighter("basic", 400);
  o_combatant& fallen = fighter("basic", 600);
  set_hp(fallen, 0);
  o_combatant& skeleton = fighter("skeleton", 800);
  std::map<std::string, int> pairs;
  const std::vector<o_combatant*> living = {&v, &a, &b};
  for (int i = 0; i < 60; ++i) {
    // Stacks are noted before the steal so that the picks can be told from the gains.
    std::vector<double> before;
    for (o_combatant* f : living) before.push_back(aura(*f));
    steal(v);
    std::string picked;
    int gained = 0;
    for (size_t k = 0; k < living.size(); ++k) {
      const double d = aura(*living[k]) - before[k];
      if (d > 0) {
        // Indices are added in rising order, so a pair has one spelling whichever dude was drawn
        // first: 01, 02 or 12.
        picked += static_cast<char>('0' + k);
        ++gained;
      }
    }
    EXPECT_EQ(gained, 2) << i;
    ++pairs[picked];
    // Without clearing, the auras would soon reach their cap of 4 and a picked dude would show no
    // gain.
    for (o_combatant* f : living) buff_remove_all_with_id(f->combatant_id, "bloodsucker_aura");
  }
  // With even odds, a given pair is missing from all 60 rounds with a chance of (2/3)^60, about 3
  // in 100 billion.
  EXPECT_EQ(pairs.size(), 3u);  // every pair of the three comes up
  // These two are not cleared in the loop, so a stack gained in any round would still show here.
  EXPECT_EQ(aura(fallen), 0);
  EXPECT_EQ(aura(skeleton), 0);
}

TEST_F(Vampire, AFullAuraKeepsFourStacksAndStartsItsTimeAgain) {
  o_combatant& v = fighter("vampire");
  for (int i = 0; i < 4; ++i) steal(v);
  ASSERT_EQ(aura(v), 4);
  const Value list = ENTITY_BUFFS[v.combatant_id.str()]["buffs_lookup"]["bloodsucker_aura"];
  // The timer counts up towards the duration of 4, so 3 stands for an aura near its end; the fifth
  // steal must bring it back to 0 although it can add no stack.
  struct_set(list.at(array_length(list) - 1), "timer", 3);
  steal(v);
  EXPECT_EQ(aura(v), 4);
  EXPECT_EQ(aura_timer(v), 0);
}

TEST_F(Vampire, TwoVampiresBuildOneSharedAuraAndOtherDudesSpreadNothing) {
  o_combatant& first = fighter("vampire");
  o_combatant& second = fighter("vampire", 300);
  // Two candidates for two picks leave nothing to chance, so exact stack counts can be expected.
  steal(first);
  steal(second);
  // Two of two each time: both vampires carry two stacks of the one buff.
  EXPECT_EQ(aura(first), 2);
  EXPECT_EQ(aura(second), 2);
  const Value list = ENTITY_BUFFS[first.combatant_id.str()]["buffs_lookup"]["bloodsucker_aura"];
  // Both vampires' stacks share one entry under the id; a separate buff per vampire would give
  // two.
  EXPECT_EQ(array_length(list), 1);
  o_combatant& regular = fighter("basic", 600);
  // A steal by a dude of another type leaves the vampires' stacks as they were, even though they
  // are living candidates.
  lifesteal_perform(regular.id.value(), 1);
  EXPECT_EQ(aura(regular), 0);
  EXPECT_EQ(aura(first), 2);
}

}  // namespace
