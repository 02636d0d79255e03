// The G.O.A.T. from the real start-up: its type and scoreboard sources, its set-up, and in a
// battle its electricity pulse, its leap with the landing slam, its trampling charges, and its
// boss round fought from the round's own matchup.

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/bosses.h"
#include "src/battle/bosses/goat_effects.h"
#include "src/battle/bosses/the_goat.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/meta/achievement_progress.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

o_combatant* enemy_of_type(const char* type) {
  o_combatant* found = nullptr;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (e.type == Value(type)) found = &e;
  });
  return found;
}

o_combatant* the_goat() { return enemy_of_type("the_goat"); }

std::vector<o_combatant*> dudes() {
  std::vector<o_combatant*> out;
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) { out.push_back(&d); });
  return out;
}

int count_of(const Value& object) {
  int n = 0;
  with(object, [&](Instance&) { ++n; });
  return n;
}

double num(const o_combatant& f, const char* name) { return real(f.get(name)); }

// Puts the abilities off, so that a test sets off the one it watches.
void abilities_idle(o_combatant& g) {
  g.set("goat_electricity_timer", 1000);
  g.set("goat_leap_cooldown_timer", 1000);
  g.set("goat_charge_timer", 1000);
}

class TheGoat : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }

  // The real start-up, a roster of `count` dudes and one enemy alone (the G.O.A.T. unless another
  // type is named); runs until the fighters stand in the battle room (in its intro when
  // `to_combat` is false, else into combat).
  static o_combatant* battle(int count, bool to_combat = true, double seed = 3,
                             const char* enemy = "the_goat") {
    skirmada::testing::round_one_launch(seed);
    zuvov_clear();
    for (int i = 0; i < count; ++i) dude_generate("basic");
    animals_clear();
    animal_generate(enemy);
    room_goto(room_battle());
    EXPECT_TRUE(game_run_until([&] { return enemy_of_type(enemy) != nullptr; }, 10));
    if (to_combat) {
      EXPECT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
    }
    return enemy_of_type(enemy);
  }

  // Runs the G.O.A.T.'s step hook once with that many seconds on the slowed clock.
  static void hook_step(o_combatant& g, double seconds) {
    SLOMO_SECONDS = seconds;
    SPD = 1;
    g.on_step();
  }
};

TEST_F(TheGoat, IsRegisteredWithItsStatsAndThreeScoreboardSources) {
  skirmada::testing::round_one_launch(1);
  const Value type = animal_type_get("the_goat");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(loctext("enemy_the_goat_name"), "The G.O.A.T.");
  EXPECT_EQ(type["radius"], Value(365));
  EXPECT_EQ(type["starting_week"], Value(100));
  for (const auto& [stat, value] : std::vector<std::pair<const char*, double>>{
           {"hpmax", 3600}, {"dps", 25}, {"attack_speed", 0.85}, {"cleave", 12}, {"speed", 3}}) {
    EXPECT_EQ(type["stats"][stat], Value(value)) << stat;
  }
  for (const char* hook : {"on_setup", "on_step", "on_attack", "on_take_damage"}) {
    EXPECT_FALSE(type[hook].is_undefined()) << hook;
  }
  struct Case {
    const Value* global;
    const char *id, *key, *english;
  };
  const Case cases[] = {
      {&GOAT_LIGHTNING_SCOREBOARD_SOURCE, "goat_lightning", "goat_shock", "G.O.A.T. Bolt"},
      {&GOAT_TRAMPLE_SCOREBOARD_SOURCE, "goat_trample", "goat_trample", "G.O.A.T. Trample"},
      {&GOAT_SMASH_SCOREBOARD_SOURCE, "goat_smash", "goat_smash", "G.O.A.T. Shockwave"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.global->is_struct_value()) << c.id;
    EXPECT_EQ((*c.global)["id"], Value(c.id));
    EXPECT_EQ((*c.global)["name"], Value(c.key));
    EXPECT_EQ((*c.global)["icon"], type["icon"]) << c.id;
    EXPECT_EQ(loctext(c.key), c.english);
  }
  EXPECT_EQ(GOAT_PULSE_RADIUS, Value(3000));
}

TEST_F(TheGoat, SetUpStandsAtTheCentreImmuneWithItsTimersDrawn) {
  o_combatant* g = battle(1, false);
  ASSERT_NE(g, nullptr);
  EXPECT_DOUBLE_EQ(g->x, real(ARENA_CENTER_X));
  EXPECT_DOUBLE_EQ(g->y, real(ARENA_CENTER_Y));
  EXPECT_TRUE(g->stun_immune);
  EXPECT_TRUE(g->throw_immune);
  struct Range {
    const char* name;
    double low, high;
  };
  for (const Range& r : {Range{"goat_electricity_timer", 0.5, 2}, Range{"goat_charge_timer", 2, 7},
                         Range{"goat_leap_cooldown_timer", 4, 12}}) {
    EXPECT_GE(num(*g, r.name), r.low) << r.name;
    EXPECT_LE(num(*g, r.name), r.high) << r.name;
  }
  EXPECT_EQ(g->get("goat_charge_cooldown"), Value(7));
  EXPECT_EQ(g->get("goat_leap_cooldown"), Value(12));
  EXPECT_FALSE(static_cast<bool>(g->get("goat_charging")));
  EXPECT_FALSE(static_cast<bool>(g->get("goat_leaping")));
}

TEST_F(TheGoat, APulseShocksOnlyVisibleVulnerableDudesInReachAndCarriesItsOvershoot) {
  o_combatant* g = battle(5);
  ASSERT_NE(g, nullptr);
  abilities_idle(*g);
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 5u);
  // Near, invisible, invulnerable, just out of reach along x, and at 2000 units down the screen
  // (the reach squashed by the arena's ratio leaves it out when that ratio is below 2/3).
  const double reach = 3000;
  const double cx = g->x, cy = g->y;
  d[0]->x = cx + 500, d[0]->y = cy;
  d[1]->x = cx - 500, d[1]->y = cy, d[1]->invisible = true;
  d[2]->x = cx, d[2]->y = cy + 100, d[2]->invulnerable = true;
  d[3]->x = cx + reach + d[3]->radius + 1, d[3]->y = cy;
  d[4]->x = cx, d[4]->y = cy + (reach + d[4]->radius) * real(ARENA_RATIO) + 1;
  std::vector<double> before;
  for (o_combatant* x : d) before.push_back(x->record_hp());
  const int pulses = count_of(eff_goat_pulse_object());
  g->set("goat_electricity_timer", 0.01);
  hook_step(*g, 0.03);
  EXPECT_NEAR(num(*g, "goat_electricity_timer"), 1.48, 1e-9);
  EXPECT_EQ(count_of(eff_goat_pulse_object()), pulses + 1);
  int bolts_on_first = 0, bolts = 0;
  with<eff_goat_shock_bolt>(eff_goat_shock_bolt_object(), [&](eff_goat_shock_bolt& b) {
    ++bolts;
    if (b.instance_target == d[0]->id.value()) ++bolts_on_first;
  });
  EXPECT_EQ(bolts, 1);
  EXPECT_EQ(bolts_on_first, 1);
  EXPECT_LT(d[0]->record_hp(), before[0]);
  EXPECT_DOUBLE_EQ(d[0]->flash, 4);
  for (size_t i = 1; i < d.size(); ++i) EXPECT_DOUBLE_EQ(d[i]->record_hp(), before[i]) << i;
  // Not yet due: nothing more.
  hook_step(*g, 0.5);
  EXPECT_EQ(count_of(eff_goat_pulse_object()), pulses + 1);
  // The hook stays idle while the battle is halted.
  SPD = 0;
  SLOMO_SECONDS = 1;
  g->on_step();
  EXPECT_NEAR(num(*g, "goat_electricity_timer"), 0.98, 1e-9);
}

TEST_F(TheGoat, ALeapSlamsEveryDudeAndIsFollowedByACharge) {
  o_combatant* g = battle(3);
  ASSERT_NE(g, nullptr);
  abilities_idle(*g);
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 3u);
  // Far away, invisible and unmovable, and one that is always thrown.
  d[0]->x = g->x + 20000;
  d[1]->invisible = true;
  std::vector<double> before;
  for (o_combatant* x : d) before.push_back(x->record_hp());
  g->set("goat_leap_cooldown_timer", 0.001);
  ASSERT_TRUE(game_run_until([&] { return static_cast<bool>(g->get("goat_leaping")); }, 5));
  EXPECT_EQ(count_of(eff_goat_leap_wind_object()), 1);
  EXPECT_DOUBLE_EQ(num(*g, "goat_leap_cooldown_timer"), 12);
  // Up and back down: the slam comes on the landing step.
  double peak = 0;
  ASSERT_TRUE(game_run_until(
      [&] {
        peak = std::max(peak, g->z);
        return num(*g, "goat_leap_timer") > 0;
      },
      300));
  EXPECT_GT(peak, 100);
  for (size_t i = 0; i < d.size(); ++i) EXPECT_LT(d[i]->record_hp(), before[i]) << i;
  EXPECT_TRUE(static_cast<bool>(g->get("goat_leaping")));
  EXPECT_FALSE(static_cast<bool>(g->get("goat_charging")));
  // Half a second on the ground, counted from the landing step; a charge then starts at once.
  double waited = num(*g, "goat_leap_timer");
  ASSERT_TRUE(game_run_until(
      [&] {
        if (static_cast<bool>(g->get("goat_leaping"))) waited = num(*g, "goat_leap_timer");
        return !static_cast<bool>(g->get("goat_leaping"));
      },
      600));
  EXPECT_LT(waited, 0.5);
  EXPECT_TRUE(static_cast<bool>(g->get("goat_charging")));
  EXPECT_DOUBLE_EQ(num(*g, "goat_charge_timer"), 7);
  EXPECT_EQ(count_of(eff_goat_rush_overlay_object()), 1);
}

TEST_F(TheGoat, ThrowResistanceDecidesWhomTheSlamThrows) {
  o_combatant* g = battle(2);
  ASSERT_NE(g, nullptr);
  abilities_idle(*g);
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 2u);
  g->set("goat_leaping", true);
  g->set("goat_leap_timer", 0);
  g->z = 0, g->z_speed = 0;
  d[0]->throw_resistance_realtime = 1;
  d[1]->throw_resistance_realtime = 0;
  d[0]->z_speed = d[1]->z_speed = 0;
  hook_step(*g, 1.0 / 60);
  EXPECT_DOUBLE_EQ(d[0]->z_speed, 0);
  EXPECT_GT(d[1]->z_speed, 0);
  EXPECT_NEAR(num(*g, "goat_leap_timer"), 1.0 / 60, 1e-12);
}

// A dude left within the tolerance of 0 hit points has none: until his own step knocks him out,
// a charge does not aim at him, the slam passes over him and a charge runs over him untouched.
TEST_F(TheGoat, ADudeWithinTheToleranceOfNoHitPointsIsNeitherChargedAtSlammedNorTrampled) {
  o_combatant* g = battle(2);
  ASSERT_NE(g, nullptr);
  abilities_idle(*g);
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 2u);
  combatant_hp_set(d[0]->combatant_struct, 0.000004);
  // Standing on the arena's centre, the G.O.A.T. aims a charge without a target within 20
  // degrees of 0; the one dude that could be its target stands straight to its left.
  g->x = real(ARENA_CENTER_X), g->y = real(ARENA_CENTER_Y);
  d[0]->x = g->x - 1500, d[0]->y = g->y;
  d[1]->x = g->x + 40000;
  g->set("goat_charge_timer", 0.001);
  g->swing_timer = 0;
  hook_step(*g, 1.0 / 60);
  ASSERT_TRUE(static_cast<bool>(g->get("goat_charging")));
  EXPECT_LE(std::fabs(angle_difference(num(*g, "goat_charge_direction"), 0)), 20 + 1e-6);
  g->set("goat_charging", false);
  g->set("goat_charge_timer", 1000);
  g->set("goat_leaping", true);
  g->set("goat_leap_timer", 0);
  g->z = 0, g->z_speed = 0;
  for (o_combatant* x : d) x->throw_resistance_realtime = 0, x->z_speed = 0;
  hook_step(*g, 1.0 / 60);
  EXPECT_DOUBLE_EQ(d[0]->z_speed, 0);
  EXPECT_GT(d[1]->z_speed, 0);
  // Both dudes in the path of a charge, the other one standing again.
  g->set("goat_leaping", false);
  g->set("goat_charging", true);
  g->set("goat_charge_destination_x", g->x + 100000);
  g->set("goat_charge_destination_y", g->y);
  g->set("goat_trample_timer", 0);
  combatant_hp_set(d[1]->combatant_struct, 50);
  d[1]->knocked_out = false;
  for (o_combatant* x : d) x->x = g->x + 100, x->y = g->y, x->z = 0, x->z_speed = 0;
  const double remainder = d[0]->record_hp();
  hook_step(*g, 1.0 / 60);
  const Value hit = g->get("goat_charge_targets_hit");
  EXPECT_FALSE(struct_exists(hit, engine::string(d[0]->combatant_id)));
  EXPECT_DOUBLE_EQ(d[0]->z_speed, 0);
  EXPECT_DOUBLE_EQ(d[0]->record_hp(), remainder);
  EXPECT_TRUE(struct_exists(hit, engine::string(d[1]->combatant_id)));
  EXPECT_GT(d[1]->z_speed, 0);
}

TEST_F(TheGoat, AChargeRunsThroughItsTargetTramplingOnceAndStopsOnItsEndPoint) {
  o_combatant* g = battle(1);
  ASSERT_NE(g, nullptr);
  abilities_idle(*g);
  o_combatant* d = dudes().at(0);
  d->x = g->x + 1500;
  d->y = g->y;
  d->invisible = true;  // still a charge target
  const double hp = d->record_hp();
  g->set("goat_charge_timer", 0.001);
  g->swing_timer = 0;
  ASSERT_TRUE(game_run_until([&] { return static_cast<bool>(g->get("goat_charging")); }, 5));
  const double dx = num(*g, "goat_charge_destination_x");
  const double dy = num(*g, "goat_charge_destination_y");
  const double start_x = g->x;
  EXPECT_NEAR(num(*g, "goat_charge_direction"), 0, 1.0);
  EXPECT_GE(dx - start_x, 4000 - 400);
  EXPECT_TRUE(g->dashing);
  // An invisible dude is never trampled; a visible one once per charge.
  d->invisible = false;
  double px = g->x;
  bool strides_ok = true, first_call = true;
  ASSERT_TRUE(game_run_until(
      [&] {
        if (!static_cast<bool>(g->get("goat_charging")) || num(*g, "goat_charge_timer") <= 0) {
          return true;
        }
        const double stride = g->x - px;
        const double expected = 5 * g->run_speed_realtime * real(SLOMO_SECONDS);
        if (std::exchange(first_call, false)) return false;  // before the first frame
        if (SPD > Value(0) && std::abs(point_distance(g->x, g->y, dx, dy)) > 1e-6 &&
            std::abs(stride - expected) > 1e-6 * expected + 1e-9) {
          strides_ok = false;
        }
        px = g->x;
        return false;
      },
      1200));
  EXPECT_TRUE(strides_ok);
  EXPECT_DOUBLE_EQ(g->x, dx);
  EXPECT_DOUBLE_EQ(g->y, dy);
  EXPECT_LT(d->record_hp(), hp);
  const double once = d->record_hp();
  if (static_cast<bool>(g->get("goat_charging"))) {
    // Chained: the trampled dude stays recorded for the next charge of the chain.
    EXPECT_TRUE(struct_exists(g->get("goat_charge_targets_hit"), engine::string(d->combatant_id)));
  } else {
    EXPECT_EQ(struct_names_count(g->get("goat_charge_targets_hit")), 0);
    EXPECT_FALSE(g->dashing);
  }
  EXPECT_DOUBLE_EQ(d->record_hp(), once);
}

TEST_F(TheGoat, AKillingBlowHandsTheFighterBackAtOnce) {
  o_combatant* g = battle(1);
  ASSERT_NE(g, nullptr);
  abilities_idle(*g);
  g->set("goat_charge_timer", 0.001);
  g->swing_timer = 0;
  ASSERT_TRUE(game_run_until([&] { return static_cast<bool>(g->get("goat_charging")); }, 5));
  // Between frames the flags stand as the hook left them.
  ASSERT_TRUE(g->trait_behavior_override);
  ASSERT_TRUE(g->dashing);
  take_damage(g->id.value(), noone, 1e9);
  EXPECT_FALSE(g->trait_behavior_override);
  EXPECT_FALSE(g->dashing);
  // No hit points: the hook does nothing more.
  const double timer = num(*g, "goat_electricity_timer");
  hook_step(*g, 0.5);
  EXPECT_DOUBLE_EQ(num(*g, "goat_electricity_timer"), timer);
}

TEST_F(TheGoat, TheLastEnemyFallingWithinFifteenSecondsOfAGoatBattleEarnsTheCrusher) {
  const struct {
    const char* label;
    const char* enemy;
    bool dude_falls_last;
    double seconds;
    bool complete_before;
    double progress_after;
  } cases[] = {
      {"the G.O.A.T. at 15 seconds", "the_goat", false, 15, false, 1},
      {"the G.O.A.T. at 2 seconds", "the_goat", false, 2, false, 1},
      {"the G.O.A.T. at 15.5 seconds", "the_goat", false, 15.5, false, 0},
      {"a battle without the G.O.A.T.", "ram", false, 5, false, 0},
      {"the dude falls last", "the_goat", true, 5, false, 0},
      // A record marked complete is not touched: its progress is held below the goal here, so
      // that an update would show.
      {"already complete", "the_goat", false, 5, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    o_combatant* enemy = battle(1, true, 3, c.enemy);
    ASSERT_NE(enemy, nullptr);
    achievement_progress_clear("g_o_a_t_crusher");
    ASSERT_EQ(achievement_progress_get_value("g_o_a_t_crusher"), 0);
    if (c.complete_before) achievement_progress_get("g_o_a_t_crusher").set("complete", true);
    MATCH_TIMER_SLOMO = c.seconds;
    const std::vector<o_combatant*> roster = dudes();
    ASSERT_EQ(roster.size(), 1u);
    take_damage(c.dude_falls_last ? roster[0]->id.value() : enemy->id.value(), noone, 1e9);
    ASSERT_TRUE(static_cast<bool>(KILL_SHOT));
    EXPECT_EQ(achievement_progress_get_value("g_o_a_t_crusher"), c.progress_after);
    EXPECT_EQ(achievement_is_complete("g_o_a_t_crusher"),
              c.complete_before || c.progress_after == 1);
  }
}

TEST_F(TheGoat, FightsItsBossRoundFromTheRoundsOwnMatchup) {
  skirmada::testing::round_one_launch(8);
  zuvov_clear();
  for (int i = 0; i < 4; ++i) dude_generate("basic");
  TIER = 1;
  WEEK = 105;
  boss_fights_refresh();
  matchups_generate_for_week(WEEK);
  ASSERT_GE(array_length(MATCHUPS), 1);
  const Value matchup = MATCHUPS.at(0);
  EXPECT_EQ(matchup["enemies"]["the_goat"], Value(1));
  matchup_begin(matchup);
  ASSERT_TRUE(game_run_until([] { return the_goat() != nullptr; }, 10));
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  // Within its first pulse period (at most two seconds in) the pulse has hit someone.
  int pulses = 0;
  game_run_until(
      [&] {
        pulses += count_of(eff_goat_pulse_object()) > 0 ? 1 : 0;
        return pulses > 0;
      },
      60 * 4);
  EXPECT_GT(pulses, 0);
  game_frames(10);
  const std::string board = json_stringify(SCOREBOARD_STATS);
  EXPECT_NE(board.find("goat_lightning"), std::string::npos);
}

}  // namespace
