// The frankendude's Blood Pump: the type and its one clock, the round start with and without the
// Organ Donor List, and the tick: who gives (living frankendudes in roster order), who receives
// (the most injured other roster dudes, never summons), how much (the share, at most the
// recipient's own hit points, all of it counted against the donor) and the relics' additions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/instance_parsing.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/frankendude.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/undead_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class BloodPump : public skirmada::testing::UndeadTest {
 protected:
  void SetUp() override {
    UndeadTest::SetUp();
    sized_type("patient", 100);
  }
  static Value effects() { return dude_type_get("frankendude")["effects"]; }
  static Value pump(const char* name) { return effects()["variables"][name]; }
  // A frankendude (180 hit points at most) at hp.
  o_combatant& franken(double hp_now) {
    o_combatant& f = fighter("frankendude", 0, 500.0 * count_++);
    set_hp(f, hp_now);
    return f;
  }
  o_combatant& patient(double hp_now) {
    o_combatant& f = fighter("patient", 300, 500.0 * count_++);
    set_hp(f, hp_now);
    return f;
  }
  int count_ = 0;
};

TEST_F(BloodPump, TheTypeCarriesOneClockForEveryFrankendude) {
  const Value type = dude_type_get("frankendude");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_DOUBLE_EQ(real(FRANKENDUDE_LEAK_AMOUNT), 0.1);
  ASSERT_EQ(array_length(type["callback_ids"]), 2);
  EXPECT_EQ(type["callback_ids"].at(0), Value("on_round_start"));
  EXPECT_EQ(type["callback_ids"].at(1), Value("on_gameplay_step"));
  EXPECT_DOUBLE_EQ(real(type["stats"]["cleave"]), 0.5);
  EXPECT_DOUBLE_EQ(real(type["stats"]["regeneration"]), 0.05);
  EXPECT_EQ(dude_synergy_get_name("frankendude"), "Blood Pump");
  EXPECT_EQ(dude_synergy_get_variable_value("frankendude", "leak_amount"), Value(0.1));
  // Round start: the synergy's values, plus the Organ Donor List's leak while owned.
  struct_set(effects()["variables"], "timer", 0.7);
  effects()["on_round_start"]();
  EXPECT_DOUBLE_EQ(real(pump("leak_amount")), 0.1);
  EXPECT_EQ(pump("num_zuvov"), Value(2));
  EXPECT_EQ(pump("timer"), Value(0));
  own("organ_donor_list");
  effects()["on_round_start"]();
  EXPECT_DOUBLE_EQ(real(pump("leak_amount")), 0.15);
}

TEST_F(BloodPump, TheClockTicksOnceASecondAndKeepsTheRest) {
  o_combatant& f = franken(100);
  o_combatant& p = patient(50);
  effects()["on_round_start"]();
  const Value kept = SLOMO_SECONDS;
  SLOMO_SECONDS = 0.05;
  struct_set(effects()["variables"], "timer", 0.9);
  effects()["on_gameplay_step"]();
  EXPECT_NEAR(real(pump("timer")), 0.95, 1e-9);
  EXPECT_DOUBLE_EQ(hp(p), 50);
  struct_set(effects()["variables"], "timer", 0.98);
  effects()["on_gameplay_step"]();
  EXPECT_NEAR(real(pump("timer")), 0.03, 1e-9);
  EXPECT_DOUBLE_EQ(hp(p), 60);  // the whole 10 to the only other injured dude
  EXPECT_DOUBLE_EQ(hp(f), 90);
  SLOMO_SECONDS = kept;
}

TEST_F(BloodPump, EachDonorSplitsHisLeakAmongTheMostInjured) {
  struct Case {
    std::string name;
    std::vector<double> frankens, patients;  // hit points before (maxima 180 and 100)
    double recipients;
    std::vector<double> frankens_after, patients_after;
  };
  const std::vector<Case> cases = {
      {"two recipients of 5", {100}, {50, 80}, 2, {90}, {55, 85}},
      {"the most injured first", {100}, {80, 50}, 1, {90}, {80, 60}},
      {"a share above the recipient's hit points", {100}, {3, 80}, 2, {92}, {6, 85}},
      {"a recipient 2 short loses the rest", {100}, {98, 80}, 2, {90}, {100, 85}},
      {"a lone injured frankendude", {100}, {100}, 2, {100}, {100}},
      {"a knocked-out frankendude gives nothing", {0}, {50}, 2, {0}, {50}},
      // The first fills the 98 dude, who leaves the list; the second gives to the first
      // frankendude (now 90 of 180) and the 50 dude (now 55 of 100).
      {"two frankendudes", {100, 180}, {98, 50}, 2, {99, 162}, {100, 64}},
  };
  for (const Case& c : cases) {
    std::vector<o_combatant*> fs, ps;
    for (double h : c.frankens) fs.push_back(&franken(h));
    for (double h : c.patients) ps.push_back(&patient(h));
    frankendude_blood_pump_tick(0.1, c.recipients);
    for (size_t i = 0; i < fs.size(); ++i) {
      EXPECT_NEAR(hp(*fs[i]), c.frankens_after[i], 1e-9) << c.name << " frankendude " << i;
    }
    for (size_t i = 0; i < ps.size(); ++i) {
      EXPECT_NEAR(hp(*ps[i]), c.patients_after[i], 1e-9) << c.name << " dude " << i;
    }
    for (o_combatant* f : fs) instance_destroy(f->id.value());
    for (o_combatant* p : ps) instance_destroy(p->id.value());
  }
}

TEST_F(BloodPump, SummonsNeverReceive) {
  o_combatant& f = franken(100);
  o_combatant& skeleton = fighter("skeleton", 600);
  set_hp(skeleton, 1);
  frankendude_blood_pump_tick(0.1, 2);
  EXPECT_DOUBLE_EQ(hp(skeleton), 1);
  EXPECT_DOUBLE_EQ(hp(f), 100);
}

TEST_F(BloodPump, TheRelicsBuffStrikeAndBrothTheNextMostInjured) {
  own("leaky_heart_valve");
  own("brain_in_a_jar");
  own("bone_broth");
  o_combatant& f = franken(100);
  o_combatant& a = patient(40);
  o_combatant& b = patient(50);
  o_combatant& c = patient(60);
  o_combatant& d = patient(70);
  o_combatant& e = patient(99);
  frankendude_blood_pump_tick(0.1, 2);
  // No living enemy: the donations happen and nobody is struck.
  EXPECT_DOUBLE_EQ(hp(a), 45);
  EXPECT_DOUBLE_EQ(hp(b), 55);
  EXPECT_DOUBLE_EQ(hp(f), 90);
  EXPECT_EQ(stacks(a, "leaky_heart_valve"), 1);
  EXPECT_EQ(stacks(b, "leaky_heart_valve"), 1);
  EXPECT_EQ(stacks(c, "leaky_heart_valve"), 0);
  // The broth: half the donor's total (5) to each of the next two, capped at their need.
  EXPECT_DOUBLE_EQ(hp(c), 65);
  EXPECT_DOUBLE_EQ(hp(d), 75);
  EXPECT_DOUBLE_EQ(hp(e), 99);
  EXPECT_DOUBLE_EQ(booked("frankendude", "healing_done", "bone_broth"), 10);
  // With an enemy alive, each recipient brings one hit of half the donor's dps on it.
  o_combatant& enemy = foe(2000, 0);
  ds_list_add(LIVING_ENEMY_INSTANCES, enemy.id.value());
  f.dps_realtime = 40;
  hits.clear();
  frankendude_blood_pump_tick(0.1, 2);
  const auto struck = hits_on(enemy);
  ASSERT_EQ(struck.size(), 2u);
  EXPECT_DOUBLE_EQ(struck[0].damage, 20);
  EXPECT_EQ(struck[0].relic_id, Value("brain_in_a_jar"));
  ds_list_clear(LIVING_ENEMY_INSTANCES);
}

}  // namespace
