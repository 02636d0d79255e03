// The Quantum dude's seven class relics through the real start-up: Schrödinger's Box trading an
// echo for a fallen dude, Entanglement's shared fraction, Superposition's jump, Wave Function's
// casts by distance and extra target, Quantum Tunnel's second echo, Quark Nugget's temporary
// health, Duality's health and deflection, and a seeded battle with all seven.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_teleport_ghost.h"
#include "src/combat/temporary_hp.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/quantum_dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/combat/offscreen_battle.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

Value quantum_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

class QuantumRelics : public skirmada::testing::TrooperBattle {
 protected:
  static std::vector<o_combatant*> echoes_of(const o_combatant& q) {
    std::vector<o_combatant*> out;
    const Value list = q.get("echo_instances");
    for (double i = 0; i < array_length(list); ++i) {
      out.push_back(instance_get<o_combatant>(list.at(i)));
    }
    return out;
  }
  // The Quantum's first tick: his echoes (two when asked).
  static std::vector<o_combatant*> summon(o_combatant& q, int n = 1) {
    q.set("echo_num_to_summon", n);
    q.set("echo_summon_cooldown_timer", 0);
    SLOMO_SECONDS = 1.0 / 60;
    with(q.id.value(), [&] { q.on_step(); });
    return echoes_of(q);
  }
};

TEST_F(QuantumRelics, TheSevenFollowTheCyborgsInTheirOrder) {
  start({"basic"}, {}, 1);
  const char* ids[] = {"r_schrodingers_box", "r_quantum_entanglement", "r_superposition",
                       "r_wave_function",    "r_quantum_tunnel",       "r_quark_nugget",
                       "r_duality"};
  double at = -1;
  for (double i = 0; i < array_length(RELIC_IDS); ++i) {
    if (RELIC_IDS.at(i) == Value("r_schrodingers_box")) at = i;
  }
  ASSERT_GE(at, 1);
  EXPECT_EQ(RELIC_IDS.at(at - 1), Value("r_liquid_metal"));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(RELIC_IDS.at(at + k), Value(ids[k])) << k;
  EXPECT_EQ(RELIC_IDS.at(at + 7), Value("r_psychic_hood"));
  for (const char* id : ids) {
    EXPECT_EQ(RELICS[id]["requirements"]["dude_types"], Value("quantum")) << id;
  }
  EXPECT_EQ(relic_get_variables("r_quantum_tunnel")["num_active"], Value(2));
}

// A dude felled while two echoes live: one of them drops, he is whole and fights on; the
// Quantum's saves and the relic's counter go up. An echo's own death never uses the box.
TEST_F(QuantumRelics, SchrodingersBoxTradesAnEchoForAFallenDude) {
  start({"quantum", "basic"}, {"r_schrodingers_box"}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  o_combatant& d = fighter("basic");
  const std::vector<o_combatant*> e = summon(q, 2);
  ASSERT_EQ(e.size(), 2u);
  relic_get_variables("r_schrodingers_box").set("chance", 1);
  d.evasion_realtime = 0;
  d.deflection_realtime = 0;
  deal_damage(d.id.value(), enemies()[0]->id.value(), 1e9, -1, "", undefined, false, undefined,
              false);
  EXPECT_NEAR(hp(d), real(d.record()->stats["hpmax"]), 1e-6);
  EXPECT_TRUE(d.alive);
  EXPECT_EQ((hp(*e[0]) > 0) + (hp(*e[1]) > 0), 1);
  EXPECT_EQ(
      scoreboard_stat_get_total_for_dude_type_and_source("quantum", "saves", "r_schrodingers_box"),
      1);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_schrodingers_box"], Value(1));
  o_combatant* living = hp(*e[0]) > 0 ? e[0] : e[1];
  living->evasion_realtime = 0;
  living->deflection_realtime = 0;
  deal_damage(living->id.value(), enemies()[0]->id.value(), 1e9, -1, "", undefined, false,
              undefined, false);
  EXPECT_EQ(hp(*living), 0);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_schrodingers_box"], Value(1));
}

// 50 of 100 and 40 of 40: both at 90/140 of their maximum after the next equalizing.
TEST_F(QuantumRelics, EntanglementBringsThemToOneFraction) {
  start({"quantum", "basic"}, {"r_quantum_entanglement"}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  const double t = real(q.get("entanglement_hp_redistribute_timer"));
  EXPECT_GE(t, 0);
  EXPECT_LT(t, 1);
  o_combatant& e = *summon(q).at(0);
  q.stats.set("hpmax", 100);
  q.record()->stats.set("hpmax", 100);
  e.stats.set("hpmax", 40);
  e.record()->stats.set("hpmax", 40);
  q.record()->hp = 50;
  e.record()->hp = 40;
  q.set("entanglement_hp_redistribute_timer", 0.001);
  quantum_hook("r_quantum_entanglement", "on_step_quantum", q.id.value());
  EXPECT_NEAR(hp(q), 100 * 90.0 / 140, 1e-6);
  EXPECT_NEAR(hp(e), 40 * 90.0 / 140, 1e-6);
  // A dead echo leaves the list at the next equalizing.
  e.record()->hp = 0;
  q.set("entanglement_hp_redistribute_timer", 0.001);
  quantum_hook("r_quantum_entanglement", "on_step_quantum", q.id.value());
  EXPECT_EQ(array_length(q.get("echo_instances")), 0);
  EXPECT_NEAR(hp(q), 100 * 90.0 / 140, 1e-6);
}

// On his first step: evasion for himself and the dudes within 400 of his body, not for those
// farther; he lands 400 from a roster dude other than himself, unstunned and grounded.
TEST_F(QuantumRelics, SuperpositionBuffsTheNearAndJumpsBesideAnAnchor) {
  start({"quantum", "basic", "basic"}, {"r_superposition"}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  o_combatant& near = fighter("basic", 0);
  o_combatant& far = fighter("basic", 1);
  EXPECT_LE(real(q.get("superposition_cooldown_timer")), 0);
  EXPECT_EQ(q.get("superposition_cooldown"), Value(5));
  q.x = 1000;
  q.y = 1000;
  near.x = 1000 + q.radius + near.radius + 400;
  near.y = 1000;
  far.x = 1000 + q.radius + far.radius + 401;
  far.y = 1000;
  q.stun_timer = 2;
  q.z = 50;
  SLOMO_SECONDS = 1.0 / 60;
  quantum_hook("r_superposition", "on_step_quantum", q.id.value());
  EXPECT_TRUE(entity_has_buff(q.combatant_id, "r_superposition"));
  EXPECT_TRUE(entity_has_buff(near.combatant_id, "r_superposition"));
  EXPECT_FALSE(entity_has_buff(far.combatant_id, "r_superposition"));
  const double dn = point_distance(q.x, q.y, near.x, near.y);
  const double df = point_distance(q.x, q.y, far.x, far.y);
  EXPECT_TRUE(std::abs(dn - 400) < 1e-6 || std::abs(df - 400) < 1e-6);
  EXPECT_EQ(q.stun_timer, 0);
  EXPECT_EQ(q.z, 0);
  EXPECT_GT(real(q.get("superposition_cooldown_timer")), 4.8);
}

// His jump leaves his ghost where he stood, with its light lines rimmed in blue, rising from his
// former foot point; a frame of it is saved for a look.
TEST_F(QuantumRelics, SuperpositionLeavesHisGhostAndBlueRimmedLinesWhereHeStood) {
  start({"quantum", "basic", "basic"}, {"r_superposition"}, 2);
  o_combatant& q = fighter("quantum");
  const double x0 = q.x, y0 = q.y;
  SLOMO_SECONDS = 1.0 / 60;
  quantum_hook("r_superposition", "on_step_quantum", q.id.value());
  ASSERT_GT(point_distance(x0, y0, q.x, q.y), 100);
  const eff_teleport_ghost* ghost = nullptr;
  with<eff_teleport_ghost>(eff_teleport_ghost_object(), [&](eff_teleport_ghost& g) {
    if (g.active() && g.x_base == Value(x0) && g.y_base == Value(y0)) ghost = &g;
  });
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(static_cast<bool>(ghost->show_lines));
  EXPECT_EQ(ghost->color, Value(make_color_rgb(50, 50, 255)));
  skirmada::testing::OffscreenBattle screen;
  EXPECT_TRUE(screen.save("skirmada_quantum", "superposition_teleport_start.png"));
  game_frames(5);
  EXPECT_TRUE(screen.save("skirmada_quantum", "superposition_teleport_late.png"));
}

// 750 pixels of travel a cast: a 600-pixel jump with 150 travelled makes his echo cast once.
TEST_F(QuantumRelics, WaveFunctionCastsForEveryFiftyFeet) {
  start({"quantum", "basic"}, {"r_wave_function"}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  o_combatant& d = fighter("basic");
  EXPECT_EQ(q.get("wave_base_distance"), Value(750));
  summon(q);
  q.dps_realtime = 40;
  relic_get_variables("r_wave_function").set("chance", 0);
  d.record()->stats.set("hpmax", 1000);
  d.healing_surge_realtime = 1;
  d.healing_resistance_realtime = 0;
  set_hp(d, 0.1);
  q.record()->hp_percent = 1;
  q.set("wave_x_previous", q.x - 150);
  q.set("wave_y_previous", q.y);
  quantum_hook("r_wave_function", "on_step_quantum", q.id.value());
  EXPECT_EQ(q.get("wave_distance_traveled"), Value(150));
  double before = hp(d);
  q.set("wave_x_previous", q.x - 600);
  quantum_hook("r_wave_function", "on_step_quantum", q.id.value());
  EXPECT_NEAR(hp(d) - before, 20, 1e-6);
  EXPECT_NEAR(real(q.get("wave_distance_traveled")), 0, 1e-9);
  // The extra target: a won roll heals again, credited to the relic.
  relic_get_variables("r_wave_function").set("chance", 1);
  before = hp(d);
  with(echoes_of(q).at(0)->id.value(), [] { quantum_echo_cast(); });
  EXPECT_NEAR(hp(d) - before, 40, 1e-6);
  EXPECT_NEAR(scoreboard_stat_get_total_for_dude_type_and_source("quantum", "healing_done",
                                                                 "r_wave_function"),
              20, 1e-6);
}

TEST_F(QuantumRelics, QuantumTunnelKeepsTwoEchoes) {
  start({"quantum", "basic"}, {"r_quantum_tunnel"}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  EXPECT_EQ(q.get("echo_num_to_summon"), Value(2));
  SLOMO_SECONDS = 1.0 / 60;
  with(q.id.value(), [&] { q.on_step(); });
  EXPECT_EQ(array_length(q.get("echo_instances")), 2);
}

// One living roster dude and two echoes: two grants of the Quantum's damage per second, merged.
TEST_F(QuantumRelics, QuarkNuggetGrantsTemporaryHealthPerEcho) {
  start({"quantum"}, {"r_quark_nugget"}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  EXPECT_EQ(relic_get_variables("r_quark_nugget")["timer"], Value(0.1));
  summon(q, 2);
  q.dps_realtime = 25;
  SLOMO_SECONDS = 0.05;
  quantum_hook("r_quark_nugget", "on_gameplay_step");
  EXPECT_EQ(combatant_get_temp_hp_value(q.combatant_id), 0);
  quantum_hook("r_quark_nugget", "on_gameplay_step");
  EXPECT_NEAR(combatant_get_temp_hp_value(q.combatant_id), 50, 1e-6);
  EXPECT_NEAR(real(relic_get_variables("r_quark_nugget")["timer"]), 5, 1e-9);
}

// Duality: +0.3 health on both templates; a dude his echo heals gets the deflection buff.
TEST_F(QuantumRelics, DualityStrengthensBothTypesAndTheHealed) {
  start({"quantum", "basic"}, {"r_duality"}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  for (const char* type : {"quantum", "echo"}) {
    const Value tmpl = stat_template_get(type);
    stat_template_recalculate_template(tmpl, false);
    const double plain = real(tmpl["stats"]["hpmax"]);
    const std::string hook = std::string("on_stat_refresh_") + type;
    quantum_hook("r_duality", hook.c_str(), tmpl);
    EXPECT_GT(real(tmpl["stats"]["hpmax"]), plain) << type;
  }
  EXPECT_EQ(relic_get_variables("r_duality")["buff_struct"]["stats"]["deflection"], Value(0.2));
  summon(q);
  set_hp(fighter("basic"), 0.2);
  with(echoes_of(q).at(0)->id.value(), [] { quantum_echo_cast(); });
  EXPECT_TRUE(entity_has_buff(fighter("basic").combatant_id, "r_duality"));
}

// From the real start-up: a Quantum with all seven and two dudes against sturdy enemies.
TEST_F(QuantumRelics, AllSevenActInASeededBattle) {
  start({"quantum", "basic", "basic"},
        {"r_schrodingers_box", "r_quantum_entanglement", "r_superposition", "r_wave_function",
         "r_quantum_tunnel", "r_quark_nugget", "r_duality"},
        5, 10, 20);
  o_combatant& q = fighter("quantum");
  EXPECT_EQ(q.get("echo_num_to_summon"), Value(2));
  bool superposed = false;
  for (int f = 0; f < 60 * 6; ++f) {
    game_frames(1);
    superposed = superposed || entity_has_buff(q.combatant_id, "r_superposition");
  }
  EXPECT_TRUE(superposed);
  EXPECT_GE(array_length(dude_type_get_dude_ids("echo")), 2);
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("quantum", "healing_done", "quantum_heal"),
      0);
}

}  // namespace
