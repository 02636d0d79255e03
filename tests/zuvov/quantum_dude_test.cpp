// The Quantum dude and his echoes through the real start-up: the summons on his ticks, the
// echoes' casts once a second for half his damage per second, their end when he goes down, and
// their heals in a seeded battle.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/effects/eff_healing.h"
#include "src/combat/combatant_lookup.h"
#include "src/core/time/ql_delta_time.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/quantum_dude.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class QuantumEchoes : public skirmada::testing::TrooperBattle {
 protected:
  static std::vector<o_combatant*> echoes_of(const o_combatant& q) {
    std::vector<o_combatant*> out;
    const Value list = q.get("echo_instances");
    for (double i = 0; i < array_length(list); ++i) {
      out.push_back(instance_get<o_combatant>(list.at(i)));
    }
    return out;
  }
  static void step(o_combatant& f) {
    with(f.id.value(), [&] { f.on_step(); });
  }
};

TEST_F(QuantumEchoes, TheTypesAndTheSourceAreRegistered) {
  start({"basic"}, {}, 1);
  const Value q = dude_type_get("quantum");
  ASSERT_TRUE(q.is_struct_value());
  EXPECT_EQ(q["best_run_required"], Value(30));
  EXPECT_EQ(q["color"], Value(16767761));
  EXPECT_EQ(q["roles"].at(0), Value("healing"));
  for (const auto& [stat, value] :
       std::vector<std::pair<const char*, double>>{{"hpmax", 1.2},
                                                   {"attack_speed", 0.7},
                                                   {"dps", 1.1},
                                                   {"speed", 1},
                                                   {"deflection", 0.2}}) {
    EXPECT_NEAR(real(q["stats"][stat]), value, 1e-9) << stat;
  }
  EXPECT_EQ(q["synergies"].at(0)["variables"]["summon_interval"], Value(5));
  EXPECT_EQ(q["synergies"].at(0)["variables"]["dps_to_healing"], Value(0.5));
  EXPECT_EQ(loctext(engine::string(q["synergies"].at(0)["description"])),
            "Every {variables|summon_interval} seconds he [c:g]Summons[/c] an [c:v]Echo "
            "Dude[/c] if he doesn't have one active. For each of his [c:v]Echo Zarav[/c], the "
            "[c:v]Quantum Dude[/c] [c:g]Heals[/c] the most-injured [c:g]Roster Dude[/c] for "
            "{variables|dps_to_healing|percent} of his [c:g]DPS[/c] every second.");
  const Value e = dude_type_get("echo");
  ASSERT_TRUE(e.is_struct_value());
  EXPECT_EQ(e["temporary"], Value(true));
  EXPECT_EQ(array_length(e["synergies"]), 0);
  EXPECT_NEAR(real(e["stats"]["hpmax"]), 2, 1e-9);
  EXPECT_NEAR(real(e["stats"]["dps"]), 0.1, 1e-9);
  EXPECT_TRUE(e["on_step"].is_method());
  EXPECT_EQ(QUANTUM_HEAL_SCOREBOARD_SOURCE["id"], Value("quantum_heal"));
  EXPECT_EQ(loctext(engine::string(QUANTUM_HEAL_SCOREBOARD_SOURCE["name"])), "Quantum Echo");
}

// The first tick falls on his first combat frame: one echo on the circle of his radius; a tick
// that finds the list full summons nothing; a lost echo is replaced at the next tick only.
TEST_F(QuantumEchoes, HeKeepsHisEchoesOnHisTicks) {
  start({"quantum", "basic"}, {}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  EXPECT_EQ(q.get("echo_num_to_summon"), Value(1));
  EXPECT_EQ(q.get("echo_summon_cooldown_timer"), Value(0));
  SLOMO_SECONDS = 1.0 / 60;
  step(q);
  std::vector<o_combatant*> e = echoes_of(q);
  ASSERT_EQ(e.size(), 1u);
  ASSERT_NE(e[0], nullptr);
  EXPECT_NEAR(point_distance(q.x, q.y, e[0]->x, e[0]->y), q.radius, 1e-6);
  EXPECT_EQ(e[0]->type, Value("echo"));
  EXPECT_EQ(e[0]->get("quantum_summoner"), q.id.value());
  EXPECT_FALSE(e[0]->revivable);
  EXPECT_TRUE(e[0]->ethereal);
  EXPECT_NEAR(real(q.get("echo_summon_cooldown_timer")), 5 - 1.0 / 60, 1e-9);
  // The echo dies between ticks: nothing until the timer runs out.
  e[0]->record()->hp = 0;
  q.set("echo_summon_cooldown_timer", 2);
  step(q);
  EXPECT_EQ(array_length(q.get("echo_instances")), 1);
  q.set("echo_summon_cooldown_timer", 0.01);
  q.set("echo_num_to_summon", 2);
  step(q);
  e = echoes_of(q);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_NE(e[0]->id.value(), e[1]->id.value());
  for (o_combatant* x : e) EXPECT_GT(real(x->record()->hp), 0);
  EXPECT_NEAR(real(q.get("echo_summon_cooldown_timer")), 0.01 - 1.0 / 60 + 5, 1e-9);
  // Full: a tick summons nothing.
  q.set("echo_summon_cooldown_timer", 0);
  step(q);
  EXPECT_EQ(array_length(q.get("echo_instances")), 2);
  // Down, he summons nothing.
  e[0]->record()->hp = 0;
  q.record()->hp = 0;
  q.set("echo_summon_cooldown_timer", 0);
  with(q.id.value(), [] { quantum_dude_summon_echo(0, 0); });
  EXPECT_EQ(array_length(q.get("echo_instances")), 2);
}

// With his damage per second at 40 each cast asks for 20 for the most-injured dude, credited to
// the Quantum under his source; the echo casts once a second, its first within its first second.
TEST_F(QuantumEchoes, AnEchoHealsTheMostInjuredForHalfHisDamagePerSecond) {
  start({"quantum", "basic", "basic"}, {}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  o_combatant& low = fighter("basic", 0);
  o_combatant& high = fighter("basic", 1);
  SLOMO_SECONDS = 1.0 / 60;
  step(q);
  o_combatant& echo = *echoes_of(q).at(0);
  const double first = real(echo.get("heal_cooldown_timer"));
  EXPECT_GE(first, 0);
  EXPECT_LT(first, 1);
  EXPECT_EQ(echo.get("echo_heal_proportion"), Value(0.5));
  q.dps_realtime = 40;
  for (o_combatant* d : {&low, &high}) {
    d->record()->stats.set("hpmax", 1000);
    d->healing_surge_realtime = 1;
    d->healing_resistance_realtime = 0;
  }
  set_hp(low, 0.3);
  set_hp(high, 0.6);
  q.record()->hp = q.record()->stats["hpmax"];
  q.record()->hp_percent = 1;
  echo.set("heal_cooldown_timer", 0.01);
  const double before = hp(low);
  step(echo);
  EXPECT_NEAR(hp(low) - before, 20, 1e-6);
  // The heal shows on the dude in white with the echo's own heal picture.
  const eff_healing* shown = nullptr;
  with<eff_healing>(eff_healing_object(), [&](eff_healing& e) {
    if (e.instance_target == low.id.value()) shown = &e;
  });
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->color, Value(16777215));
  EXPECT_EQ(sprite_get_name(shown->sprite), "sp_eff_echo_heal");
  EXPECT_NEAR(real(echo.get("heal_cooldown_timer")), 0.01 - 1.0 / 60 + 1, 1e-9);
  EXPECT_NEAR(
      scoreboard_stat_get_total_for_dude_type_and_source("quantum", "healing_done", "quantum_heal"),
      20, 1e-6);
  // No cast before the second is up.
  step(echo);
  EXPECT_NEAR(hp(low) - before, 20, 1e-6);
}

// His echoes drop on their next step once he is down.
TEST_F(QuantumEchoes, EchoesEndWhenTheirSummonerIsDown) {
  start({"quantum", "basic"}, {}, 2);
  park_enemies();
  o_combatant& q = fighter("quantum");
  SLOMO_SECONDS = 1.0 / 60;
  q.set("echo_num_to_summon", 2);
  step(q);
  const std::vector<o_combatant*> e = echoes_of(q);
  ASSERT_EQ(e.size(), 2u);
  q.record()->hp = 0;
  for (o_combatant* x : e) {
    step(*x);
    EXPECT_EQ(real(x->record()->hp), 0);
    EXPECT_FALSE(x->alive);
  }
}

// From the real start-up: echoes come and heal the hurt dudes under the Quantum's source.
TEST_F(QuantumEchoes, EchoesHealInASeededBattle) {
  start({"quantum", "basic", "basic"}, {}, 6, 14, 30);
  for (int frames = 0; frames < 60 * 8; ++frames) game_frames(1);
  EXPECT_GE(array_length(dude_type_get_dude_ids("echo")), 1);
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("quantum", "healing_done", "quantum_heal"),
      0);
}

}  // namespace
