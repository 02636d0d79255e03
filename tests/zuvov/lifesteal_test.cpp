// The lifesteal step: when a hit steals life (its chance, direct hits only, a living attacker),
// what it heals (the whole hit, temporary health included) and whom it tells (the attacker's
// hook always; the lifesteal events and the tracker for dudes only, with the amount asked for).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/damage.h"
#include "src/meta/achievements.h"
#include "src/zuvov/undead_zuvov.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Drives lifesteal in two ways: through take_damage, where the chance, the direct flag and the
// attacker's state decide, and through lifesteal_perform, which skips that decision. Listeners set
// up for each test write what they hear into events, while the hook installed by watch fills
// records and seen_hp. The tests compare these lists with the hit points and with the global
// tracker LIFESTEAL_INCREMENTED. The lists grow during a test, so a test with several cases
// compares sizes before and after.
class Lifesteal : public skirmada::testing::UndeadTest {
 protected:
  void SetUp() override {
    UndeadTest::SetUp();
    // The tracker is a global total, so it has to start at 0 for the exact sums checked below.
    LIFESTEAL_INCREMENTED = 0;
    sized_type("leech", 1000);
    // The beast's event is listened to as well, so that the test of an enemy attacker would notice
    // one being sent. Each listener keeps the event's name, which lets a test check the order of
    // arrival.
    for (const char* e : {"on_lifesteal_dude", "on_lifesteal_leech", "on_lifesteal_beast"}) {
      subscribe(e, function_value([this, e](const Value&, Args args) {
                  events.push_back({e, real(arg(args, 0)["amount"])});
                  return Value();
                }));
    }
  }
  // The attacker's hook records each LifestealInfo it receives and the attacker's hit points
  // at that moment.
  void watch(o_combatant& f) {
    f.on_lifesteal = function_value([this](const Value& self, Args args) {
      records.push_back(arg(args, 0));
      // Read while the hook runs, so it shows whether the heal came before the hook or after it.
      seen_hp.push_back(real(combatant_instance(self)->record()->hp));
      return Value();
    });
  }
  struct Event {
    std::string name;
    double amount;
  };
  std::vector<Event> events;
  std::vector<Value> records;
  std::vector<double> seen_hp;
};

TEST_F(Lifesteal, TheChanceTheDirectFlagAndALivingAttackerDecide) {
  struct Case {
    double chance;
    bool direct;
    double attacker_hp;
    bool steals;
  };
  // A chance of 5 is simply certain: it gives one steal of 40, not five. An attacker at 0 hit
  // points steals nothing even with a sure chance, and so is not brought back by his own hit.
  for (const Case c :
       {Case{0, true, 500, false}, Case{1, true, 500, true}, Case{1, false, 500, false},
        Case{5, true, 500, true}, Case{1, true, 0, false}}) {
    o_combatant& leech = fighter("leech", 0, records.size() * 1000.0);
    o_combatant& beast = foe(300, 0);
    watch(leech);
    leech.lifesteal_realtime = c.chance;
    set_hp(leech, c.attacker_hp);
    // Records pile up over the cases, so only the difference counts.
    const size_t before = records.size();
    take_damage(beast.id.value(), leech.id.value(), 40, false, undefined, c.direct);
    EXPECT_EQ(records.size() - before, c.steals ? 1u : 0u) << c.chance << c.direct;
    EXPECT_DOUBLE_EQ(hp(leech), c.attacker_hp + (c.steals ? 40 : 0)) << c.chance << c.direct;
    instance_destroy(leech.id.value());
    instance_destroy(beast.id.value());
  }
}

TEST_F(Lifesteal, AQuarterChanceStealsOnAboutAQuarterOfTheHits) {
  o_combatant& leech = fighter("leech");
  o_combatant& beast = foe(300, 0);
  watch(leech);
  leech.lifesteal_realtime = 0.25;
  for (int i = 0; i < 400; ++i) {
    // The target is refilled before each hit so that it stays alive for all 400.
    set_hp(beast, 1000);
    take_damage(beast.id.value(), leech.id.value(), 1, false, undefined, true);
  }
  // About 100 steals are expected from 400 hits, with a standard deviation of about 8.7. The
  // limits lie more than three deviations away on both sides, wide enough for ordinary luck but
  // not for a wrong chance.
  EXPECT_GT(records.size(), 70u);
  EXPECT_LT(records.size(), 130u);
}

TEST_F(Lifesteal, ADudeHealsThenHisHookThenTheEventsThenTheTracker) {
  o_combatant& leech = fighter("leech");
  o_combatant& beast = foe(300, 0);
  watch(leech);
  set_hp(leech, 600);
  lifesteal_perform(leech.id.value(), 30);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["attacker"], leech.id.value());
  EXPECT_EQ(records[0]["amount"], Value(30));
  EXPECT_DOUBLE_EQ(seen_hp[0], 630);  // the hook sees the heal done
  // The general event for dudes comes first, then the one named after the type.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "on_lifesteal_dude");
  EXPECT_EQ(events[1].name, "on_lifesteal_leech");
  EXPECT_EQ(LIFESTEAL_INCREMENTED, Value(30));
  // Credited to the lifesteal source of the healing done.
  EXPECT_DOUBLE_EQ(booked("leech", "healing_done", "lifesteal"), 30);
  (void)beast;
}

TEST_F(Lifesteal, AtFullHealthNothingHealsButEveryoneHearsTheWholeAmount) {
  o_combatant& leech = fighter("leech");
  watch(leech);
  // He is at his maximum of 1000, so nothing can be healed. The hook, the events and the tracker
  // still get the 25 asked for, not the 0 gained.
  lifesteal_perform(leech.id.value(), 25);
  EXPECT_DOUBLE_EQ(hp(leech), 1000);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["amount"], Value(25));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_DOUBLE_EQ(events[0].amount, 25);
  EXPECT_DOUBLE_EQ(events[1].amount, 25);
  EXPECT_EQ(LIFESTEAL_INCREMENTED, Value(25));
}

TEST_F(Lifesteal, AnEnemyHealsAndHearsHisOwnHookOnly) {
  o_combatant& leech = fighter("leech");
  o_combatant& beast = foe(300, 0);
  watch(beast);
  beast.lifesteal_realtime = 1;
  set_hp(beast, 500);
  // The roles are swapped: the beast strikes the dude and steals. He heals from 500 to 540 and his
  // hook runs, but neither the dude events nor the tracker notice him.
  take_damage(leech.id.value(), beast.id.value(), 40, false, undefined, true);
  EXPECT_DOUBLE_EQ(hp(beast), 540);
  EXPECT_EQ(records.size(), 1u);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(LIFESTEAL_INCREMENTED, Value(0));
}

TEST_F(Lifesteal, TheHealIsTheWholeHitTheTemporaryHealthAbsorbedIncluded) {
  o_combatant& leech = fighter("leech");
  o_combatant& beast = foe(300, 0);
  watch(leech);
  leech.lifesteal_realtime = 1;
  set_hp(leech, 500);
  buff_apply_temp_health(beast.combatant_id, "shield", 30, 0);
  // The steal is based on the 50 dealt, not on the 20 that reached the hit points, so the leech
  // goes from 500 to 550.
  take_damage(beast.id.value(), leech.id.value(), 50, false, undefined, true);
  EXPECT_DOUBLE_EQ(hp(beast), 99980);  // 30 absorbed, 20 through
  EXPECT_DOUBLE_EQ(hp(leech), 550);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["amount"], Value(50));
}

TEST_F(Lifesteal, TwoStealsInOneFrameGetTwoRecordsAndNothingForAGoneAttacker) {
  o_combatant& leech = fighter("leech");
  watch(leech);
  set_hp(leech, 100);
  lifesteal_perform(leech.id.value(), 10);
  lifesteal_perform(leech.id.value(), 20);
  ASSERT_EQ(records.size(), 2u);
  // Were one record reused for both steals, the first entry would now show 20 as well.
  EXPECT_NE(records[0], records[1]);
  EXPECT_EQ(records[0]["amount"], Value(10));  // each keeps its own fields
  EXPECT_EQ(records[1]["amount"], Value(20));
  // The id is copied out first, because the reference to the leech must not be used once the
  // instance is destroyed.
  const Value id = leech.id.value();
  instance_destroy(id);
  lifesteal_perform(id, 30);
  EXPECT_EQ(records.size(), 2u);
  // This 30 is 10 + 20 from the two real steals; had the call for the gone attacker counted, it
  // would be 60.
  EXPECT_EQ(LIFESTEAL_INCREMENTED, Value(30));
}

}  // namespace
