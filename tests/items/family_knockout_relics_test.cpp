// The sci-fi family's Warp Deck, Power Siphon, OH DANG! Button, Shield Belt, Stasis Cube and
// Medical Nanites, and the employed family's knock-out relics (Incident Calendar, Andon Cord, RTO
// Mandate), from the real start-up: in battles run through the callback bus where the timing is
// the test, else by their hooks on a battlefield whose fighters and clock the test places.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/effects/eff_impact.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_sets.h"
#include "src/meta/achievements.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/items/small_battle.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada::testing {
namespace {

using engine::Value;

Value relic_hook(const char* relic, const char* name) { return relic_get(relic)["effects"][name]; }

// Runs the relic's hook at the given combat clock.
void step_at(const char* relic, const char* name, double clock) {
  MATCH_TIMER_SLOMO = clock;
  relic_hook(relic, name)();
}

double counter(const char* relic) {
  const Value v = GAMEPLAY_FRAME_COUNTERS[relic];
  return v.is_undefined() ? 0 : v.number();
}

double temp_health(const o_combatant& f) { return combatant_get_temp_hp_value(f.combatant_id); }

double scoreboard_saves(const Value& type, const char* source) {
  const Value v = SCOREBOARD_STATS[engine::string(type)]["saves"]["sources"][source]["value"];
  return v.is_undefined() ? 0 : v.number();
}

// Holds every fighter where the test puts it: no walking, no attacks between the test's steps.
void place(o_combatant& f, double x, double y, double radius = 20) {
  f.x = x;
  f.y = y;
  f.radius = radius;
}

class FamilyKnockoutRelics : public SmallBattle {};

TEST_F(FamilyKnockoutRelics, TheRelicsCarryTheirTuningAndAnswerTheirEvents) {
  round_one_launch(3);
  struct Case {
    const char* relic;
    std::vector<std::pair<const char*, double>> variables;
    std::vector<const char*> hooks;
  };
  const std::vector<Case> cases = {
      {"r_warp_deck", {{"interval", 8}, {"timestamp", 0}}, {"on_round_start", "on_gameplay_step"}},
      {"r_power_siphon",
       {{"interval", 2}, {"duration", 4}, {"temp_health", 0.25}, {"timestamp", 0}},
       {"on_round_start", "on_gameplay_step"}},
      {"r_shield_belt", {{"deflection", 0.15}}, {"on_stat_refresh"}},
      {"r_stasis_cube", {{"duration", 1.5}}, {"on_combat_start", "on_gameplay_step"}},
      {"r_ohdang_button",
       {{"chance", 0.2}, {"damage", 1}, {"temp_health", 0.25}},
       {"on_dude_killed"}},
      {"r_medical_nanites", {{"regeneration", 0.01}, {"toughness", 0.05}}, {"on_stat_refresh"}},
      {"r_incident_calendar",
       {{"damage_per_second", 0.01}, {"timestamp", 0}},
       {"on_round_start", "on_gameplay_step", "on_post_knockout"}},
      {"r_andon_cord", {{"toughness", 0.9}, {"duration", 2}}, {"on_round_start", "on_knockout"}},
      {"r_rto_mandate", {{"revive_chance", 0.15}}, {"on_ranch_return"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relic);
    const Value vars = relic_get_variables(c.relic);
    for (const auto& [name, value] : c.variables) EXPECT_EQ(vars[name], Value(value)) << name;
    for (const char* hook : c.hooks) EXPECT_TRUE(relic_hook(c.relic, hook).is_method()) << hook;
  }
  EXPECT_EQ(relic_get_variables("r_andon_cord")["triggered"], Value(false));
}

// ---- Warp Deck ---------------------------------------------------------------------------------

TEST_F(FamilyKnockoutRelics, WarpDeckPulsesFromAQuarterSecondOnEveryIntervalOfCombat) {
  battle(2, 1, {"r_warp_deck"}, [] { tune("r_warp_deck", "interval", 5); });
  // The round start put the first pulse at 0.25 s whatever the interval.
  EXPECT_DOUBLE_EQ(relic_get_variables("r_warp_deck")["timestamp"].number(), 0.25 - 5);
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 2u);
  struct Pulse {
    double clock;
    bool moves;
  };
  // Each pulse takes its own frame's clock: the next one is an interval after it.
  for (const Pulse p : {Pulse{0.24, false}, Pulse{0.26, true}, Pulse{5.25, false},
                        Pulse{5.26, true}, Pulse{10.25, false}}) {
    SCOPED_TRACE(p.clock);
    place(*d[0], 0, 0);
    place(*d[1], 2000, 0);
    const double before = counter("r_warp_deck");
    step_at("r_warp_deck", "on_gameplay_step", p.clock);
    EXPECT_EQ(counter("r_warp_deck") - before, p.moves ? 1 : 0);
  }
}

TEST_F(FamilyKnockoutRelics, WarpDeckMovesOnlyTheLonelyNextToAnotherDudeAsAKnockOut) {
  battle(4, 1, {"r_warp_deck", "r_andon_cord"});
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 4u);
  struct Case {
    const char* name;
    std::vector<double> xs;  // on one row, radius 20 each; 1e9 leaves that dude out (0 HP)
    std::vector<bool> moved;
  };
  const std::vector<Case> cases = {
      // Three in a tight group and one far away: only the far one moves.
      {"group and a loner", {0, 50, 100, 3000}, {false, false, false, true}},
      // 300 pixels edge to edge is not near: the first is moved, the second then has company.
      {"exactly 300 apart", {0, 340, 1e9, 1e9}, {true, false, false, false}},
      {"299 apart", {0, 339, 1e9, 1e9}, {false, false, false, false}},
      // A dude at 0 HP makes nobody near and is never moved: one living dude stays put.
      {"one living dude", {0, 1e9, 1e9, 1e9}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < d.size(); ++i) {
      const bool out = c.xs[i] > 1e8;
      place(*d[i], out ? 500 : c.xs[i], out ? 2000 : 0);
      set_fraction(*d[i], out ? 0 : 0.6);
    }
    global_buff_expire_id("dude", "r_andon_cord");
    relic_get_variables("r_andon_cord").set("triggered", false);
    relic_get_variables("r_warp_deck").set("timestamp", -100);
    const double before = counter("r_warp_deck");
    step_at("r_warp_deck", "on_gameplay_step", 0.5);
    int moves = 0;
    for (size_t i = 0; i < d.size(); ++i) {
      const bool out = c.xs[i] > 1e8;
      const double x0 = out ? 500 : c.xs[i], y0 = out ? 2000 : 0;
      const bool moved = std::abs(d[i]->x - x0) > 1e-6 || std::abs(d[i]->y - y0) > 1e-6;
      EXPECT_EQ(moved, c.moved[i]) << i;
      if (!moved) continue;
      ++moves;
      // 80 pixels from one of the other living dudes, his hit points kept.
      bool next_to_one = false;
      for (size_t j = 0; j < d.size(); ++j) {
        if (j == i || c.xs[j] > 1e8) continue;
        next_to_one |=
            std::abs(engine::point_distance(d[i]->x, d[i]->y, d[j]->x, d[j]->y) - 80) < 1e-2;
      }
      EXPECT_TRUE(next_to_one) << i;
      EXPECT_NEAR(hp_fraction(*d[i]), 0.6, 1e-9);
      EXPECT_TRUE(d[i]->alive);
      EXPECT_FALSE(d[i]->knocked_out);
    }
    EXPECT_EQ(counter("r_warp_deck") - before, moves);
    // The move is a knock-out for the knock-out hooks: the cord is pulled by it.
    EXPECT_EQ(global_buff_get_stacks("dude", "r_andon_cord"), moves > 0 ? 1 : 0);
  }
}

TEST_F(FamilyKnockoutRelics, InARealBattleTheDeckRegroupsTheSiphonSharesAndTheButtonSaves) {
  battle(3, 2, {"r_warp_deck", "r_power_siphon", "r_ohdang_button"},
         [] { tune("r_ohdang_button", "chance", 1); });
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 3u);
  d[2]->x = d[0]->x + 5000;  // far from everyone: the first pulse brings him back
  ASSERT_TRUE(engine::game_run_until([] { return counter("r_warp_deck") >= 1; }, 120));
  EXPECT_LT(engine::point_distance(d[2]->x, d[2]->y, d[0]->x, d[0]->y), 1000);
  buff_apply_temp_health(d[1]->combatant_id, "test_rich", hpmax(*d[1]), 0);
  ASSERT_TRUE(engine::game_run_until([] { return flashes("r_power_siphon") >= 1; }, 300));
  EXPECT_GT(temp_health(*d[0]), 0.2 * hpmax(*d[0]));
  // A killing blow: the button takes him out of it with a point of health.
  const Value id = d[0]->combatant_id;
  hit(*d[0], 2);
  ASSERT_TRUE(engine::game_run_until([] { return counter("r_ohdang_button") >= 1; }, 300));
  EXPECT_FALSE(dude_is_knocked_out(id));
  EXPECT_TRUE(d[0]->alive);
}

// ---- Power Siphon ------------------------------------------------------------------------------

TEST_F(FamilyKnockoutRelics, PowerSiphonTopsUpTheNeediestFromTheRichestToTheThreshold) {
  battle(4, 1, {"r_power_siphon"});
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 4u);
  o_combatant &a = *d[0], &b = *d[1], &g = *d[2], &down = *d[3];
  const double max = hpmax(a);
  for (o_combatant* f : d) {
    place(*f, 0, 0);
    set_fraction(*f, 1);
    ASSERT_DOUBLE_EQ(hpmax(*f), max);
  }
  buff_apply_temp_health(b.combatant_id, "test_b", 0.1 * max, 0);
  buff_apply_temp_health(g.combatant_id, "test_g", 0.6 * max, 0);
  // A dude at 0 HP neither gives nor takes, however much he holds.
  buff_apply_temp_health(down.combatant_id, "test_down", 0.9 * max, 0);
  set_fraction(down, 0);
  const double generated = TEMP_HEALTH_GENERATED.number();
  GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
  power_siphon_redistribute();
  // A (least HP and temporary health) first takes the whole quarter; B then gets what G has left
  // above the quarter, and G is down to exactly the quarter.
  EXPECT_NEAR(temp_health(a), 0.25 * max, 1e-6);
  EXPECT_NEAR(temp_health(b), 0.2 * max, 1e-6);
  EXPECT_NEAR(temp_health(g), 0.25 * max, 1e-6);
  EXPECT_NEAR(temp_health(down), 0.9 * max, 1e-6);
  EXPECT_TRUE(entity_has_buff(a.combatant_id, "r_power_siphon"));
  EXPECT_TRUE(entity_has_buff(b.combatant_id, "r_power_siphon"));
  EXPECT_FALSE(entity_has_buff(g.combatant_id, "r_power_siphon"));
  EXPECT_NEAR(TEMP_HEALTH_GENERATED.number(), generated, 1e-6);  // moved, not made
  EXPECT_EQ(flashes("r_power_siphon"), 1);
  // With no giver left nothing moves, and the icon flashes all the same.
  power_siphon_redistribute();
  EXPECT_NEAR(temp_health(b), 0.2 * max, 1e-6);
  EXPECT_EQ(flashes("r_power_siphon"), 2);
}

TEST_F(FamilyKnockoutRelics, PowerSiphonKeepsTheBeatOfItsIntervalAndItsShareComesFromTheTuning) {
  battle(2, 1, {"r_power_siphon"}, [] {
    tune("r_power_siphon", "interval", 3);
    tune("r_power_siphon", "temp_health", 0.4);
    tune("r_power_siphon", "duration", 6);
  });
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 2u);
  const double max = hpmax(*d[0]);
  EXPECT_EQ(relic_get_variables("r_power_siphon")["timestamp"], Value(0));
  struct Beat {
    double clock, timestamp;
  };
  // A late frame moves the timestamp on by one interval, keeping the beat.
  for (const Beat b : {Beat{2.99, 0}, Beat{3.2, 3}, Beat{5.9, 3}, Beat{6.05, 6}}) {
    SCOPED_TRACE(b.clock);
    step_at("r_power_siphon", "on_gameplay_step", b.clock);
    EXPECT_NEAR(relic_get_variables("r_power_siphon")["timestamp"].number(), b.timestamp, 1e-9);
  }
  buffs_clear();
  buff_apply_temp_health(d[1]->combatant_id, "test_rich", 0.9 * max, 0);
  power_siphon_redistribute();
  EXPECT_NEAR(temp_health(*d[0]), 0.4 * max, 1e-6);
  EXPECT_NEAR(temp_health(*d[1]), 0.5 * max, 1e-6);
}

// ---- OH DANG! Button ---------------------------------------------------------------------------

TEST_F(FamilyKnockoutRelics, OhDangSavesTheFallenAwayFromTheFightAndShocksTheNearestEnemy) {
  battle(2, 2, {"r_ohdang_button"}, [] {
    tune("r_ohdang_button", "chance", 1);
    tune("r_ohdang_button", "damage", 3);
    tune("r_ohdang_button", "temp_health", 0.4);
  });
  o_combatant& d = *dudes().front();
  const std::vector<o_combatant*> e = enemies();
  ASSERT_EQ(e.size(), 2u);
  place(d, 0, 0);
  d.z = 60;
  d.z_speed = -3;
  d.stun_timer = 2;
  place(*e[0], 100, 0, 40);
  place(*e[1], 200, 300, 40);
  d.dps_realtime = 5;
  set_fraction(d, 0);
  const double enemy_hp[] = {e[0]->record_hp(), e[1]->record_hp()};
  int impacts_before = 0;
  engine::with<eff_impact>(eff_impact_object(), [&](eff_impact&) { ++impacts_before; });
  engine::random_set_seed(4);
  relic_hook("r_ohdang_button", "on_dude_killed")(
      engine::struct_create({{"target", d.id.value()}, {"killing_blow", true}}));
  EXPECT_DOUBLE_EQ(d.record_hp(), 1);
  EXPECT_NEAR(temp_health(d), 0.4 * hpmax(d), 1e-6);
  // Two run speeds away, to the right or the left within 45 degrees, on the ground, unstunned.
  EXPECT_NEAR(engine::point_distance(0, 0, d.x, d.y), 2000, 1e-2);
  EXPECT_GE(std::abs(d.x), 2000 * std::cos(M_PI / 4) - 1e-6);
  EXPECT_EQ(d.z, 0);
  EXPECT_EQ(d.z_speed, 0);
  EXPECT_EQ(d.stun_timer, 0);
  EXPECT_EQ(counter("r_ohdang_button"), 1);
  EXPECT_EQ(scoreboard_saves(d.type, "r_ohdang_button"), 1);
  // The enemy nearest to where he landed takes three seconds of his damage (a crit at most
  // doubles it).
  const size_t nearest = engine::point_distance(d.x, d.y, e[0]->x, e[0]->y) - e[0]->radius <
                                 engine::point_distance(d.x, d.y, e[1]->x, e[1]->y) - e[1]->radius
                             ? 0
                             : 1;
  const double lost = enemy_hp[nearest] - e[nearest]->record_hp();
  EXPECT_GT(lost, 0);
  EXPECT_LE(lost, 15 * 2.5);
  EXPECT_DOUBLE_EQ(e[1 - nearest]->record_hp(), enemy_hp[1 - nearest]);
  // The shock is a bare jolt: no impact shows where it lands.
  int impacts = 0;
  engine::with<eff_impact>(eff_impact_object(), [&](eff_impact&) { ++impacts; });
  EXPECT_EQ(impacts, impacts_before);
}

TEST_F(FamilyKnockoutRelics, OhDangNeedsItsRollAndADudeReallyDownAndTakesTheLastTryWhenAllAreHeld) {
  battle(2, 1, {"r_ohdang_button"});
  o_combatant& d = *dudes().front();
  o_combatant& e = *enemies().front();
  const Value killed = engine::struct_create({{"target", d.id.value()}});
  // The roll fails: he stays down where he fell.
  tune("r_ohdang_button", "chance", 0);
  place(d, 0, 0);
  set_fraction(d, 0);
  relic_hook("r_ohdang_button", "on_dude_killed")(killed);
  EXPECT_EQ(d.record_hp(), 0);
  EXPECT_EQ(d.x, 0);
  // Saved before by another hook: nothing more.
  tune("r_ohdang_button", "chance", 1);
  set_fraction(d, 0.3);
  relic_hook("r_ohdang_button", "on_dude_killed")(killed);
  EXPECT_NEAR(hp_fraction(d), 0.3, 1e-9);
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(counter("r_ohdang_button"), 0);
  // An enemy that reaches every spot: he still goes, to the fifth try.
  place(e, 0, 0, 40);
  e.attack_range = 5000;
  set_fraction(d, 0);
  relic_hook("r_ohdang_button", "on_dude_killed")(killed);
  EXPECT_DOUBLE_EQ(d.record_hp(), 1);
  EXPECT_NEAR(engine::point_distance(0, 0, d.x, d.y), 2000, 1e-2);
  EXPECT_EQ(counter("r_ohdang_button"), 1);
}

// ---- Shield Belt, Medical Nanites, Stasis Cube ------------------------------------------------

TEST_F(FamilyKnockoutRelics, ShieldBeltAndNanitesRaiseEveryTypeOnceAtEachRecalculation) {
  round_one_launch(6);
  relics_clear();
  zuvov_recalculate_stats();
  const auto stat = [](const char* name) {
    return stat_template_get("basic")["stats"][name].number();
  };
  const double deflection = stat("deflection"), toughness = stat("toughness"),
               regeneration = stat("regeneration");
  tune("r_shield_belt", "deflection", 0.2);
  tune("r_medical_nanites", "toughness", 0.1);
  tune("r_medical_nanites", "regeneration", 0.03);
  relic_acquire("r_shield_belt");
  relic_acquire("r_medical_nanites");
  zuvov_recalculate_stats();
  zuvov_recalculate_stats();  // rebuilt each time, never compounded
  // Deflection and toughness are complementary stats, regeneration additive.
  EXPECT_NEAR(stat("deflection"), 1 - (1 - deflection) * 0.8, 1e-9);
  EXPECT_NEAR(stat("toughness"), 1 - (1 - toughness) * 0.9, 1e-9);
  EXPECT_NEAR(stat("regeneration"), regeneration + 0.03, 1e-9);
}

TEST_F(FamilyKnockoutRelics, StasisCubeHoldsTheEnemiesAttacksForItsWindowThenScattersThem) {
  battle(2, 4, {"r_stasis_cube"}, [] { tune("r_stasis_cube", "duration", 1.2); });
  const std::vector<o_combatant*> e = enemies();
  ASSERT_EQ(e.size(), 4u);
  // Combat start: every enemy waits the whole window, and the HUD counts it down.
  relic_hook("r_stasis_cube", "on_combat_start")();
  for (const o_combatant* f : e) EXPECT_DOUBLE_EQ(f->attack_timer, 1.2);
  EXPECT_TRUE(tl_exists("dynamic_icon_r_stasis_cube"));
  // In the real battle no enemy's timer runs out while the window lasts.
  bool ran_out = false;
  ASSERT_TRUE(engine::game_run_until(
      [&] {
        for (const o_combatant* f : enemies()) ran_out |= f->attack_timer <= 0;
        return MATCH_TIMER_SLOMO.number() >= 1.2;
      },
      900));
  EXPECT_FALSE(ran_out);
  // Each step of the window draws every timer anew between 0.15 s and the enemy's interval.
  e[0]->attack_maxtime = 3;
  e[1]->attack_maxtime = 0.05;  // below the floor: the draw lies between the two
  step_at("r_stasis_cube", "on_gameplay_step", 1.1);
  EXPECT_GE(e[0]->attack_timer, 0.15);
  EXPECT_LE(e[0]->attack_timer, 3);
  EXPECT_GE(e[1]->attack_timer, 0.05);
  EXPECT_LE(e[1]->attack_timer, 0.15);
  // After the window the hook leaves them alone.
  e[0]->attack_timer = -1;
  step_at("r_stasis_cube", "on_gameplay_step", 1.2);
  EXPECT_EQ(e[0]->attack_timer, -1);
}

// ---- The employed knock-out relics -------------------------------------------------------------

TEST_F(FamilyKnockoutRelics, IncidentCalendarStacksEachSecondUntilARosterDudeStaysDown) {
  battle(3, 1, {"r_incident_calendar"},
         [] { tune("r_incident_calendar", "damage_per_second", 0.02); });
  const Value buff = relic_get_variables("r_incident_calendar")["buff_struct"];
  EXPECT_EQ(buff["stats"]["damage"], Value(0.02));
  EXPECT_EQ(buff["stack_max"], Value(0));
  EXPECT_EQ(buff["duration"], Value(0));
  global_buff_expire_id("dude", "r_incident_calendar");
  GAMEPLAY_FRAME_COUNTERS = engine::struct_create();
  relic_get_variables("r_incident_calendar").set("timestamp", 0);
  // 5.5 s in one late frame: caught up one second a step.
  for (int i = 0; i < 8; ++i) step_at("r_incident_calendar", "on_gameplay_step", 5.5);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_incident_calendar"), 5);
  EXPECT_EQ(counter("r_incident_calendar"), 5);
  const std::vector<o_combatant*> d = dudes();
  // A summon's knock-out, or one undone by an earlier hook, leaves the stacks.
  d[0]->temporary = true;
  set_fraction(*d[0], 0);
  relic_hook("r_incident_calendar", "on_post_knockout")(d[0]->id.value());
  d[0]->temporary = false;
  set_fraction(*d[1], 0.5);
  relic_hook("r_incident_calendar", "on_post_knockout")(d[1]->id.value());
  EXPECT_EQ(global_buff_get_stacks("dude", "r_incident_calendar"), 5);
  // A roster dude who stays down ends them all; the next comes a full second later.
  relic_hook("r_incident_calendar", "on_post_knockout")(d[0]->id.value());
  EXPECT_EQ(global_buff_get_stacks("dude", "r_incident_calendar"), 0);
  EXPECT_EQ(counter("r_incident_calendar"), 0);
  step_at("r_incident_calendar", "on_gameplay_step", 6.4);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_incident_calendar"), 0);
  step_at("r_incident_calendar", "on_gameplay_step", 6.5);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_incident_calendar"), 1);
}

TEST_F(FamilyKnockoutRelics, InARealBattleTheCalendarCountsSecondsAndAKnockOutPullsTheCord) {
  battle(3, 2, {"r_incident_calendar", "r_andon_cord"}, [] {
    tune("r_andon_cord", "toughness", 0.7);
    tune("r_andon_cord", "duration", 3);
  });
  ASSERT_TRUE(engine::game_run_until([] { return MATCH_TIMER_SLOMO.number() >= 2.1; }, 900));
  EXPECT_EQ(global_buff_get_stacks("dude", "r_incident_calendar"), 2);
  o_combatant& fallen = *dudes().front();
  const Value id = fallen.combatant_id;
  ASSERT_TRUE(knock_out(fallen, [&] { return dude_get(id)["knockout_rounds"] > Value(0); }));
  EXPECT_EQ(global_buff_get_stacks("dude", "r_incident_calendar"), 0);
  EXPECT_EQ(global_buff_get_stacks("dude", "r_andon_cord"), 1);
  EXPECT_EQ(relic_get_variables("r_andon_cord")["triggered"], Value(true));
  // Once per battle: a second knock-out gives no second buff.
  o_combatant& second = *dudes().front();
  const Value second_id = second.combatant_id;
  ASSERT_TRUE(knock_out(second, [&] { return dude_get(second_id)["knockout_rounds"] > Value(0); }));
  EXPECT_LE(global_buff_get_stacks("dude", "r_andon_cord"), 1);
}

TEST_F(FamilyKnockoutRelics, AndonCordWaitsOutTheStasisCubeAndIsReadyAgainNextBattle) {
  struct Case {
    bool stasis_owned;
    double clock;
    bool pulled;
  };
  for (const Case c : {Case{true, 1.0, false}, Case{true, 1.5, true}, Case{false, 0.2, true}}) {
    SCOPED_TRACE(c.clock);
    std::vector<const char*> owned = {"r_andon_cord"};
    if (c.stasis_owned) owned.push_back("r_stasis_cube");
    battle(2, 1, {});
    for (const char* r : owned) relic_acquire(r);
    relic_hook("r_andon_cord", "on_round_start")();
    global_buff_expire_id("dude", "r_andon_cord");
    MATCH_TIMER_SLOMO = c.clock;
    relic_hook("r_andon_cord", "on_knockout")(dudes().front()->id.value());
    EXPECT_EQ(global_buff_get_stacks("dude", "r_andon_cord"), c.pulled ? 1 : 0);
    EXPECT_EQ(relic_get_variables("r_andon_cord")["triggered"], Value(c.pulled));
    if (c.pulled) {
      EXPECT_EQ(flashes("r_andon_cord"), 1);
    }
  }
}

TEST_F(FamilyKnockoutRelics, RtoMandateWakesUnconsciousDudesAtTheRanchWithOneToast) {
  round_one_launch(8);
  relics_clear();
  zuvov_clear();
  std::vector<Value> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(dude_generate("basic")["id"]);
  relic_acquire("r_rto_mandate");
  // Nobody down: nothing shown.
  toasts_clear();
  relic_hook("r_rto_mandate", "on_ranch_return")();
  EXPECT_TRUE(toasts_shown().empty());
  for (int i = 0; i < 3; ++i) {
    dude_get(ids[i]).set("knockout_rounds", 2);
    combatant_hp_set_percent(dude_get(ids[i]), 0);
  }
  // Seeded so that of the three rolls some succeed and some fail at a chance of one half.
  tune("r_rto_mandate", "revive_chance", 0.5);
  int revived = 0;
  for (double seed = 1; seed < 50 && (revived == 0 || revived == 3); ++seed) {
    for (int i = 0; i < 3; ++i) dude_get(ids[i]).set("knockout_rounds", 2);
    toasts_clear();
    engine::random_set_seed(seed);
    relic_hook("r_rto_mandate", "on_ranch_return")();
    revived = 0;
    for (int i = 0; i < 3; ++i) revived += !dude_is_knocked_out(ids[i]);
  }
  ASSERT_GT(revived, 0);
  ASSERT_LT(revived, 3);
  for (int i = 0; i < 3; ++i) {
    if (!dude_is_knocked_out(ids[i])) {
      EXPECT_DOUBLE_EQ(dude_get(ids[i])["hp_percent"].number(), 1) << i;
    }
  }
  const std::vector<Toast> shown = toasts_shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Unconscious Zarav revived: " + std::to_string(revived));
  EXPECT_TRUE(shown[0].has_icon);
}

// From the round-end flow of a won round the wake-up happens at the ranch: the battle room is
// still the current one while the ranch-return event runs, and nothing of the woken dude is put
// back into the battle being left.
TEST_F(FamilyKnockoutRelics, RtoMandateFromTheRoundEndPutsNoFighterIntoTheBattleBeingLeft) {
  round_one_launch(3);
  const Value sleeper = dude_generate("basic")["id"];
  dude_get(sleeper).set("knockout_rounds", 2);
  combatant_hp_set_percent(dude_get(sleeper), 0);
  relic_acquire("r_rto_mandate");
  tune("r_rto_mandate", "revive_chance", 1);
  engine::room_goto(room_battle());
  engine::game_frames(2);
  ASSERT_EQ(engine::room(), room_battle());
  const size_t before = dudes().size();
  const auto knocked_before = engine::array_length(PREVIOUSLY_KNOCKED_OUT_ZUVOV);
  victory_ui_round_finish();
  EXPECT_EQ(dudes().size(), before) << "a fighter was spawned into the battle being left";
  EXPECT_EQ(engine::array_length(PREVIOUSLY_KNOCKED_OUT_ZUVOV), knocked_before);
  EXPECT_FALSE(dude_is_knocked_out(sleeper));
  EXPECT_DOUBLE_EQ(dude_get(sleeper)["hp_percent"].number(), 1);
  engine::game_run_until([] { return engine::room() == room_ranch(); }, 5);
  ASSERT_EQ(engine::room(), room_ranch());
  EXPECT_FALSE(dude_is_knocked_out(sleeper));
  EXPECT_DOUBLE_EQ(dude_get(sleeper)["hp_percent"].number(), 1);
}

}  // namespace
}  // namespace skirmada::testing
