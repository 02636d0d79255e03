// The sci-fi, employed and promoter relic sets through the real start-up: Force Field and Time
// Sink on hits and deflects, the stat relics of the employed family, Tax Break's counter, and the
// hooks of the eight promoter prizes, each given the event record its event carries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/eff_forcefield.h"
#include "src/combat/global_buffs.h"
#include "src/combat/stats.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/run/run_stats.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/combat/hit_point_residue.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Reads the hook out of the relic registry and calls it directly, so this helper emits no event
// and the test supplies the record itself. The default argument is an undefined value, for hooks
// such as on_stat_push that are called here without a record.
Value call_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

// Returns a plain number, so a result kept from before a recalculation can still be compared with
// the rebuilt template.
double template_stat(const char* type, const char* stat) {
  return real(stat_template_get(type)["stats"][stat]);
}

// Whether the generator moved on by exactly one draw while body ran.
template <class F>
bool draws_once(F body) {
  // The value drawn after body is compared with the second value of the same seed. If body draws
  // nothing, next is the first value of the sequence; if it draws twice, next is the third, and
  // neither matches. Exact equality works because the same seed repeats the same sequence.
  random_set_seed(12);
  body();
  const double next = random(1);
  random_set_seed(12);
  random(1);
  return random(1) == next;
}

class RelicSets : public skirmada::testing::TrooperBattle {
 protected:
  // Takes the place of a bare start() in these tests. The round start is emitted last, when the
  // roster and relics are in place, because some effects exist only from that event on: the
  // grappling dummy test expects its enemy buff without calling a hook for it.
  void battle(const std::vector<const char*>& roster, const std::vector<const char*>& relics) {
    start(roster, relics, 4);
    park_enemies();
    gameplay_callback_emit("on_round_start");
  }
};

// A non-lethal hit that crosses 40 % raises the field; one from exactly 40 % does not.
TEST_F(RelicSets, ForceFieldRisesOnlyOnANonLethalCrossingOfItsThreshold) {
  // prior and now are fractions of maximum health, not numbers from 0 to 100.
  struct Case {
    double prior, now;
    bool killing, raised;
  };
  battle({"basic"}, {"r_forcefield"});
  o_combatant& dude = fighter("basic");
  auto hit = [&](double prior, double now, bool killing) {
    call_hook("r_forcefield", "on_dude_take_damage",
              struct_create({{"target", dude.id.value()},
                             {"prior_hp_percent", prior},
                             {"new_hp_percent", now},
                             {"killing_blow", killing}}));
  };
  // 0.41 to 0.40 raises the field, since landing on the threshold counts as crossing it, while
  // 0.40 to 0.35 starts on it and does not. 0.9 to 0.1 raises it only if the blow does not kill.
  // 0.400001 is expected to count as 0.40 already, so the comparison has to allow for a tiny
  // difference.
  for (const Case c : {Case{0.41, 0.40, false, true}, Case{0.40, 0.35, false, false},
                       Case{0.9, 0.1, false, true}, Case{0.1, 0.05, false, false},
                       Case{0.9, 0.1, true, false}, Case{0.400001, 0.39, false, false}}) {
    // Each case starts with no buff, no field object and no flash. Without this the field raised
    // by the first case would still be counted in the second, which expects none.
    buff_remove_all_with_id(dude.combatant_id, "r_forcefield");
    buffs_process();
    with(eff_forcefield_object(), [] { instance_destroy(); });
    INSTANCE_FORCEFIELDS = struct_create();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    hit(c.prior, c.now, c.killing);
    EXPECT_EQ(stacks(dude, "r_forcefield"), c.raised ? 1 : 0) << c.prior << " " << c.now;
    EXPECT_EQ(instance_number(eff_forcefield_object()), c.raised ? 1 : 0);
    EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), c.raised ? 1 : 0);
    if (c.raised) {
      // A second crossing adds nothing to the buff and makes no second field.
      hit(0.5, 0.3, false);
      EXPECT_EQ(stacks(dude, "r_forcefield"), 1);
      EXPECT_EQ(instance_number(eff_forcefield_object()), 1);
    }
  }
}

TEST_F(RelicSets, TimeSinkStacksPerDeflectingDudeUpToFive) {
  battle({"basic", "basic"}, {"r_time_dilator"});
  o_combatant& one = fighter("basic", 0);
  o_combatant& two = fighter("basic", 1);
  // Six deflects are one more than the limit, so the expected 5 shows the cap and not just the
  // number of calls. The single deflect of the other dude then shows that stacks are kept per dude
  // and not per type, as both are of the same type.
  for (int i = 0; i < 6; ++i) {
    call_hook("r_time_dilator", "on_deflect_dude", struct_create({{"target", one.id.value()}}));
  }
  call_hook("r_time_dilator", "on_deflect_dude", struct_create({{"target", two.id.value()}}));
  EXPECT_EQ(stacks(one, "r_time_dilator"), 5);
  EXPECT_EQ(stacks(two, "r_time_dilator"), 1);
  EXPECT_EQ(relic_get_variables("r_time_dilator")["buff_struct"]["stats"]["attack_speed"],
            Value(0.03));
}

// One stack per 500 spent, at most 20, and the sidebar counter follows; 499 gives none.
TEST_F(RelicSets, TaxBreakCountsTheCashSpentInTheRun) {
  battle({"basic"}, {"r_tax_break"});
  struct Case {
    double spent, stacks;
  };
  // The run stat can only be added to here, so each case adds the difference from the one before:
  // 499, 1, 9500 and 15000. New cases must keep the spent amounts in ascending order, or the
  // increment turns negative.
  double total = 0;
  for (const Case c : {Case{499, 0}, Case{500, 1}, Case{10000, 20}, Case{25000, 20}}) {
    run_stat_increment("money_spent", c.spent - total);
    total = c.spent;
    // The template is rebuilt before the hook so that the bonus of the previous case is not still
    // in it.
    stat_template_recalculate("basic", false);
    const Value tmpl = stat_template_get("basic");
    call_hook("r_tax_break", "on_stat_refresh", tmpl);
    const double changed = template_stat("basic", "hpmax");
    // The expected value is made by the same route: rebuild, then apply 0.01 per stack directly.
    // Both results start from the same template, so they can be compared exactly. For 25000 spent,
    // 25000 / 500 would be 50 stacks, the cap leaves 20, and the change is 0.2.
    stat_template_recalculate("basic", false);
    stat_template_stat_change(stat_template_get("basic"), "hpmax", c.stacks * 0.01);
    EXPECT_EQ(changed, template_stat("basic", "hpmax")) << c.spent;
    // The sidebar callback is called by hand; the events meant to trigger it are checked
    // separately at the end.
    RELICS["r_tax_break"]["frame_callbacks"]["callback"]();
    const Value counter = GAMEPLAY_FRAME_COUNTERS["r_tax_break"];
    // With no stacks the counter entry is expected to be absent, not 0. This holds because the
    // zero case comes first, before a counter has been written.
    if (c.stacks == 0) {
      EXPECT_TRUE(counter.is_undefined());
    } else {
      EXPECT_EQ(counter, Value(c.stacks)) << c.spent;
    }
  }
  const Value events = RELICS["r_tax_break"]["frame_callbacks"]["events"];
  ASSERT_EQ(array_length(events), 2);
  EXPECT_EQ(events.at(0), Value("cash_spend"));
  EXPECT_EQ(events.at(1), Value("consumable_purchased"));
  EXPECT_EQ(RELICS["r_tax_break"]["frame_callbacks"]["refresh"], Value(true));
}

// Distinct family tags of the roster's types: the regular dude has none, two classes of one
// family count once.
TEST_F(RelicSets, SensitivityTrainingCountsDistinctFamiliesOnTheRoster) {
  struct Case {
    std::vector<const char*> roster;
    double families;
  };
  // Chef and dentist share one family and basic adds none, so the second roster gives 1 and a
  // change of 0.05. Trooper and chef give 2 families, and the repeated chef adds nothing, so the
  // change is 0.10.
  for (const Case& c : {Case{{"basic", "basic"}, 0}, Case{{"chef", "dentist", "basic"}, 1},
                        Case{{"trooper", "chef", "chef"}, 2}}) {
    battle(c.roster, {"r_sensitivity_training"});
    // The bonus is measured on the first type of the roster only, so the first entry of each case
    // decides which template is read.
    const char* type = c.roster[0];
    stat_template_recalculate(type, false);
    call_hook("r_sensitivity_training", "on_stat_push");
    const double changed = template_stat(type, "damage");
    stat_template_recalculate(type, false);
    stat_template_stat_change(stat_template_get(type), "damage", 0.05 * c.families);
    EXPECT_EQ(changed, template_stat(type, "damage")) << c.families;
    // Ends this battle by hand, because the next pass starts another one inside the same test. The
    // framework calls TearDown again after the body, so it has to bear being run when there is
    // nothing left to end.
    TearDown();
  }
}

TEST_F(RelicSets, SafetyGlassesRaiseAttackSpeedAndDeflection) {
  battle({"basic"}, {"r_safety_glasses"});
  stat_template_recalculate("basic", false);
  const double speed = template_stat("basic", "attack_speed");
  const double deflection = template_stat("basic", "deflection");
  // The hook changes the template it is handed in place, which is why the checks can read the new
  // values through the type's name. Only the direction of the change is tested, so the amounts can
  // be tuned without touching this test.
  call_hook("r_safety_glasses", "on_stat_refresh", stat_template_get("basic"));
  EXPECT_GT(template_stat("basic", "attack_speed"), speed);
  EXPECT_GT(template_stat("basic", "deflection"), deflection);
}

// The strike back always crits, after the team test; an ally's "attack" gets nothing.
TEST_F(RelicSets, GoldenGloveStrikesBackCriticallyAtEnemiesOnly) {
  battle({"basic", "basic"}, {"r_golden_glove"});
  // A chance of 1 takes the roll out of the outcome, so a result of no damage can only come from
  // the team test.
  relic_get_variables("r_golden_glove").set("chance", 1);
  o_combatant& dude = fighter("basic", 0);
  o_combatant& ally = fighter("basic", 1);
  o_combatant& enemy = *enemies()[0];
  // With his own crit chance at 0, a critical result below has to come from the strike itself.
  dude.crit_chance_realtime = 0;
  const double before = hp(enemy), ally_before = hp(ally);
  // In an evade record the source is the attacker and the target is the dude who evaded.
  call_hook("r_golden_glove", "on_evade_dude",
            struct_create({{"source", ally.id.value()}, {"target", dude.id.value()}}));
  EXPECT_EQ(hp(ally), ally_before);
  call_hook("r_golden_glove", "on_evade_dude",
            struct_create({{"source", enemy.id.value()}, {"target", dude.id.value()}}));
  // The crit multiplier and the enemy's crit weakness are added before they scale the damage. With
  // a dps of 10, a multiplier of 1.5 and a weakness of 0.1, the enemy would lose 16.
  EXPECT_NEAR(
      before - hp(enemy),
      dude.dps_realtime * (dude.crit_damage_multiplier_realtime + enemy.crit_weakness_realtime),
      1e-6);
  // The damage is booked under the relic's own id, apart from the dude's ordinary attacks.
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("basic", "damage_dealt", "r_golden_glove"),
      0);
}

// Ice Bath rolls on every heal, then keeps only regeneration heals; its own heal never chains.
TEST_F(RelicSets, IceBathAddsToRegenerationHealsOnly) {
  battle({"basic"}, {"r_ice_bath"});
  o_combatant& dude = fighter("basic");
  const Value vars = relic_get_variables("r_ice_bath");
  auto heal_info = [&](const Value& source) {
    return struct_create({{"target", dude.id.value()}, {"scoreboard_source_info", source}});
  };
  vars.set("chance", 1);
  set_hp(dude, 0.5);
  call_hook("r_ice_bath", "on_heal_received_dude", heal_info(ATTACK_DAMAGE_SCOREBOARD_SOURCE));
  call_hook("r_ice_bath", "on_heal_received_dude", heal_info(Value()));
  // Neither the attack heal nor the one with an undefined source has added anything, even though
  // the roll cannot fail.
  EXPECT_NEAR(hp(dude), 0.5 * real(dude.record()->stats["hpmax"]), 1e-9);
  call_hook("r_ice_bath", "on_heal_received_dude", heal_info(REGENERATION_SCOREBOARD_SOURCE));
  // One regeneration heal adds 20 % of maximum health, from 0.5 to 0.7. As the chance is still 1,
  // a heal that answered itself would go past 0.7.
  EXPECT_NEAR(hp(dude), 0.7 * real(dude.record()->stats["hpmax"]), 1e-6);
  vars.set("chance", 0.5);
  // A heal of the wrong source still uses up one random number. Testing the source before rolling
  // would heal the same dudes but shift every later draw of a seeded run.
  EXPECT_TRUE(draws_once([&] {
    call_hook("r_ice_bath", "on_heal_received_dude", heal_info(ATTACK_DAMAGE_SCOREBOARD_SOURCE));
  }));
}

// The cleaved dude lands the attacker's radius beyond the attacker, away from its target; a
// cleaved dude who is down stays where he fell.
TEST_F(RelicSets, ButterflyStingerTeleportsPastTheCleaver) {
  battle({"basic", "basic"}, {"r_butterfly_stinger"});
  o_combatant& dude = fighter("basic", 0);
  o_combatant& primary = fighter("basic", 1);
  o_combatant& enemy = *enemies()[0];
  // The target stands directly left of the enemy, so the point beyond the enemy lies to the right,
  // at x = 1000 + radius and y = 1000. The dude starts off that line, so both of his coordinates
  // have to change.
  enemy.x = 1000;
  enemy.y = 1000;
  primary.x = 700;
  primary.y = 1000;
  dude.x = 1100;
  dude.y = 1300;
  auto hit = [&](const Value& source) {
    return struct_create({{"source", enemy.id.value()},
                          {"target", dude.id.value()},
                          {"scoreboard_source_info", source}});
  };
  enemy.current_target = primary.id.value();
  call_hook("r_butterfly_stinger", "on_dude_take_damage", hit(ATTACK_DAMAGE_SCOREBOARD_SOURCE));
  EXPECT_EQ(dude.x, 1100);
  EXPECT_EQ(stacks(dude, "r_butterfly_stinger"), 0);
  call_hook("r_butterfly_stinger", "on_dude_take_damage", hit(CLEAVE_DAMAGE_SCOREBOARD_SOURCE));
  EXPECT_NEAR(dude.x, 1000 + enemy.radius, 1e-9);
  EXPECT_NEAR(dude.y, 1000, 1e-9);
  EXPECT_EQ(stacks(dude, "r_butterfly_stinger"), 1);
  EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), 1);
  // No existing current target: he stays put.
  enemy.current_target = noone;
  dude.x = 1100;
  call_hook("r_butterfly_stinger", "on_dude_take_damage", hit(CLEAVE_DAMAGE_SCOREBOARD_SOURCE));
  EXPECT_EQ(dude.x, 1100);
  // A cleave of exactly his hit points may leave him a residue within the tolerance of 0: the
  // pipeline booked the kill, and the stinger moves and flashes for nobody who is down.
  enemy.current_target = primary.id.value();
  // Moves him off the line again, so that a teleport would show in y as well as in x.
  dude.y = 1300;
  // A fatal assertion inside a helper returns only from the helper. The wrapper stops this test
  // too, so the checks below never run on a dude who was not brought down as intended.
  ASSERT_NO_FATAL_FAILURE(skirmada::testing::hit_leaving_a_residue(dude, enemy.id.value()));
  // The flash of the earlier teleport is still in the list and would spoil the count of 0.
  GAMEPLAY_FRAME_FLASHES = array_create(0);
  call_hook("r_butterfly_stinger", "on_dude_take_damage", hit(CLEAVE_DAMAGE_SCOREBOARD_SOURCE));
  EXPECT_EQ(dude.x, 1100);
  EXPECT_EQ(dude.y, 1300);
  EXPECT_EQ(array_length(GAMEPLAY_FRAME_FLASHES), 0);
}

TEST_F(RelicSets, FocusMittsStackWithoutLimitUntilACrit) {
  battle({"basic"}, {"r_focus_mitts"});
  o_combatant& dude = fighter("basic");
  auto dealt = [&](bool crit) {
    call_hook("r_focus_mitts", "on_dude_deal_damage",
              struct_create({{"source", dude.id.value()}, {"crit", crit}}));
  };
  for (int i = 0; i < 10; ++i) dealt(false);
  EXPECT_EQ(stacks(dude, "r_focus_mitts"), 10);
  dealt(true);
  // The count after the crit is read once the buffs have been processed; the test claims nothing
  // about the stacks before that.
  buffs_process();
  EXPECT_EQ(stacks(dude, "r_focus_mitts"), 0);
}

// The most numerous type by strict comparison in roster order wins the boost and the card line.
TEST_F(RelicSets, ChampionshipBeltBoostsTheFirstMostNumerousType) {
  battle({"basic", "basic", "trooper", "trooper", "trooper", "chef", "chef", "chef"},
         {"r_championship_belt"});
  // Works out the expected winner by the rule itself instead of naming it. Trooper and chef both
  // have three dudes, and the strict comparison keeps whichever comes first in ROSTER_ORDER, so
  // the test holds for either order.
  Value best;
  double count = 0;
  for (const Value& type : std::vector<Value>(array_items(ROSTER_ORDER))) {
    if (roster_get_num_zuvov_of_type(type) > count) {
      count = roster_get_num_zuvov_of_type(type);
      best = type;
    }
  }
  // Confirms that the tie at three was really set up before the winner is used.
  ASSERT_EQ(count, 3);
  // Lines left from the start-up would break the count of exactly one line below.
  dude_bonuses_clear();
  for (const Value& type : std::vector<Value>(array_items(ROSTER_ORDER))) {
    stat_template_recalculate(type, false);
  }
  const double damage = template_stat(engine::string(best).c_str(), "damage");
  call_hook("r_championship_belt", "on_stat_push");
  EXPECT_GT(template_stat(engine::string(best).c_str(), "damage"), damage);
  const Value line = DUDE_TYPE_BONUSES[engine::string(best)];
  ASSERT_TRUE(line.is_array());
  EXPECT_EQ(line.at(0)["id"], Value("r_championship_belt"));
  EXPECT_EQ(array_length(struct_get_names(DUDE_TYPE_BONUSES)), 1);
  // No type with a dude: no boost and no line.
  zuvov_clear();
  // Removes the line of the first call, so that the final 0 speaks for the second call alone.
  dude_bonuses_clear();
  call_hook("r_championship_belt", "on_stat_push");
  EXPECT_EQ(array_length(struct_get_names(DUDE_TYPE_BONUSES)), 0);
}

// Enemies miss more from the round start; a miss may be answered with the missed amount.
TEST_F(RelicSets, GrapplingDummyStrikesBackWithTheMissedDamage) {
  battle({"basic"}, {"r_grappling_dummy"});
  // This stack comes from the round start emitted in battle(), not from a hook called here.
  EXPECT_EQ(global_buff_get_stacks("enemy", "r_grappling_dummy"), 1);
  relic_get_variables("r_grappling_dummy").set("chance", 1);
  o_combatant& dude = fighter("basic");
  // Rules out a crit, so the enemy's loss can be compared with exactly the 30 that was missed.
  dude.crit_chance_realtime = 0;
  o_combatant& enemy = *enemies()[0];
  const double before = hp(enemy);
  call_hook(
      "r_grappling_dummy", "on_miss_enemy",
      struct_create({{"source", enemy.id.value()}, {"target", dude.id.value()}, {"damage", 30}}));
  EXPECT_NEAR(before - hp(enemy), 30, 1e-6);
}

TEST_F(RelicSets, MouthguardAndHeatingPadBuffTheDudeOfTheirEvent) {
  battle({"basic"}, {"r_mouthguard", "r_heating_pad"});
  relic_get_variables("r_mouthguard").set("chance", 1);
  o_combatant& dude = fighter("basic");
  call_hook("r_mouthguard", "on_deflect_dude", struct_create({{"target", dude.id.value()}}));
  call_hook("r_heating_pad", "on_lifesteal_dude", struct_create({{"attacker", dude.id.value()}}));
  // The second lifesteal is there to show that the buff stays at one stack, unlike the focus
  // mitts.
  call_hook("r_heating_pad", "on_lifesteal_dude", struct_create({{"attacker", dude.id.value()}}));
  EXPECT_EQ(stacks(dude, "r_mouthguard"), 1);
  EXPECT_EQ(stacks(dude, "r_heating_pad"), 1);
  // Besides the buff, the heating pad raises the type's template. This is measured from a fresh
  // rebuild, apart from the stack gained above.
  stat_template_recalculate("basic", false);
  const double lifesteal = template_stat("basic", "lifesteal");
  call_hook("r_heating_pad", "on_stat_refresh", stat_template_get("basic"));
  EXPECT_GT(template_stat("basic", "lifesteal"), lifesteal);
}

}  // namespace
