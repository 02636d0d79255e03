// Deflection: who receives a deflected hit (the healthiest ally, or the Face Tattoo wearers for a
// dude), how much it carries, what is booked, and what only a dude announces.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/random.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/deflection.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievements.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Calls check_deflection directly with a deflecting fighter, the attacker's id and the damage,
// then reads the result from hit points, the scoreboard, the global counter and the recorded
// callbacks. A deflection_realtime of 1 makes the roll succeed and 0 makes it fail, which leaves
// chance only in the choice between tied receivers. SetUp empties the global tallies first, since
// the tests compare them with absolute values, and registers the types before spawning the enemy
// that serves as attacker.
class Deflection : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SCOREBOARD_STATS = struct_create();
    ENTITY_BUFFS = struct_create();
    FACE_TATTOO_TARGET = undefined;
    ATTACKS_DEFLECTED = 0;
    dude_type("brawler", struct_create({{"hpmax", 10}}));  // 1000 hit points
    dude_type("inked", struct_create({{"hpmax", 10}}));
    enemy_type("beast", struct_create({{"hpmax", 10}}));
    enemy = &spawn_enemy("beast", 300, 0);
  }
  void TearDown() override {
    // The tattoo type is a global that outlives the fixture, so a test that sets it would
    // otherwise change who receives hits in later tests.
    FACE_TATTOO_TARGET = undefined;
    CombatTest::TearDown();
  }
  o_combatant& fighter(const std::string& type, double hit_points, double x = -300) {
    o_combatant& f = spawn_dude(type, x, 0);
    // With this at zero the damage arrives as computed, which the exact hit points expected below
    // rely on.
    f.vulnerability_realtime = 0;
    combatant_hp_set(f.combatant_struct, hit_points);
    return f;
  }
  static double hp(const o_combatant& f) { return f.record_hp(); }
  // The tally is kept by type name, so fighters of the same type share one figure.
  static double prevented(const std::string& type) {
    return scoreboard_stat_get(Value(type), "damage_prevented");
  }

  o_combatant* enemy = nullptr;
};

// Each row: the fighters on the dudes' side (type, hit points; the first deflects), the type that
// wears the Face Tattoo, and which fighters may receive the hit.
TEST_F(Deflection, TheReceiverIsTheHealthiestAllyOrAFaceTattooWearer) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, double>> side;
    const char* tattoo;
    std::vector<int> receivers;
  };
  const Case cases[] = {
      {"most hit points, absolute",
       {{"brawler", 900}, {"brawler", 300}, {"brawler", 700}},
       "",
       {2}},
      {"the wearers before a healthier ally",
       {{"brawler", 900}, {"brawler", 950}, {"inked", 200}},
       "inked",
       {2}},
      {"the healthiest wearer", {{"brawler", 900}, {"inked", 100}, {"inked", 400}}, "inked", {2}},
      {"tied wearers",
       {{"brawler", 900}, {"inked", 400}, {"inked", 400}, {"brawler", 990}},
       "inked",
       {1, 2}},
      {"a fallen wearer counts as none",
       {{"brawler", 900}, {"inked", 0}, {"brawler", 300}},
       "inked",
       {2}},
      {"a wearer deflecting alone falls back on the rest",
       {{"inked", 900}, {"brawler", 200}, {"brawler", 600}},
       "inked",
       {2}},
      {"tied allies", {{"brawler", 100}, {"brawler", 500}, {"brawler", 500}}, "", {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    instance_destroy(o_combatant_object());
    // The line above destroyed every combatant, the attacker included, so the member must point to
    // a new one before its id is used again.
    enemy = &spawn_enemy("beast", 300, 0);
    std::vector<o_combatant*> side;
    for (std::size_t i = 0; i < c.side.size(); ++i)
      side.push_back(&fighter(c.side[i].first, c.side[i].second, -300 - 100.0 * i));
    // An empty name in a row stands for no tattoo at all and has to become undefined rather than a
    // type called "".
    FACE_TATTOO_TARGET = std::string(c.tattoo).empty() ? undefined : Value(c.tattoo);
    side[0]->deflection_realtime = 1;
    std::map<int, int> hits;
    // A tie is settled by chance, so one round would show only one of the receivers. Over 60
    // rounds two tied fighters get about 30 hits each, well above the 10 demanded below.
    for (int round = 0; round < 60; ++round) {
      std::vector<double> before;
      for (o_combatant* f : side) before.push_back(hp(*f));
      ASSERT_TRUE(check_deflection(*side[0], enemy->id.value(), 2));
      for (std::size_t i = 0; i < side.size(); ++i)
        if (hp(*side[i]) < before[i]) ++hits[static_cast<int>(i)];
      // Each hit of 2 costs its receiver 1 point. Without putting it back, a tie at 400 would
      // become 399 against 400 and the next round would no longer be a free choice.
      for (std::size_t i = 0; i < side.size(); ++i)
        combatant_hp_set(side[i]->combatant_struct, before[i]);
    }
    // The map is ordered by index, so this list comes out ascending and the rows must list their
    // receivers that way. The deflector is index 0, so a hit that landed on it would show up here
    // as well.
    std::vector<int> got;
    for (const auto& [i, n] : hits) got.push_back(i);
    EXPECT_EQ(got, c.receivers);
    for (const auto& [i, n] : hits) EXPECT_GT(n, 10) << "receiver " << i;
  }
}

TEST_F(Deflection, NoLivingAllyOrAFailedRollLeavesTheHitAlone) {
  o_combatant& alone = fighter("brawler", 900);
  fighter("brawler", 0, -700);  // down already
  alone.deflection_realtime = 1;
  EXPECT_FALSE(check_deflection(alone, enemy->id.value(), 40));
  // The roll is switched off before a healthy ally joins, so the second refusal can come only from
  // the roll, as the first came only from the lack of a living ally.
  alone.deflection_realtime = 0;
  fighter("brawler", 800, -900);
  EXPECT_FALSE(check_deflection(alone, enemy->id.value(), 40));
  EXPECT_EQ(ATTACKS_DEFLECTED, Value(0));
  EXPECT_DOUBLE_EQ(prevented("brawler"), 0);
}

TEST_F(Deflection, HalfTheHitReachesTheAllyAndTheRestIsPrevented) {
  o_combatant& d = fighter("brawler", 500);
  o_combatant& ally = fighter("brawler", 1000, -600);
  d.deflection_realtime = 1;
  std::vector<std::string> order;
  for (const char* name : {"pre_deflect_brawler", "on_deflect_dude", "on_deflect_brawler"})
    subscribe(name, function_value([&order, name](const Value&, Args) {
                order.push_back(name);
                return Value();
              }));
  // The fighter's own hook runs after the pre-deflect event and before the two announcements. It
  // sees the full hit of 40 as base damage, not the half that is passed on.
  d.on_deflect = function_value([&](const Value&, Args a) {
    order.push_back("hook");
    const DeflectionInfo& info = *struct_cast<DeflectionInfo>(arg(a, 0));
    EXPECT_EQ(info.deflected_to_instance, ally.id.value());
    EXPECT_EQ(info.target, d.id.value());
    EXPECT_EQ(info.source, enemy->id.value());
    EXPECT_DOUBLE_EQ(info.base_damage.number(), 40);
    return Value();
  });
  EXPECT_TRUE(check_deflection(d, enemy->id.value(), 40));
  EXPECT_DOUBLE_EQ(hp(d), 500);
  EXPECT_DOUBLE_EQ(hp(ally), 980);
  // Of the 40, half goes to the ally, 1000 - 20 = 980, and the other 20 is booked to the
  // deflector's type.
  EXPECT_DOUBLE_EQ(prevented("brawler"), 20);
  EXPECT_EQ(ATTACKS_DEFLECTED, Value(1));
  EXPECT_EQ(order, (std::vector<std::string>{"pre_deflect_brawler", "hook", "on_deflect_dude",
                                             "on_deflect_brawler"}));
}

TEST_F(Deflection, APreDeflectCallbackCanTakeTheWholeHit) {
  o_combatant& d = fighter("brawler", 500);
  o_combatant& ally = fighter("brawler", 1000, -600);
  d.deflection_realtime = 1;
  subscribe("pre_deflect_brawler", function_value([](const Value&, Args a) {
              // The callback edits the same record that the deflection goes on to use, so the
              // change takes effect before the damage is dealt: 40 * (1 - 1) = 0 reaches the ally
              // and all 40 count as prevented.
              struct_cast<DeflectionInfo>(arg(a, 0))->damage_reduction = 1;
              return Value();
            }));
  EXPECT_TRUE(check_deflection(d, enemy->id.value(), 40));
  EXPECT_DOUBLE_EQ(hp(ally), 1000);
  EXPECT_DOUBLE_EQ(prevented("brawler"), 40);
}

TEST_F(Deflection, AnEnemyDeflectsQuietlyAndNeverByTheTattoo) {
  o_combatant& dude = fighter("brawler", 900);
  o_combatant& inked = fighter("inked", 900, -600);
  FACE_TATTOO_TARGET = "inked";
  o_combatant& partner = spawn_enemy("beast", 600, 0);
  // The partner is spawned without the fighter helper, so this has to be cleared here as well.
  partner.vulnerability_realtime = 0;
  enemy->deflection_realtime = 1;
  listen("pre_deflect_beast");
  listen("on_deflect_beast");
  const double before = partner.record_hp();
  // The wearer stands on the other side, so the hit goes to the partner. The 20 prevented is still
  // booked for the beast, but no event is emitted and the counter stays at 0.
  EXPECT_TRUE(check_deflection(*enemy, dude.id.value(), 40));
  EXPECT_DOUBLE_EQ(partner.record_hp(), before - 20);
  EXPECT_DOUBLE_EQ(hp(inked), 900);
  EXPECT_DOUBLE_EQ(prevented("beast"), 20);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ATTACKS_DEFLECTED, Value(0));
}

}  // namespace
