// Heals, stuns and damage over time on fighters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/healing.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Calls the healing, stun and damage-over-time functions directly on three fighters that SetUp
// spawns: two dudes of one type and an enemy. No battle frame runs here, so timers stand still and
// time passes only where a test calls the damage store's update itself. Scoreboard and buffs are
// global structs; SetUp replaces them, and tests replace them again where earlier results would
// add up.
class Healing : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SCOREBOARD_STATS = struct_create();
    ENTITY_BUFFS = struct_create();
    dude_type("field_medic");
    enemy_type("beast");
    patient = &spawn_dude("field_medic", -300, 0);  // 100 hit points
    healer = &spawn_dude("field_medic", -600, 0);
    beast = &spawn_enemy("beast", 300, 0);
    // At 0 vulnerability a hit takes off exactly its amount, so a tick of 10 costs 10 hit points.
    for (o_combatant* f : {patient, healer, beast}) f->vulnerability_realtime = 0;
  }
  // Plain pointers to instances that live in the engine's world; SetUp fills them anew for each
  // test.
  o_combatant* patient = nullptr;
  o_combatant* healer = nullptr;
  o_combatant* beast = nullptr;
};

TEST_F(Healing, ResistanceSurgeCapAndOverheal) {
  // With resistance 0.25 and surge 1.2 a heal of 100 gives 100 x 0.75 x 1.2 = 90, or 75 without
  // the surge. From 70 of 100 hit points a heal of 50 restores 30, and the other 20 are lost or
  // become temporary.
  const struct {
    const char* what;
    double hp, resistance, surge, amount;
    bool ignore_surge, to_temp;
    double restored, temporary;
  } cases[] = {
      {"resistance then surge", 0, 0.25, 1.2, 100, false, false, 90, 0},
      {"surge ignored", 0, 0.25, 1.2, 100, true, false, 75, 0},
      {"capped at the missing hit points", 70, 0, 1, 50, false, false, 30, 0},
      {"overheal becomes temporary hit points", 70, 0, 1, 50, false, true, 30, 20},
      {"nothing is missing", 100, 0, 1, 50, false, false, 0, 0},
      {"a heal of 0 does nothing", 50, 0, 1, 0, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the 20 temporary hit points of the overheal row would still be there in the
    // next one.
    ENTITY_BUFFS = struct_create();
    SCOREBOARD_STATS = struct_create();
    combatant_hp_set(patient->combatant_struct, c.hp);
    patient->healing_resistance_realtime = c.resistance;
    patient->healing_surge_realtime = c.surge;
    const Value result = heal(patient->id.value(), healer->id.value(), c.amount, Value(), c.to_temp,
                              Value(), Value(), Value(), Value(), c.ignore_surge);
    // The result is what was really restored, not the amount asked for and not the temporary part.
    EXPECT_NEAR(result.number(), c.restored, 1e-9);
    EXPECT_NEAR(patient->record_hp(), c.hp + c.restored, 1e-9);
    // Healer and patient share a type and so a scoreboard key. The credit leaves out overheal as
    // well.
    EXPECT_NEAR(scoreboard_stat_get("field_medic", "healing_done"), c.restored, 1e-9);
    EXPECT_NEAR(combatant_get_temp_hp_value(patient->combatant_id), c.temporary, 1e-9);
    if (c.temporary > 0) {
      const Value buff = entity_get_buffs(patient->combatant_id)["temp_hp_buffs_array"].at(0);
      EXPECT_EQ(buff["id"], Value("overhealing_thp"));
      EXPECT_DOUBLE_EQ(buff["duration"].number(), 3);
    }
  }
}

TEST_F(Healing, TheRecordAndTheEventsOfAHeal) {
  // The beast's event is listened for from the start, so it would show up in the first list if a
  // dude's heal raised it.
  for (const char* e : {"on_heal", "on_heal_sent_field_medic", "on_heal_received_dude",
                        "on_heal_received_field_medic", "on_heal_received_beast"}) {
    listen(e);
  }
  Value seen;
  subscribe("on_heal", function_value([&](const Value&, Args a) {
              seen = arg(a, 0);
              return Value();
            }));
  combatant_hp_set(patient->combatant_struct, 50);
  heal(patient->id.value(), healer->id.value(), 20);
  // The order counts: the general event, the sender's, then the target's side and the target's
  // type.
  EXPECT_EQ(events,
            (std::vector<std::string>{"on_heal", "on_heal_sent_field_medic",
                                      "on_heal_received_dude", "on_heal_received_field_medic"}));
  EXPECT_DOUBLE_EQ(seen["amount"].number(), 20);
  // Shares of the maximum, not percentages: 50 of 100 before the heal and 70 of 100 after it.
  EXPECT_DOUBLE_EQ(seen["prior_hp_percent"].number(), 0.5);
  EXPECT_DOUBLE_EQ(seen["new_hp_percent"].number(), 0.7);
  // An enemy healer earns no credit and names no sender; an enemy target gets no dude event.
  events.clear();
  SCOREBOARD_STATS = struct_create();
  combatant_hp_set(beast->combatant_struct, 50);
  heal(beast->id.value(), beast->id.value(), 20);
  EXPECT_EQ(events, (std::vector<std::string>{"on_heal", "on_heal_received_beast"}));
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("beast", "healing_done"), 0);
  // heal_percent hands the share of the record's maximum to heal.
  combatant_hp_set(patient->combatant_struct, 10);
  // Half of the maximum of 100, not of the 10 left: 10 + 50 = 60.
  heal_percent(patient->id.value(), healer->id.value(), 0.5);
  EXPECT_DOUBLE_EQ(patient->record_hp(), 60);
}

TEST_F(Healing, StunPointsGatherAgainstTheResistanceAndAForcedStunAlwaysHolds) {
  const Value id = patient->id.value();
  // Each call below adds 1 point. Two stay under the resistance of 3 and only gather; the third
  // reaches it, starts the stun and resets the counter.
  patient->stun_resistance_realtime = 3;
  stun_target(id, 1, 2);
  stun_target(id, 1, 2);
  EXPECT_DOUBLE_EQ(patient->stunned_counter, 2);
  EXPECT_DOUBLE_EQ(patient->stun_timer, 0);
  stun_target(id, 1, 2);
  EXPECT_DOUBLE_EQ(patient->stun_timer, 2);
  EXPECT_DOUBLE_EQ(patient->stunned_counter, 0);
  // A forced stun shorter than the running one leaves it, and clears the gathered points.
  patient->stun_timer = 1;
  // Leaves one gathered point and no new stun, although its 5 seconds are longer than the running
  // one. The call after it, with 0 points, is the forced kind.
  stun_target(id, 1, 5);
  stun_target(id, 0);
  EXPECT_DOUBLE_EQ(patient->stun_timer, 1);
  EXPECT_DOUBLE_EQ(patient->stunned_counter, 0);
  // Immune or down: nothing changes, not even the counter.
  patient->stun_immune = true;
  stun_target(id, 1, 9);
  // Switched off again so that the next call is refused for the hit points alone.
  patient->stun_immune = false;
  combatant_hp_set(patient->combatant_struct, 0);
  stun_target(id, 0, 9);
  EXPECT_DOUBLE_EQ(patient->stunned_counter, 0);
  EXPECT_DOUBLE_EQ(patient->stun_timer, 1);
}

TEST_F(Healing, DamageOverTimeSpreadsOverTheDurationAndTicksEveryHalfSecond) {
  combatant_hp_set(patient->combatant_struct, 100);
  // d refers into the struct that store holds, so store has to stay in scope for as long as d is
  // used.
  const Value store = Value(struct_new<DamageOverTime>(patient->id.value(), 4));
  DamageOverTime& d = *struct_cast<DamageOverTime>(store);
  const auto ticks = [&] {
    std::vector<double> out;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(d.damage_ticks)); ++i) {
      out.push_back(d.damage_ticks.at(i).number());
    }
    return out;
  };
  // Half a second at 60 frames a second.
  const auto half_second = [&] {
    for (int i = 0; i < 30; ++i) d.update();
  };
  // 4 seconds hold 8 ticks of half a second, so 80 is split into 8 slots of 10.
  d.change(80);
  EXPECT_EQ(ticks(), std::vector<double>(8, 10));
  half_second();
  // The pending total: a tick takes its slot out of it as it deals the damage.
  EXPECT_DOUBLE_EQ(d.damage.number(), 70);
  EXPECT_NEAR(patient->record_hp(), 90, 1e-9);
  half_second();
  half_second();
  EXPECT_DOUBLE_EQ(d.damage.number(), 50);
  // Three slots are spent, leaving five of 10. The new 40 starts a full duration of its own, 5 in
  // each of the 8 slots, which makes 5 x 15 + 3 x 5 = 90.
  d.change(40);
  EXPECT_EQ(ticks(), (std::vector<double>{15, 15, 15, 15, 15, 5, 5, 5}));
  EXPECT_DOUBLE_EQ(d.damage.number(), 90);
  // A removal scales the slots instead of taking the same from each: 45 of 90 is half, so 15
  // becomes 7.5 and 5 becomes 2.5.
  d.change(-45);
  EXPECT_EQ(ticks(), (std::vector<double>{7.5, 7.5, 7.5, 7.5, 7.5, 2.5, 2.5, 2.5}));
  EXPECT_DOUBLE_EQ(d.damage.number(), 45);
  // Taking more than is pending empties the store.
  d.change(-1000);
  EXPECT_EQ(ticks(), std::vector<double>(8, 0));
  EXPECT_DOUBLE_EQ(d.damage.number(), 0);
  // With nothing pending there is no total to scale by, and the store must not go below 0.
  d.change(-5);
  EXPECT_DOUBLE_EQ(d.damage.number(), 0);
}

TEST_F(Healing, DamageOverTimeTicksAreSelfInflictedAndStopWithTheOwner) {
  std::vector<Value> hits;
  subscribe("on_take_damage", function_value([&](const Value&, Args a) {
              hits.push_back(arg(a, 0));
              return Value();
            }));
  const Value store =
      Value(struct_new<DamageOverTime>(patient->id.value(), 1.2, Value(), "r_some_relic"));
  DamageOverTime& d = *struct_cast<DamageOverTime>(store);
  // A duration that is no multiple of the tick gets whole slots.
  EXPECT_DOUBLE_EQ(array_length(d.damage_ticks), 3);
  // 1.2 / 0.5 = 2.4 is rounded up to 3 slots, so each holds 10.
  d.change(30);
  for (int i = 0; i < 30; ++i) d.update();
  // Stops the test here if no hit came, since the lines below read hits[0].
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(static_cast<bool>(hits[0]["self_inflicted"]));
  EXPECT_EQ(hits[0]["relic_id"], Value("r_some_relic"));
  // A tick whose own hit puts damage back into the store keeps the total equal to the slots.
  subscribe("on_dude_take_damage", function_value([&](const Value&, Args) {
              d.change(6);
              return Value();
            }));
  // The handler calls change while update is still dealing its tick. Total and slots are therefore
  // compared with each other, not with fixed numbers.
  for (int i = 0; i < 30; ++i) d.update();
  double sum = 0;
  for (int64_t i = 0; i < 3; ++i) sum += d.damage_ticks.at(i).number();
  EXPECT_NEAR(d.damage.number(), sum, 1e-9);
  // An owner at 0 hit points discards what is pending.
  combatant_hp_set(patient->combatant_struct, 0);
  d.update();
  EXPECT_DOUBLE_EQ(d.damage.number(), 0);
  // A full tick interval, not one frame short of it.
  EXPECT_DOUBLE_EQ(d.timer.number(), 0.5);
}

}  // namespace
