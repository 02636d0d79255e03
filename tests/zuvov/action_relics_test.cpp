// The action family's eight relics through the real start-up: their registration after the
// family's class sets, the Parrot's taunt hits, the Arsenal's and the Nuclear Codes' stats, the
// Vault's payout bonus, the Ticking Clock's bombs, the Plot Armor, the Trench Coat's decay, the
// Bullet Time's landing, and a seeded battle with all of them owned.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/combat/buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/nuclear_codes.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/ranch/promoter.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Scans from the front and gives the first match, or -1 when the id is absent, so callers can
// compare positions as plain numbers.
double index_of(const Value& array, const char* id) {
  for (double i = 0; i < real(array_length(array)); ++i) {
    if (array.at(i) == Value(id)) return i;
  }
  return -1;
}

// Looks the function up in the relic's own effects struct and calls it directly, so a test picks
// the moment and the argument itself instead of waiting for a battle event to come round.
Value call_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

// What the relic bonuses add to one stat of a type's template. The plain value is kept as a number
// before the template is worked out again with the bonuses; the template is left with them
// applied.
double hooked_gain(const char* type, const char* stat) {
  stat_template_recalculate(type, false);
  const double plain = real(stat_template_get(type)["stats"][stat]);
  stat_template_recalculate(type, true);
  stat_template_recalculate(type, true);
  return real(stat_template_get(type)["stats"][stat]) - plain;
}

using ActionRelics = skirmada::testing::TrooperBattle;

TEST_F(ActionRelics, TheEightAreRegisteredAfterTheClassSetsWithTheirValues) {
  start({"basic"}, {});
  const std::vector<const char*> ids = {"r_parrot",        "r_arsenal",    "r_vault",
                                        "r_ticking_clock", "r_plot_armor", "r_trench_coat",
                                        "r_nuclear_codes", "r_bullet_time"};
  // The other seven must follow at consecutive positions from here, so inserting another relic
  // among them fails the test even if the eight keep their order.
  const double first = index_of(RELIC_IDS, ids[0]);
  ASSERT_GE(first, 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(RELIC_IDS.at(first + static_cast<double>(i)), Value(ids[i]));
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_tags"], Value("action")) << ids[i];
    EXPECT_TRUE(real(RELICS[ids[i]]["icon"]) >= 0) << ids[i];
  }
  // After the sci-fi family, before the druid's and ranger's sets.
  EXPECT_GT(first, index_of(RELIC_IDS, "r_medical_nanites"));
  EXPECT_EQ(array_length(RELICS["r_vault"]["glossary"]), 0);
  EXPECT_EQ(relic_get_name("r_parrot"), "Belligerent Parrot");
  struct Text {
    const char* relic;
    std::vector<const char*> shows;
  };
  // Only these fragments are looked for, so the wording around the numbers can change freely while
  // a changed number shows up, with the whole description printed.
  for (const Text& t :
       {Text{"r_vault", {"15%", "100%"}},
        Text{"r_ticking_clock", {"Every 5 seconds", "20%", "500%"}},
        Text{"r_plot_armor", {"0.5%", "90%", "2 seconds"}},
        Text{"r_trench_coat", {"15%", "1%", "5%"}}, Text{"r_bullet_time", {"50%", "30%", "10%"}}}) {
    const std::string d = relic_get_description(t.relic, true);
    for (const char* part : t.shows) EXPECT_NE(d.find(part), std::string::npos) << d;
  }
  const auto* codes = struct_cast<NuclearCodeVariables>(relic_get_variables("r_nuclear_codes"));
  ASSERT_NE(codes, nullptr);
}

TEST_F(ActionRelics, TheParrotHitsEachTauntedEnemyForHalfHisDamage) {
  start({"pirate"}, {"r_parrot"}, 3);
  park_enemies();
  o_combatant& p = fighter("pirate");
  // Without crits the hit is exactly half of 40, which is 20; a crit would scale it and make the
  // loss depend on the roll.
  p.crit_chance_realtime = 0;
  p.damage_realtime = 40;
  for (o_combatant* e : enemies()) {
    set_hp(*e, 1);
    const double before = hp(*e);
    call_hook("r_parrot", "on_taunt_dude",
              struct_create({{"taunter", p.id.value()}, {"taunted", e->id.value()}}));
    EXPECT_NEAR(before - hp(*e), 20, 1e-6);
  }
}

TEST_F(ActionRelics, ArsenalAndNuclearCodesChangeEveryTypeOnce) {
  start({"pirate", "western"}, {"r_arsenal", "r_nuclear_codes"}, 2);
  EXPECT_GT(hooked_gain("pirate", "crit_chance"), 0.04);
  EXPECT_GT(hooked_gain("western", "crit_damage"), 0.1);
  EXPECT_GT(hooked_gain("pirate", "attack_speed"), 0);
}

// The bonus needs both the vault flag in the round's rewards and no promoter fight. The first two
// cases each break one condition and pay nothing. The last one takes half of 37, 18.5, and expects
// 19, so the fraction goes up and is not cut off.
TEST_F(ActionRelics, TheVaultPaysItsBonusOnAFlaggedVictoryOutsideThePromoter) {
  start({"pirate"}, {"r_vault"}, 2);
  struct Case {
    bool flag, promoter;
    double payout, bonus, paid;
  };
  for (const Case& c : {Case{false, false, 37, 1, 0}, Case{true, true, 37, 1, 0},
                        Case{true, false, 37, 1, 37}, Case{true, false, 37, 0.5, 19}}) {
    // Cash starts from 100 in each case, but the earnings stat keeps adding up over the cases, so
    // it is compared as a difference from its value before the hook.
    CASH = 100;
    const double earned = real(run_stat_get_value("vault_earnings"));
    ROUND_END_REWARDS = struct_create({{"vault", c.flag}});
    PROMOTER_FIGHTING = c.promoter;
    const Value matchup = struct_create({{"payout", c.payout}});
    CURRENT_MATCHUP = matchup;
    relic_get_variables("r_vault").set("bonus", c.bonus);
    call_hook("r_vault", "on_victory_start");
    EXPECT_EQ(CASH, Value(100 + c.paid)) << c.flag << c.promoter << c.bonus;
    EXPECT_EQ(real(run_stat_get_value("vault_earnings")) - earned, c.paid);
  }
  // Both are globals, put back so that this test's last case does not reach whatever runs next.
  PROMOTER_FIGHTING = false;
  CURRENT_MATCHUP = undefined;
}

TEST_F(ActionRelics, TheTickingClockRollsEveryFiveSecondsAndSplitsItsBomb) {
  start({"pirate"}, {"r_ticking_clock"}, 20);
  park_enemies();
  o_combatant& p = fighter("pirate");
  const double first = var(p, "ticking_clock_cooldown");
  EXPECT_GE(first, 4.9);
  EXPECT_LE(first, 5.1);
  // The step of 0.3 overshoots the remaining 0.1 by 0.2, and the overshoot is carried into the
  // next wait: 0.1 - 0.3 + 5 = 4.8. With the chance at 0 the roll fails, which shows that the
  // timer starts again without a bomb too.
  SLOMO_SECONDS = 0.3;
  p.set("ticking_clock_cooldown", 0.1);
  p.set("ticking_clock_chance", 0);
  call_hook("r_ticking_clock", "on_step_dude", p.id.value());
  EXPECT_NEAR(var(p, "ticking_clock_cooldown"), 4.8, 1e-9);
  // With 20 in range, 15 take a fifteenth each.
  p.x = 0;
  p.y = 0;
  p.dps_realtime = 30;
  p.crit_chance_realtime = 0;
  std::vector<o_combatant*> e = enemies();
  for (size_t i = 0; i < e.size(); ++i) {
    e[i]->x = 10.0 * static_cast<double>(i);
    e[i]->y = 0;
    set_hp(*e[i], 1);
  }
  std::vector<double> before;
  // Taken after the hit points are set and before the hook, so the losses below come from this one
  // call.
  for (o_combatant* f : e) before.push_back(hp(*f));
  p.set("ticking_clock_cooldown", 0.1);
  p.set("ticking_clock_chance", 1);
  call_hook("r_ticking_clock", "on_step_dude", p.id.value());
  // The bomb is worth five times the dps, 30 * 5 = 150, and each of the 15 enemies hit loses 150 /
  // 15 = 10. Which 15 of the 20 are hit is left open; only their number and their share are fixed.
  int hit = 0;
  for (size_t i = 0; i < e.size(); ++i) {
    const double lost = before[i] - hp(*e[i]);
    if (lost > 1e-9) {
      ++hit;
      EXPECT_NEAR(lost, 30.0 * 5 / 15, 1e-6);
    }
  }
  EXPECT_EQ(hit, 15);
  // A temporary dude never counts down.
  p.temporary = true;
  p.set("ticking_clock_cooldown", 2);
  call_hook("r_ticking_clock", "on_step_dude", p.id.value());
  EXPECT_EQ(var(p, "ticking_clock_cooldown"), 2);
  // The step length is global too; left at 0.3 it would speed up every timer that reads it
  // afterwards.
  SLOMO_SECONDS = 1.0 / 60;
}

TEST_F(ActionRelics, PlotArmorTriggersOncePerSetUpAndNeverOnAKillingBlow) {
  start({"pirate"}, {"r_plot_armor"}, 2);
  o_combatant& p = fighter("pirate");
  // A certain roll, so a missing buff below can only come from the relic's other conditions.
  relic_get_variables("r_plot_armor").set("chance", 1);
  const auto hit = [&](bool killing) {
    call_hook("r_plot_armor", "on_dude_take_damage",
              struct_create({{"target", p.id.value()}, {"killing_blow", killing}}));
  };
  // The order matters. The killing blow comes first and must not use up the single trigger, or the
  // next hit would give no stack.
  hit(true);
  EXPECT_EQ(stacks(p, "r_plot_armor"), 0);
  hit(false);
  EXPECT_EQ(stacks(p, "r_plot_armor"), 1);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_plot_armor"], Value(1));
  // With the buff gone, the last hit shows that the limit is remembered apart from the buff: its
  // absence does not allow a second trigger.
  buff_remove_all_with_id(p.combatant_id, "r_plot_armor");
  hit(false);
  EXPECT_EQ(stacks(p, "r_plot_armor"), 0);
  const Value buff = relic_get_variables("r_plot_armor")["buff_struct"];
  EXPECT_EQ(buff["stats"]["toughness"], Value(0.9));
  EXPECT_EQ(buff["stats"]["visual_scale_modifier"], Value(0.5));
  EXPECT_EQ(buff["duration"], Value(2));
}

TEST_F(ActionRelics, TheTrenchCoatDecaysAStackASecondToFive) {
  start({"pirate"}, {"r_trench_coat"}, 2);
  const Value vars = relic_get_variables("r_trench_coat");
  EXPECT_NEAR(real(vars["counter"]), 15, 1e-9);
  EXPECT_EQ(vars["buff_struct"]["stacks"], Value(15));
  call_hook("r_trench_coat", "on_combat_start");
  EXPECT_EQ(global_buff_get_stacks("dude", "r_trench_coat"), 15);
  SLOMO_SECONDS = 0.25;
  // Four steps of 0.25 make one second, which takes the counter from 15 to 14, and the global
  // buff's stacks follow it.
  for (int i = 0; i < 4; ++i) call_hook("r_trench_coat", "on_gameplay_step");
  EXPECT_NEAR(real(GAMEPLAY_FRAME_COUNTERS["r_trench_coat"]), 14, 1e-9);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_trench_coat"), 14);
  // Twenty more seconds would take 14 down to -6 without a floor; the counter and the stacks must
  // both stop at 5.
  for (int i = 0; i < 80; ++i) call_hook("r_trench_coat", "on_gameplay_step");
  EXPECT_NEAR(real(GAMEPLAY_FRAME_COUNTERS["r_trench_coat"]), 5, 1e-9);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_trench_coat"), 5);
  SLOMO_SECONDS = 1.0 / 60;
}

TEST_F(ActionRelics, BulletTimeLandsAThrownDudeWithHitPoints) {
  start({"pirate"}, {"r_bullet_time"}, 2);
  o_combatant& p = fighter("pirate");
  relic_get_variables("r_bullet_time").set("chance", 1);
  // Puts the dude back in flight before each call, since a landing clears all four of these
  // fields.
  const auto thrown = [&] {
    p.knock_speed = 900;
    p.stun_timer = 1;
    p.z = 50;
    p.z_speed = 10;
    call_hook("r_bullet_time", "on_thrown_dude", p.id.value());
  };
  // At zero hit points the throw must go on even though the roll is certain, so the speed stays at
  // 900.
  set_hp(p, 0);
  thrown();
  EXPECT_EQ(p.knock_speed, 900);
  set_hp(p, 0.5);
  thrown();
  EXPECT_EQ(p.knock_speed, 0);
  EXPECT_EQ(p.stun_timer, 0);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(p.z_speed, 0);
  // Another throw must leave the buff at one stack, not add a second.
  thrown();
  EXPECT_EQ(stacks(p, "r_bullet_time"), 1);
  EXPECT_EQ(relic_get_variables("r_bullet_time")["buff_struct"]["stats"]["throw_resistance"],
            Value(1));
}

// What is left at the end of a watched battle. A code_numbers of -1 means the relic's variables
// were not of the expected type, which keeps that apart from a code with no numbers.
struct Watch {
  double trench = 0, code_numbers = 0;
  std::string hit_points;
};

// Launches with the seed, replaces both sides with a fixed line-up, and acquires the relics before
// entering the battle room, so they are owned when combat starts. Returns once the match timer
// passes the given seconds.
Watch watched_battle(double seed, double seconds) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* t : {"pirate", "western", "assassin", "assassin"}) dude_generate(t);
  const Value type = "sturdy_target_25";
  // The type can outlive a launch, so it is made only when absent; a template still held under its
  // name is removed first.
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_25");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 25}, {"dps", 0.5}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate(type);
  for (const char* r : {"r_parrot", "r_arsenal", "r_vault", "r_ticking_clock", "r_plot_armor",
                        "r_trench_coat", "r_nuclear_codes", "r_bullet_time"}) {
    relic_acquire(r);
  }
  room_goto(room_battle());
  MATCH_TIMER_SLOMO = 0;
  // The frame limit, 3600, ends the loop even if the match timer never gets to the requested time.
  for (int frames = 0; frames < 60 * 60 && !(MATCH_TIMER_SLOMO > Value(seconds)); ++frames) {
    game_frames(1);
  }
  Watch w;
  w.trench = global_buff_get_stacks("dude", "r_trench_coat");
  const auto* codes = struct_cast<NuclearCodeVariables>(relic_get_variables("r_nuclear_codes"));
  w.code_numbers = codes ? real(array_length(codes->generated_code)) : -1;
  w.hit_points = skirmada::testing::round_one_hit_points();
  return w;
}

TEST_F(ActionRelics, ASeededBattleDecaysTheCoatAndDrawsACode) {
  // The coat needs ten seconds to go from 15 to 5, so twelve leave a margin for it to settle.
  const Watch w = watched_battle(101, 12);
  EXPECT_EQ(w.trench, 5);
  EXPECT_EQ(w.code_numbers, 2);  // round one: two numbers
}

// Each run gets its own process, so globals left by the first cannot influence the second. Only
// text comes back, hence the hit points and the coat's stacks in one line.
TEST(ActionRelicsSeed, TheSameSeedGivesTheSameBattle) {
  const auto in_child = [](double seed) {
    return skirmada::testing::text_from_child_process([seed] {
      const Watch w = watched_battle(seed, 6);
      std::ostringstream line;
      line << w.hit_points << " coat " << w.trench;
      return line.str();
    });
  };
  const std::string first = in_child(3);
  // Two empty answers would also be equal, so the first must be seen to hold a real result.
  EXPECT_NE(first.find("coat"), std::string::npos) << first;
  EXPECT_EQ(in_child(3), first);
  std::cout << "seed 3: " << first << "\n";
}

}  // namespace
