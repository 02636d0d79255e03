// The base trinkets as the start-up defines them: their order, texts and data, and the hooks of
// the first four acting on fighters of the wielding type through the callback bus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/trinkets/init_trinkets.h"
#include "src/text/loctext.h"
#include "tests/items/trinkets/base_trinkets_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Checks the trinket registry built at start-up, then the behaviour of its first four trinkets. In
// the behaviour tests the trinket is acquired before the fighter is spawned, so that its set-up
// hook has already written its timer fields on him. The test then writes fields, HP or the clock
// by hand, emits the event for the type "wielder" and reads the result back from the same fighter
// or from the buffs. Bag of Nuts needs on_round_start as well, before its buff struct is read.
TEST_F(BaseTrinketsTest, TheTwelveBaseTrinketsOpenTheRegistryInOrderWithTheirData) {
  const std::vector<std::string> ids = strings(TRINKET_IDS);
  // An ASSERT and not an EXPECT: with fewer than twelve ids the range taken below would run past
  // the end of the vector.
  ASSERT_GE(ids.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 12),
            (std::vector<std::string>{"tr_medical_license", "tr_kinetic_shield", "tr_neckbrace",
                                      "tr_bag_of_nuts", "tr_wind_totem", "tr_rocket_pants",
                                      "tr_smart_medicine", "tr_shovel", "tr_friendship_bracelet",
                                      "tr_therapy", "tr_receipts", "tr_crazy_straw"}));
  EXPECT_EQ(loctext("trinket_tr_kinetic_shield_name"), "Baseball Bat");
  EXPECT_EQ(loctext("trinket_tr_medical_license_desc"),
            "For every {variables|threshold} damage the [c:g]Wielder[/c] deals, he [c:g]Heals[/c] "
            "a random injured [c:g]Roster Dude[/c] for {variables|healing_amount}.");
  // The same text with the variables filled in, 100 and 15, and the colour tags taken out.
  EXPECT_EQ(trinket_get_description("tr_medical_license", true),
            Value("For every 100 damage the Wielder deals, he Heals a random injured Roster Dude "
                  "for 15."));
  // The vectors are compared element by element, so the order of the terms counts as well as their
  // presence.
  EXPECT_EQ(
      strings(trinket_get_glossary_terms("tr_neckbrace")),
      (std::vector<std::string>{"gt_wielder", "gt_temphealth", "gt_hp", "gt_cooldown", "hpmax"}));
  struct Hooks {
    const char* id;
    std::vector<std::string> hooks;
  } cases[] = {
      {"tr_medical_license", {"on_setup_wearer", "on_deal_damage_wearer", "on_step_wearer"}},
      {"tr_kinetic_shield", {"on_setup_wearer", "on_step_wearer"}},
      {"tr_neckbrace",
       {"on_round_start", "on_setup_wearer", "on_stat_refresh_wearer", "on_take_damage_wearer"}},
      {"tr_bag_of_nuts", {"on_round_start", "on_deal_damage_wearer"}},
  };
  // Both sides are sorted before the comparison, so the table may list the hooks in any order.
  for (const Hooks& c : cases) {
    std::vector<std::string> got = strings(trinket_get_info(Value(c.id))["callback_ids"]);
    std::sort(got.begin(), got.end());
    std::vector<std::string> want = c.hooks;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.id;
  }
  EXPECT_EQ(vars("tr_receipts")["stack_max"], Value(2));
  EXPECT_EQ(vars("tr_therapy")["hp_min_threshold"], Value(0.2));
  EXPECT_EQ(vars("tr_crazy_straw")["lifesteal"], Value(0.1));
  for (const char* id : {"tr_medical_license", "tr_shovel", "tr_crazy_straw"}) {
    EXPECT_TRUE(trinket_get_icon(Value(id)).is_ref()) << id;
  }
}

TEST_F(BaseTrinketsTest, MedicalLicenseTurnsStoredDamageIntoWholeHealsAtItsCheck) {
  trinket_acquire("tr_medical_license", "wielder");
  o_combatant& healer = spawn_dude("wielder", 100, 100);
  std::vector<o_combatant*> hurt;
  for (int i = 0; i < 4; ++i) {
    o_combatant& d = spawn_dude("other", 200 + 50 * i, 100);
    record(d).hp = 1;
    // HP and its percentage are two separate fields; both are written so that the dude looks
    // injured by either of them.
    record(d).hp_percent = 1 / engine::real(record(d).stats["hpmax"]);
    hurt.push_back(&d);
  }
  EXPECT_LT(field(healer, "medical_license_cooldown"), Value(0.1));
  EXPECT_EQ(field(healer, "medical_license_threshold"), Value(100));
  // Damage dealt is stored, self-inflicted damage is not.
  gameplay_callback_emit("on_deal_damage_wielder", hit(&healer, hurt[0], 300));
  // The self_inflicted flag is what this record tests: if its 500 were stored, the sum below would
  // be 850 instead of 350.
  const Value self_hit = hit(&healer, &healer, 500);
  self_hit.set("self_inflicted", true);
  gameplay_callback_emit("on_deal_damage_wielder", self_hit);
  gameplay_callback_emit("on_deal_damage_wielder", hit(&healer, hurt[0], 50));
  EXPECT_EQ(field(healer, "medical_license_damage_stored"), Value(350));
  // At the check: three heals of 15 and 50 kept.
  set(healer, "medical_license_cooldown", 0.001);
  // The cooldown of 0.001 is shorter than one frame of 1/60 s, so this single step runs the check.
  gameplay_callback_emit("on_step_wielder", healer.id.value());
  // The target of a heal is random, so only the sum over all four dudes is fixed: 350 holds the
  // threshold of 100 three times, which makes 3 x 15 = 45, wherever the heals land.
  double healed = 0;
  for (o_combatant* d : hurt) healed += engine::real(record(*d).hp) - 1;
  EXPECT_DOUBLE_EQ(healed, 45);
  EXPECT_EQ(field(healer, "medical_license_damage_stored"), Value(50));
  EXPECT_GT(field(healer, "medical_license_cooldown"), Value(0));
  // Before the next check nothing is spent; with nobody injured the heal is lost.
  for (o_combatant* d : hurt) {
    record(*d).hp = record(*d).stats["hpmax"];
    record(*d).hp_percent = 1;
  }
  set(healer, "medical_license_damage_stored", 250);
  // The cooldown was restarted by the check above and is still running, so 250 stays whole
  // although it is over the threshold.
  gameplay_callback_emit("on_step_wielder", healer.id.value());
  EXPECT_EQ(field(healer, "medical_license_damage_stored"), Value(250));
  set(healer, "medical_license_cooldown", 0);
  gameplay_callback_emit("on_step_wielder", healer.id.value());
  // Two thresholds are taken off, 250 - 200 = 50, although every dude hurt earlier is back at full
  // HP.
  EXPECT_EQ(field(healer, "medical_license_damage_stored"), Value(50));
}

TEST_F(BaseTrinketsTest, BaseballBatStrikesTheNearestLivingEnemiesWithForcedCrits) {
  enemy_type("foe");
  trinket_acquire("tr_kinetic_shield", "wielder");
  o_combatant& batter = spawn_dude("wielder", 0, 0);
  // A strike is due 3 s after this timestamp, so with a start from 0.1 to just under 3.1 the first
  // one falls between 3.1 s and 6.1 s.
  const double first = engine::real(field(batter, "baseball_bat_timestamp"));
  EXPECT_GE(first, 0.1);
  EXPECT_LT(first, 3.1);
  batter.dps_realtime = 40;
  // Only the multiplier is set and no crit chance, because the strikes have to crit without
  // depending on a roll.
  batter.crit_damage_multiplier_realtime = 2;
  std::vector<o_combatant*> foes;
  // The foes are created out of order of distance. Index 1 is the nearest, at 100; with it down,
  // the indices 0, 2, 3 and 4 are the living ones that the strikes must reach.
  for (double x : {500.0, 100.0, 300.0, 900.0, 700.0}) foes.push_back(&spawn_enemy("foe", x, 0));
  record(*foes[1]).hp = 0;  // the nearest is down and skipped
  std::vector<double> before;
  for (o_combatant* f : foes) before.push_back(engine::real(record(*f).hp));
  // Not yet due.
  MATCH_TIMER_SLOMO = first + 2.9;
  gameplay_callback_emit("on_step_wielder", batter.id.value());
  for (size_t i = 0; i < foes.size(); ++i) {
    EXPECT_DOUBLE_EQ(engine::real(record(*foes[i]).hp), before[i]);
  }
  // Exactly 3 s after the timestamp is already due, unlike the Neckbrace cooldown further down,
  // which must be strictly over.
  MATCH_TIMER_SLOMO = first + 3;
  gameplay_callback_emit("on_step_wielder", batter.id.value());
  EXPECT_EQ(field(batter, "baseball_bat_timestamp"), MATCH_TIMER_SLOMO);
  // The four nearest living ones, each a crit of a quarter of 40 (10 x 2).
  for (size_t i : {0u, 2u, 3u, 4u}) {
    EXPECT_NEAR(before[i] - engine::real(record(*foes[i]).hp), 20, 1e-9) << i;
  }
  // With fewer living enemies than strikes, the timer restarts all the same.
  for (o_combatant* f : foes) record(*f).hp = 0;
  // Four seconds after the last strike the bat is due again but finds nobody alive.
  MATCH_TIMER_SLOMO = first + 7;
  gameplay_callback_emit("on_step_wielder", batter.id.value());
  EXPECT_EQ(field(batter, "baseball_bat_timestamp"), Value(first + 7));
}

TEST_F(BaseTrinketsTest, NeckbraceGivesTemporaryHealthOnlyWhenAHitCrossesItsThreshold) {
  trinket_acquire("tr_neckbrace", "wielder");
  o_combatant& f = spawn_dude("wielder", 0, 0);
  // With a cooldown of 4 s, a start at -4 means that it has run its length when the clock stands
  // at 0. At 1.0 there are 5 s behind it, so the first trigger is free.
  EXPECT_EQ(field(f, "neckbrace_timestamp"), Value(-4));
  const Value id = f.combatant_id;
  struct Step {
    double time, prior, now;
    bool killing, gains;
  } steps[] = {
      {1.0, 0.25, 0.1, false, false},  // already below: it did not pass the threshold
      {1.0, 0.4, 0.0, true, false},    // a killing blow
      {1.0, 0.4, 0.25, false, true},   // through 30%: the first trigger is possible at once
      {4.5, 0.4, 0.25, false, false},  // within the cooldown
      {5.0, 0.4, 0.3, false, false},   // exactly 4 s later: the cooldown is not strictly over
      {5.01, 0.31, 0.3, false, true},  // at the threshold counts as passed
  };
  // The rows share one fighter and one timestamp, so their order matters: the trigger at 1.0 is
  // what blocks the rows at 4.5 and 5.0, and 5.01 is the first time that lies more than 4 s after
  // it.
  for (const Step& s : steps) {
    // Taking the buff away makes the check below speak for this row alone. It does not reset the
    // cooldown.
    buff_remove_all_with_id(id, "tr_neckbrace");
    MATCH_TIMER_SLOMO = s.time;
    const Value d = hit(nullptr, &f, 10);
    // The crossing is judged from the two shares in the record. The fighter's own HP is never
    // changed here, and the hit has no attacker.
    d.set("prior_hp_percent", s.prior);
    d.set("new_hp_percent", s.now);
    d.set("killing_blow", s.killing);
    gameplay_callback_emit("on_take_damage_wielder", d);
    EXPECT_EQ(entity_has_buff(id, "tr_neckbrace"), s.gains) << s.time << " " << s.prior;
  }
}

TEST_F(BaseTrinketsTest, NeckbraceRaisesTheWieldingTypesMaxHp) {
  const double before = engine::real(struct_get(STAT_TEMPLATES, "wielder")["stats"]["hpmax"]);
  generate("wielder", 1);
  trinket_acquire("tr_neckbrace", "wielder");
  const double after = engine::real(struct_get(STAT_TEMPLATES, "wielder")["stats"]["hpmax"]);
  // A maximum of 100 must become 120.
  EXPECT_NEAR(after, before * 1.2, 1e-6);
}

TEST_F(BaseTrinketsTest, BagOfNutsRollsFirstThenNeedsADirectAttack) {
  trinket_acquire("tr_bag_of_nuts", "wielder");
  gameplay_callback_emit("on_round_start");
  const Value buff = vars("tr_bag_of_nuts")["buff_struct"];
  EXPECT_EQ(buff["id"], Value("tr_bag_of_nuts"));
  EXPECT_EQ(buff["stack_max"], Value(1));
  EXPECT_EQ(buff["color"], Value(13158655));
  EXPECT_EQ(buff["duration"], Value(2));
  EXPECT_EQ(buff["stats"]["attack_speed"], Value(0.5));
  EXPECT_EQ(buff["stats"]["visual_scale_modifier"], Value(0.15));
  o_combatant& f = spawn_dude("wielder", 0, 0);
  // With the roll certain, the two flags of the hit alone decide between the cases.
  vars("tr_bag_of_nuts").set("chance", 1);
  struct Case {
    bool self, direct, gains;
  } cases[] = {{true, true, false}, {false, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    // The buff is cleared first so that a case cannot pass on what an earlier one gave.
    buff_remove_all_with_id(f.combatant_id, "tr_bag_of_nuts");
    const Value d = hit(&f, nullptr, 10);
    d.set("self_inflicted", c.self);
    d.set("direct_attack", c.direct);
    gameplay_callback_emit("on_deal_damage_wielder", d);
    EXPECT_EQ(entity_has_buff(f.combatant_id, "tr_bag_of_nuts"), c.gains) << c.self << c.direct;
  }
  // Three hits were sent and only one gained the buff, so exactly one flash is expected; the
  // fixture starts with an empty list.
  EXPECT_EQ(strings(GAMEPLAY_FRAME_FLASHES), std::vector<std::string>{"tr_bag_of_nuts"});
  // A second trigger while it runs keeps one stack.
  const Value d = hit(&f, nullptr, 10);
  d.set("direct_attack", true);
  gameplay_callback_emit("on_deal_damage_wielder", d);
  EXPECT_EQ(entity_get_buff_stacks(f.combatant_id, "tr_bag_of_nuts"), Value(1));
  // A failed roll is spent even on a hit that would not count.
  vars("tr_bag_of_nuts").set("chance", 0);
  buff_remove_all_with_id(f.combatant_id, "tr_bag_of_nuts");
  // This is the same record that triggered above, so the chance of 0 is the only thing that stops
  // it.
  gameplay_callback_emit("on_deal_damage_wielder", d);
  EXPECT_FALSE(entity_has_buff(f.combatant_id, "tr_bag_of_nuts"));
}

}  // namespace
}  // namespace skirmada::testing
