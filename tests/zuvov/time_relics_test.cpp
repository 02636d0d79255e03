// The Time dude's seven class relics through the real start-up: the Rewinder's history and its
// rewind on a fatal hit with the bonus detonations, the buffs of Particle Accelerator and
// Fossilizer, Causal Chain's longer anomalies and shared bank, Pocket Singularity's larger share,
// Time Trigger's re-arm, Chrono Towel's extra anomaly, and a seeded battle with all seven.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_time_anomaly.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/time_dude.h"
#include "tests/combat/hit_point_residue.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

Value time_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

class TimeRelics : public skirmada::testing::TrooperBattle {
 protected:
  static std::vector<o_time_anomaly*> anomalies_on(o_combatant& f) {
    std::vector<o_time_anomaly*> out;
    const Value list = instance_get<o_dude>(f.id.value())->time_anomalies;
    for (double i = 0; i < ds_list_size(list); ++i) {
      out.push_back(instance_get<o_time_anomaly>(ds_list_find_value(list, i)));
    }
    return out;
  }
  static void activate(o_combatant& time, int n) {
    with(time.id.value(), [n] { time_dude_create_anomaly(n); });
  }
  static void kill(o_combatant& f, const o_combatant& by) {
    f.evasion_realtime = 0;
    f.deflection_realtime = 0;
    deal_damage(f.id.value(), by.id.value(), 1e9, -1, "", undefined, false, undefined, false);
  }
};

TEST_F(TimeRelics, TheSevenFollowThePsionicsWithTheirData) {
  start({"basic"}, {}, 1);
  const char* ids[] = {"r_rewinder",           "r_particle_accelerator", "r_causal_chain",
                       "r_pocket_singularity", "r_fossilizer",           "r_time_trigger",
                       "r_chrono_towel"};
  double at = -1;
  for (double i = 0; i < array_length(RELIC_IDS); ++i) {
    if (RELIC_IDS.at(i) == Value("r_rewinder")) at = i;
  }
  ASSERT_GE(at, 1);
  EXPECT_EQ(RELIC_IDS.at(at - 1), Value("r_antifragility_implant"));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(RELIC_IDS.at(at + k), Value(ids[k])) << k;
  for (const char* id : ids) {
    const Value types = RELICS[id]["requirements"]["dude_types"];
    ASSERT_TRUE(types.is_array()) << id;
    EXPECT_EQ(types.at(0), Value("time")) << id;
  }
  EXPECT_EQ(relic_get_variables("r_rewinder")["anomaly_damage"], Value(2));
  const Value sample = TimeDudeRewindInfo(3, 4);
  EXPECT_EQ(sample["hp_percent"], Value(1));
}

// Ten samples of his set-up place; a sample every 0.1 s moves the oldest to the front.
TEST_F(TimeRelics, TheRewinderKeepsASecondOfHistory) {
  start({"basic", "time"}, {"r_rewinder"}, 1);
  park_enemies();
  o_combatant& t = fighter("time");
  const Value history = t.get("rewind_history");
  ASSERT_EQ(array_length(history), 10);
  const double x0 = real(history.at(9)["x"]);
  EXPECT_EQ(t.get("rewind_history_cooldown"), Value(0.1));
  SLOMO_SECONDS = 0.04;
  t.x = 777;
  time_hook("r_rewinder", "on_step_time", t.id.value());  // the first frame samples
  EXPECT_EQ(history.at(0)["x"], Value(777));
  EXPECT_EQ(real(history.at(9)["x"]), x0);
  t.x = 778;
  time_hook("r_rewinder", "on_step_time", t.id.value());  // 0.02 left: no sample
  EXPECT_EQ(history.at(0)["x"], Value(777));
  time_hook("r_rewinder", "on_step_time", t.id.value());
  EXPECT_EQ(history.at(0)["x"], Value(778));
  EXPECT_EQ(history.at(1)["x"], Value(777));
}

// The first fatal hit: back where the oldest sample stands, whole, unstunned, grounded; his
// anomalies detonate with the Rewinder's extra hit of twice the main one. A second fatal hit
// within 8 s knocks him out.
TEST_F(TimeRelics, TheRewinderRewindsTheFirstFatalHitAndDetonatesHisAnomalies) {
  start({"basic", "time", "cyborg"}, {"r_rewinder"}, 2);
  park_enemies();
  o_combatant& t = fighter("time");
  o_combatant& host = fighter("basic");
  t.set("anomaly_dude_types", array_of({Value("basic")}));
  activate(t, 1);
  o_time_anomaly& a = *anomalies_on(host).at(0);
  a.stored_damage = 40;
  o_combatant& e = *enemies()[0];
  e.x = a.x + 10;
  e.y = a.y;
  e.record()->stats.set("hpmax", 1000);
  e.record()->hp = 1000;
  e.toughness_realtime = 0;
  const double oldest_x = real(t.get("rewind_history").at(9)["x"]);
  t.x = oldest_x + 500;
  t.stun_timer = 3;
  MATCH_TIMER_SLOMO = 20;
  kill(t, e);
  EXPECT_NEAR(hp(t), real(t.record()->stats["hpmax"]), 1e-6);
  EXPECT_TRUE(t.alive);
  EXPECT_EQ(t.x, oldest_x);
  EXPECT_EQ(t.stun_timer, 0);
  EXPECT_EQ(t.get("rewind_timestamp"), Value(20));
  EXPECT_NEAR(1000 - hp(e), 40 + 80, 1e-6);
  EXPECT_NEAR(
      scoreboard_stat_get_total_for_dude_type_and_source("time", "damage_dealt", "r_rewinder"), 80,
      1e-6);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("time", "saves", "r_rewinder"), 1);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_rewinder"], Value(1));
  MATCH_TIMER_SLOMO = 27.9;
  kill(t, e);
  EXPECT_EQ(hp(t), 0);
}

// The Rewinder's hit of exactly an enemy's hit points may leave it a residue within the tolerance
// of 0: the kill is booked, and the main hit passes it over as it passes over one the Rewinder
// took to 0 exactly, with the same draws of the random generator. The same battle twice, the
// enemy's hit points and the anomaly's bank either number.
TEST_F(TimeRelics, TheMainHitPassesOverAnEnemyTheRewinderLeftWithinTheToleranceOfNoHitPoints) {
  struct Outcome {
    double hp, next_draw;
  };
  const auto detonation = [&](bool residue) {
    start({"basic", "time"}, {"r_rewinder"}, 2);
    park_enemies();
    o_combatant& t = fighter("time");
    o_combatant& host = fighter("basic");
    relic_get_variables("r_rewinder").set("anomaly_damage", 1);
    t.crit_chance_realtime = 0.5;  // every hit of his draws its crit roll
    t.set("anomaly_dude_types", array_of({Value("basic")}));
    activate(t, 1);
    o_time_anomaly& a = *anomalies_on(host).at(0);
    o_combatant& e = *enemies()[0];
    const double hpmax = real(e.record()->stats["hpmax"]);
    const double h = residue ? skirmada::testing::hit_points_leaving_a_residue(hpmax)
                             : skirmada::testing::hit_points_leaving_nothing(hpmax);
    EXPECT_GT(h, 0);
    e.x = a.x + 10;
    e.y = a.y;
    e.toughness_realtime = 0;
    combatant_hp_set(e.combatant_struct, h);
    a.stored_damage = h;
    a.rewinder_active = true;
    random_set_seed(7);
    with(a.id.value(), [&a] { a._time_anomaly_detonate(); });
    const double next = random(1);
    EXPECT_FALSE(e.alive);
    return Outcome{hp(e), next};
  };
  const Outcome left = detonation(true);
  EXPECT_GT(left.hp, 0);
  EXPECT_LT(left.hp, 0.00001);
  const Outcome none = detonation(false);
  EXPECT_EQ(none.hp, 0);
  EXPECT_EQ(left.next_draw, none.next_draw);
}

// The host of a new anomaly runs faster; the host of one that detonates grows tougher.
TEST_F(TimeRelics, ParticleAcceleratorAndFossilizerBuffTheHost) {
  start({"basic", "time"}, {"r_particle_accelerator", "r_fossilizer"}, 2);
  park_enemies();
  o_combatant& t = fighter("time");
  o_combatant& host = fighter("basic");
  EXPECT_EQ(relic_get_variables("r_particle_accelerator")["buff_struct"]["stats"]["speed"],
            Value(0.2));
  EXPECT_EQ(relic_get_variables("r_fossilizer")["buff_struct"]["stats"]["toughness"], Value(0.04));
  activate(t, 2);
  EXPECT_EQ(real(entity_get_buff_stacks(host.combatant_id, "r_particle_accelerator")), 2);
  EXPECT_FALSE(entity_has_buff(host.combatant_id, "r_fossilizer"));
  o_time_anomaly& a = *anomalies_on(host).at(0);
  with(a.id.value(), [&a] { a._time_anomaly_detonate(); });
  EXPECT_TRUE(entity_has_buff(host.combatant_id, "r_fossilizer"));
}

// Causal Chain: anomalies of 5 s; a detonation shares a fifth of its bank among the others.
// Pocket Singularity: a share of 0.4. Chrono Towel: three an activation.
TEST_F(TimeRelics, TheBankAndAnomalyRelicsChangeTheNumbers) {
  start({"basic", "time"}, {"r_causal_chain", "r_pocket_singularity", "r_chrono_towel"}, 2);
  park_enemies();
  o_combatant& t = fighter("time");
  o_combatant& host = fighter("basic");
  EXPECT_EQ(t.get("anomaly_duration"), Value(5));
  EXPECT_EQ(t.get("num_anomalies"), Value(3));
  activate(t, 3);
  std::vector<o_time_anomaly*> three = anomalies_on(host);
  ASSERT_EQ(three.size(), 3u);
  anomaly_store_damage(host.id.value(), 50);
  for (o_time_anomaly* a : three) EXPECT_NEAR(a->stored_damage, 20, 1e-9);
  three[0]->stored_damage = 100;
  with(three[0]->id.value(), [&] { three[0]->_time_anomaly_detonate(); });
  EXPECT_NEAR(three[1]->stored_damage, 20 + 10, 1e-9);
  EXPECT_NEAR(three[2]->stored_damage, 20 + 10, 1e-9);
  const Value tmpl = stat_template_get("time");
  stat_template_recalculate_template(tmpl, false);
  const double plain = real(tmpl["stats"]["hpmax"]);
  time_hook("r_chrono_towel", "on_stat_refresh_time", tmpl);
  EXPECT_GT(real(tmpl["stats"]["hpmax"]), plain);
}

// The Fossilizer's description gives the Time Dude 20% Toughness of his own: his type's template
// gains it at every stat refresh, diminishing with what he has, and never piles up.
TEST_F(TimeRelics, FossilizerGivesTheTimeDudeHisOwnToughness) {
  start({"basic", "time"}, {"r_fossilizer"}, 2);
  const Value tmpl = stat_template_get("time");
  stat_template_recalculate_template(tmpl, false);
  const double plain = real(tmpl["stats"]["toughness"]);
  time_hook("r_fossilizer", "on_stat_refresh_time", tmpl);
  EXPECT_NEAR(real(tmpl["stats"]["toughness"]), 1 - (1 - plain) * 0.8, 1e-9);
  stat_template_recalculate_template(tmpl, false);
  time_hook("r_fossilizer", "on_stat_refresh_time", tmpl);
  EXPECT_NEAR(real(tmpl["stats"]["toughness"]), 1 - (1 - plain) * 0.8, 1e-9);
  // In the battle the Time Dude fights with it; the regular dude beside him does not.
  EXPECT_NEAR(real(fighter("time").toughness_realtime), 1 - (1 - plain) * 0.8, 1e-9);
}

// A re-armed anomaly stays on its host with its bank and counts again from 0; its later hits are
// the Time Trigger's and bank nothing.
TEST_F(TimeRelics, TimeTriggerRearmsTheAnomaly) {
  start({"basic", "time"}, {"r_time_trigger"}, 2);
  park_enemies();
  o_combatant& t = fighter("time");
  o_combatant& host = fighter("basic");
  relic_get_variables("r_time_trigger").set("chance", 1);
  activate(t, 2);
  std::vector<o_time_anomaly*> two = anomalies_on(host);
  two[0]->stored_damage = 30;
  two[0]->timer = 2;
  with(two[0]->id.value(), [&] { two[0]->_time_anomaly_detonate(); });
  ASSERT_TRUE(instance_exists(two[0]->id.value()));
  // Its first hits are the anomaly's own, whichever enemies were nearest.
  EXPECT_NEAR(
      scoreboard_stat_get_total_for_dude_type_and_source("time", "damage_dealt", "time_anomaly"),
      30, 1e-6);
  two[0]->stored_damage = 30;
  EXPECT_TRUE(two[0]->has_reset);
  EXPECT_EQ(two[0]->timer, 0);
  EXPECT_EQ(anomalies_on(host).size(), 2u);
  for (o_combatant* e : enemies()) e->toughness_realtime = 0;
  with(two[0]->id.value(), [&] { two[0]->_time_anomaly_detonate(); });
  EXPECT_NEAR(
      scoreboard_stat_get_total_for_dude_type_and_source("time", "damage_dealt", "r_time_trigger"),
      30, 1e-6);
  EXPECT_EQ(two[1]->stored_damage, 0);
}

// From the real start-up: the Time dude with all seven between two dudes.
TEST_F(TimeRelics, AllSevenActInASeededBattle) {
  start({"basic", "time", "cyborg"},
        {"r_rewinder", "r_particle_accelerator", "r_causal_chain", "r_pocket_singularity",
         "r_fossilizer", "r_time_trigger", "r_chrono_towel"},
        5, 11, 20);
  o_combatant& t = fighter("time");
  EXPECT_EQ(t.get("num_anomalies"), Value(3));
  EXPECT_EQ(t.get("anomaly_duration"), Value(5));
  bool accelerated = false;
  for (int f = 0; f < 60 * 8; ++f) {
    game_frames(1);
    accelerated = accelerated ||
                  entity_has_buff(fighter("basic").combatant_id, "r_particle_accelerator") ||
                  entity_has_buff(fighter("cyborg").combatant_id, "r_particle_accelerator");
  }
  EXPECT_TRUE(accelerated);
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("time", "damage_dealt", "time_anomaly"),
      0);
}

}  // namespace
