// The base trinkets from Black Belt to Crazy Straw acting on fighters of the wielding type
// through the callback bus and the damage, healing and lifesteal paths that fire it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/undead_zuvov.h"
#include "tests/items/trinkets/base_trinkets_fixture.h"

namespace skirmada::testing {
namespace {

using engine::real;

// Drives one trinket at a time on the type "wielder" and checks what reaches HP, buffs, timers and
// stat templates. A test acquires the trinket, spawns fighters, then either emits a bus event
// itself or calls the damage, heal or lifesteal function that leads to it. The base set-up runs
// first and resets the clock; the enemy type "foe" is added on top. Trinket settings live in a
// struct shared through vars(), so a chance written there rules the later rolls of the same test.
// The tests of stacking buffs emit on_round_start after trinket_acquire and before the hook they
// check.
class MoreBaseTrinkets : public BaseTrinketsTest {
 protected:
  void SetUp() override {
    BaseTrinketsTest::SetUp();
    enemy_type("foe");
  }
};

// The ids found are sorted before the comparison, so the lists in the table must be in
// alphabetical order or a correct trinket would fail. They end in "wearer", while the tests below
// emit the same events with the type's name in that place, as in on_step_wielder.
TEST_F(MoreBaseTrinkets, EachHasTheHooksItAnswers) {
  struct Hooks {
    const char* id;
    std::vector<std::string> hooks;
  } cases[] = {
      {"tr_wind_totem", {"on_evade_wearer", "on_stat_refresh_wearer"}},
      {"tr_rocket_pants", {"on_setup_wearer", "on_stat_refresh_wearer", "on_step_wearer"}},
      {"tr_smart_medicine", {"on_heal_sent_wearer"}},
      {"tr_shovel", {"conscious_count_change", "on_round_start"}},
      {"tr_friendship_bracelet", {"on_killed_wearer", "on_round_start", "on_setup_wearer"}},
      {"tr_therapy", {"on_round_start", "on_setup_wearer", "on_step_wearer"}},
      {"tr_receipts", {"on_deal_damage_wearer", "on_round_start"}},
      {"tr_crazy_straw", {"on_lifesteal_wearer", "on_round_start", "on_stat_refresh_wearer"}},
  };
  for (const Hooks& c : cases) {
    std::vector<std::string> got = strings(trinket_get_info(Value(c.id))["callback_ids"]);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.hooks) << c.id;
  }
}

TEST_F(MoreBaseTrinkets, StatTrinketsChangeTheWieldingTypesTemplateOnly) {
  generate("wielder", 1);
  generate("other", 1);
  // Looks the template up afresh on each call, so a rebuild between two calls is seen.
  const auto stat = [](const char* type, const char* id) {
    return real(struct_get(STAT_TEMPLATES, type)["stats"][id]);
  };
  struct Case {
    const char* trinket;
    const char* stat;
  } cases[] = {
      {"tr_wind_totem", "evasion"}, {"tr_rocket_pants", "speed"}, {"tr_crazy_straw", "lifesteal"}};
  for (const Case& c : cases) {
    trinkets_clear();
    trinket_acquire("tr_medical_license", "other");  // rebuilds the stats without c's trinket
    // Both values are read after the rebuild without c's trinket and before c's trinket is
    // acquired, so a difference can only come from that trinket.
    const double before = stat("wielder", c.stat), other = stat("other", c.stat);
    trinket_acquire(c.trinket, "wielder");
    EXPECT_GT(stat("wielder", c.stat), before) << c.trinket;
    EXPECT_DOUBLE_EQ(stat("other", c.stat), other) << c.trinket;
  }
  // Speed is multiplicative: +40%.
  trinkets_clear();
  trinket_acquire("tr_medical_license", "other");
  const double speed = stat("wielder", "speed");
  trinket_acquire("tr_rocket_pants", "wielder");
  // A speed of 10 must become 14; a bonus that was added instead of multiplied would give 10.4.
  EXPECT_NEAR(stat("wielder", "speed"), speed * 1.4, 1e-9);
}

TEST_F(MoreBaseTrinkets, BlackBeltStrikesBackAtAnEnemyOnlyOnItsRoll) {
  trinket_acquire("tr_wind_totem", "wielder");
  o_combatant& belt = spawn_dude("wielder", 0, 0);
  o_combatant& foe = spawn_enemy("foe", 100, 0);
  o_combatant& friend_ = spawn_dude("other", 50, 0);
  // The strike back is worth the belt's dps_realtime, so the foe should lose exactly 30. Both crit
  // chances are set to 0 so that no roll can change that figure.
  belt.dps_realtime = 30;
  foe.crit_chance_realtime = 0;
  belt.crit_chance_realtime = 0;
  // Through the damage path: an enemy's hit evaded.
  for (double chance : {1.0, 0.0}) {
    // The hook takes its chance from this struct when it rolls: 1 makes the strike certain and 0
    // rules it out, which leaves no randomness in the test.
    vars("tr_wind_totem").set("chance", chance);
    belt.evasion_realtime = 1;
    set_hp(belt, 50);
    const double before = hp(foe);
    // The victim comes first and the attacker second. With an evasion of 1 the 10 damage never
    // lands, so the belt stays at 50 in both rounds.
    take_damage(belt.id.value(), foe.id.value(), 10, false, engine::undefined, true);
    EXPECT_DOUBLE_EQ(hp(belt), 50) << "evaded";
    EXPECT_DOUBLE_EQ(before - hp(foe), chance > 0 ? 30 : 0) << chance;
  }
  // An evasion record naming a dude, or an attacker already gone, gives nothing.
  vars("tr_wind_totem").set("chance", 1);
  // Emits the evasion event without going through take_damage, so that the attacker can be a
  // fellow dude or an instance that no longer exists.
  const auto evade = [&](const Value& attacker) {
    const Value e = Value(engine::struct_new<EvasionInfo>());
    e.set("source", attacker);
    e.set("target", belt.id.value());
    gameplay_callback_emit("on_evade_wielder", e);
  };
  const double friend_hp = hp(friend_);
  evade(friend_.id.value());
  EXPECT_DOUBLE_EQ(hp(friend_), friend_hp);
  // The id is taken out before the destruction because foe refers to the instance itself and
  // should not be read afterwards.
  const Value gone = foe.id.value();
  engine::instance_destroy(gone);
  evade(gone);
  EXPECT_DOUBLE_EQ(hp(belt), 50);
}

TEST_F(MoreBaseTrinkets, AdhdDashesAtTheFarthestLivingEnemyOnItsInterval) {
  trinket_acquire("tr_rocket_pants", "wielder");
  o_combatant& f = spawn_dude("wielder", 0, 0);
  // The start is spread so that wielders do not all dash together: with an interval of 4 s, a
  // timestamp above -3.9 and up to 0.1 puts the first dash after 0.1 s and no later than 4.1 s.
  const double first = real(field(f, "adhd_timestamp"));
  EXPECT_LE(first, 0.1);
  EXPECT_GT(first, -3.9);
  o_combatant& near = spawn_enemy("foe", 100, 0);
  o_combatant& far = spawn_enemy("foe", 900, 0);
  o_combatant& down = spawn_enemy("foe", 2000, 0);
  // This enemy stands farther away than far, so a choice that ignored HP would pick it.
  set_hp(down, 0);
  (void)near;
  MATCH_TIMER_SLOMO = first + 3.9;
  gameplay_callback_emit("on_step_wielder", f.id.value());
  EXPECT_EQ(f.dash_target, Value(-4)) << "not due";
  MATCH_TIMER_SLOMO = first + 4;
  gameplay_callback_emit("on_step_wielder", f.id.value());
  EXPECT_EQ(f.dash_target, far.id.value());
  EXPECT_EQ(f.fixed_target, far.id.value());
  EXPECT_DOUBLE_EQ(f.fixed_target_timer, 2);
  EXPECT_EQ(field(f, "adhd_timestamp"), MATCH_TIMER_SLOMO);
  // Due again during the dash: it waits, the timestamp unchanged.
  MATCH_TIMER_SLOMO = first + 9;
  gameplay_callback_emit("on_step_wielder", f.id.value());
  // Five seconds have passed since the dash, one more than the interval, but dash_target still
  // names far and so the dash counts as running. Only the reset to -4 below lets the next step go
  // on.
  EXPECT_EQ(field(f, "adhd_timestamp"), Value(first + 4));
  // No living enemy: no dash, but the wait restarts.
  f.dash_target = -4;
  set_hp(near, 0);
  set_hp(far, 0);
  gameplay_callback_emit("on_step_wielder", f.id.value());
  EXPECT_EQ(f.dash_target, Value(-4));
  EXPECT_EQ(field(f, "adhd_timestamp"), Value(first + 9));
}

TEST_F(MoreBaseTrinkets, InhalerRepeatsAHealOnTheMostInjuredOnceAndNeverItself) {
  trinket_acquire("tr_smart_medicine", "wielder");
  o_combatant& medic = spawn_dude("wielder", 0, 0);
  o_combatant& scratched = spawn_dude("other", 100, 0);
  o_combatant& worst = spawn_dude("other", 200, 0);
  // Both injured dudes are of the same type, so one maximum serves for the two of them.
  const double max = real(record(worst).stats["hpmax"]);
  set_hp(scratched, max * 0.5);
  set_hp(worst, max * 0.2);
  medic.crit_chance_realtime = 1;
  heal(scratched.id.value(), medic.id.value(), 5);
  // The crit chance is 1, yet the heal stays at 5: the roll decides whether there is an echo and
  // does not enlarge the heal.
  EXPECT_DOUBLE_EQ(hp(scratched), max * 0.5 + 5);
  // An echo that fired the heal hook again would add 5 more with each round, so an exact sum is
  // checked rather than a mere increase.
  EXPECT_DOUBLE_EQ(hp(worst), max * 0.2 + 5) << "one echo, not a chain";
  // Without the crit roll the heal stays alone.
  medic.crit_chance_realtime = 0;
  heal(scratched.id.value(), medic.id.value(), 5);
  EXPECT_DOUBLE_EQ(hp(worst), max * 0.2 + 5);
  // Heals of another type never trigger it.
  o_combatant& other_medic = spawn_dude("other", 300, 0);
  other_medic.crit_chance_realtime = 1;
  heal(scratched.id.value(), other_medic.id.value(), 5);
  EXPECT_DOUBLE_EQ(hp(worst), max * 0.2 + 5);
}

TEST_F(MoreBaseTrinkets, ShovelStacksFollowTheUnconsciousCount) {
  trinket_acquire("tr_shovel", "wielder");
  // The event carries no number. The trinket reads this global when the event arrives, so it has
  // to be set before the emit.
  NUM_UNCONSCIOUS_ZUVOV = 3;
  gameplay_callback_emit("on_round_start");
  const Value buff = vars("tr_shovel")["buff_struct"];
  EXPECT_EQ(buff["global_type"], Value("wielder"));
  EXPECT_EQ(buff["stats"]["cleave"], Value(0.2));
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("wielder", "tr_shovel"), 3);
  EXPECT_EQ(struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_shovel"), Value(3));
  NUM_UNCONSCIOUS_ZUVOV = 4;
  gameplay_callback_emit("conscious_count_change");
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("wielder", "tr_shovel"), 4);
  EXPECT_EQ(struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_shovel"), Value(4));
  NUM_UNCONSCIOUS_ZUVOV = 0;
  gameplay_callback_emit("conscious_count_change");
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("wielder", "tr_shovel"), 0);
  EXPECT_EQ(struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_shovel"), Value(0));  // shown, not cleared
}

TEST_F(MoreBaseTrinkets, FriendshipBraceletPoolsHpWithTheHighestAbsoluteHpOncePerCooldown) {
  dude_type("tank", engine::struct_create({{"hpmax", 1000}}));
  dude_type("healer", engine::struct_create({{"hpmax", 300}}));
  dude_type("wielder2", engine::struct_create({{"hpmax", 200}}));
  trinket_acquire("tr_friendship_bracelet", "wielder2");
  o_combatant& w = spawn_dude("wielder2", 0, 0);
  o_combatant& tank = spawn_dude("tank", 100, 0);
  o_combatant& healer = spawn_dude("healer", 200, 0);
  o_combatant& foe = spawn_enemy("foe", 300, 0);
  const double w_max = real(record(w).stats["hpmax"]);
  const double tank_max = real(record(tank).stats["hpmax"]);
  // The tank is at half of 1000 and the healer at a full 300. A choice by percentage would take
  // the healer, a choice by absolute HP takes the tank with its 500.
  set_hp(tank, tank_max * 0.5);
  set_hp(healer, real(record(healer).stats["hpmax"]));
  set_hp(w, 10);
  MATCH_TIMER_SLOMO = 5;
  take_damage(w.id.value(), foe.id.value(), 50);
  // The wielder's own last 10 HP do not enter the pool. With maxima of 200 and 1000 the share is
  // 500 / 1200, about 0.417, which leaves the wielder about 83 HP and the tank about 417.
  const double share = tank_max * 0.5 / (w_max + tank_max);
  EXPECT_NEAR(hp(w), share * w_max, 1e-6);
  EXPECT_NEAR(hp(tank), share * tank_max, 1e-6);
  EXPECT_TRUE(w.alive);
  EXPECT_EQ(struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_friendship_bracelet"), Value(1));
  // A second fatal hit within 2 seconds is not saved.
  MATCH_TIMER_SLOMO = 6.9;
  // Only 1.9 s have passed since the save at 5, and the damage is far above what the wielder has
  // left.
  take_damage(w.id.value(), foe.id.value(), 100000);
  EXPECT_LE(hp(w), 0);
  EXPECT_FALSE(w.alive);
}

TEST_F(MoreBaseTrinkets, TherapyStacksFollowHpOnceASecond) {
  trinket_acquire("tr_therapy", "wielder");
  gameplay_callback_emit("on_round_start");
  EXPECT_EQ(vars("tr_therapy")["buff_struct"]["stack_max"], Value(30));
  o_combatant& f = spawn_dude("wielder", 0, 0);
  const double max = real(record(f).stats["hpmax"]);
  // The match clock stays where it is: the therapy cooldown is counted down by the frame length on
  // each step.
  const auto step = [&] { gameplay_callback_emit("on_step_wielder", f.id.value()); };
  // The first step updates: full HP gives 30 stacks.
  step();
  EXPECT_EQ(entity_get_buff_stacks(f.combatant_id, "tr_therapy"), Value(30));
  struct Case {
    double share;
    int stacks;
  } cases[] = {{0.45, 20}, {0.2, 10}, {0.05, 10}, {0.7, 30}, {0.325, 15}};
  // The expected stacks lie on a line from 10 at a share of 0.2 to 30 at 0.7 and stay flat outside
  // it. A share of 0.325 is a quarter of the way, so 10 + 0.25 x 20 = 15.
  for (const Case& c : cases) {
    set_hp(f, max * c.share);
    step();  // within the second: nothing changes
    set(f, "therapy_cooldown", 0.001);
    step();
    EXPECT_EQ(entity_get_buff_stacks(f.combatant_id, "tr_therapy"), Value(c.stacks)) << c.share;
    // The overshoot is carried over: 0.001 less a frame of 1/60 is about -0.0157, and adding 1
    // gives about 0.9843. Setting the cooldown to 1 outright would lose a little time every
    // second.
    EXPECT_NEAR(real(field(f, "therapy_cooldown")), 1 - (1.0 / 60 - 0.001), 1e-9);
  }
}

TEST_F(MoreBaseTrinkets, ReceiptsNeedsADirectCritAndCapsAtTwoStacks) {
  trinket_acquire("tr_receipts", "wielder");
  gameplay_callback_emit("on_round_start");
  o_combatant& f = spawn_dude("wielder", 0, 0);
  o_combatant& a = spawn_enemy("foe", 300, 0);
  o_combatant& b = spawn_enemy("foe", 600, 0);
  o_combatant& far = spawn_enemy("foe", 3000, 0);
  struct Case {
    bool crit, direct, gains;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  // The buff is not removed between the cases, so the one that gains it must stay last.
  for (const Case& c : cases) {
    const Value d = hit(&f, &a, 10);
    d.set("crit", c.crit);
    d.set("direct_attack", c.direct);
    gameplay_callback_emit("on_deal_damage_wielder", d);
    EXPECT_EQ(entity_has_buff(f.combatant_id, "tr_receipts"), c.gains) << c.crit << c.direct;
  }
  // The hit that gained the stack also turned enemies on the wielder: those at 300 and 600 now
  // target him, including b, which was not hit.
  EXPECT_EQ(a.fixed_target, f.id.value());
  EXPECT_EQ(b.fixed_target, f.id.value());
  EXPECT_EQ(far.fixed_target, Value(-4)) << "out of range";
  const Value d = hit(&f, &a, 10);
  d.set("crit", true);
  d.set("direct_attack", true);
  gameplay_callback_emit("on_deal_damage_wielder", d);
  gameplay_callback_emit("on_deal_damage_wielder", d);
  // Together with the last case of the loop these were three hits that count, so the third one
  // must have met the cap.
  EXPECT_EQ(entity_get_buff_stacks(f.combatant_id, "tr_receipts"), Value(2));
}

TEST_F(MoreBaseTrinkets, CrazyStrawStacksCritChanceOnEachLifesteal) {
  trinket_acquire("tr_crazy_straw", "wielder");
  gameplay_callback_emit("on_round_start");
  o_combatant& f = spawn_dude("wielder", 0, 0);
  o_combatant& o = spawn_dude("other", 100, 0);
  set_hp(f, 10);
  set_hp(o, 10);
  lifesteal_perform(o.id.value(), 5);
  EXPECT_FALSE(entity_has_buff(o.combatant_id, "tr_crazy_straw"));
  for (int i = 0; i < 3; ++i) lifesteal_perform(f.id.value(), 5);
  // Three lifesteals leave two stacks, not three.
  EXPECT_EQ(entity_get_buff_stacks(f.combatant_id, "tr_crazy_straw"), Value(2));
  EXPECT_EQ(vars("tr_crazy_straw")["buff_struct"]["stats"]["crit_chance"], Value(0.05));
}

}  // namespace
}  // namespace skirmada::testing
