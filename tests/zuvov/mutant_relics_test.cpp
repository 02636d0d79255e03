// The Mutant dude's seven class relics through the real start-up: their order, the host's burst
// buffs, Venom Gland's split strike from the host's damage, Viral Load's balls at combat start,
// Overactive Amygdala's dash after twenty bursts, Unstable Plasmid's chain, and a seeded battle
// with all seven.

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
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"
#include "src/zuvov/stat_template.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

const char* const kMutantRelicIds[] = {
    "r_zinc_finger", "r_keratin_sheet",       "r_venom_gland",     "r_growth_hormone",
    "r_viral_load",  "r_overactive_amygdala", "r_unstable_plasmid"};

Value mutant_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

class MutantRelics : public skirmada::testing::TrooperBattle {
 protected:
  static double balls_on(const o_combatant& f) {
    return ds_list_size(instance_get<o_dude>(f.id.value())->mutant_balls);
  }
  static o_mutant_ball* newest_ball(const o_combatant& f) {
    const Value list = instance_get<o_dude>(f.id.value())->mutant_balls;
    return instance_get<o_mutant_ball>(ds_list_find_value(list, ds_list_size(list) - 1));
  }
  // A ball from the Mutant on the host (the Mutant kept out of the choice meanwhile).
  static o_mutant_ball* ball_on(o_combatant& mutant, o_combatant& host) {
    const double kept = hp(mutant);
    mutant.record()->hp = 0;
    with(mutant.id.value(), [] { mutant_create_ball(); });
    mutant.record()->hp = kept;
    return newest_ball(host);
  }
  static void burst(o_mutant_ball* b) {
    with(b->id.value(), [b] { b->_mutant_ball_detonate(); });
  }
  static double from(const char* type, const char* source) {
    return scoreboard_stat_get_total_for_dude_type_and_source(type, "damage_dealt", source);
  }
};

TEST_F(MutantRelics, TheSevenComeAfterTheTroopersWithTheirData) {
  start({"basic"}, {}, 1);
  double at = -1;
  for (double i = 0; i < array_length(RELIC_IDS); ++i) {
    if (RELIC_IDS.at(i) == Value("r_zinc_finger")) at = i;
  }
  ASSERT_GE(at, 0);
  EXPECT_EQ(RELIC_IDS.at(at - 1), Value("r_cloning_tank"));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(RELIC_IDS.at(at + k), Value(kMutantRelicIds[k])) << k;
  EXPECT_EQ(RELIC_IDS.at(at + 7), Value("r_forcefield"));
  for (const char* id : kMutantRelicIds) {
    EXPECT_EQ(RELICS[id]["requirements"]["dude_types"], Value("mutant")) << id;
  }
  EXPECT_EQ(relic_get_variables("r_zinc_finger")["bonus"], Value(0.3));
  EXPECT_EQ(relic_get_variables("r_overactive_amygdala")["num_balls"], Value(20));
  EXPECT_EQ(relic_get_variables("r_unstable_plasmid")["chance"], Value(0.25));
}

// The burst buffs go to the host, not to the Mutant; the round start built them.
TEST_F(MutantRelics, KeratinSheetAndGrowthHormoneBuffTheHost) {
  start({"mutant", "basic"}, {"r_keratin_sheet", "r_growth_hormone"}, 2);
  park_enemies();
  o_combatant& m = fighter("mutant");
  o_combatant& host = fighter("basic");
  const Value keratin = relic_get_variables("r_keratin_sheet")["buff_struct"];
  EXPECT_EQ(keratin["duration"], Value(3.0));
  EXPECT_EQ(keratin["stats"]["cleave"], Value(0.3));
  EXPECT_EQ(relic_get_variables("r_growth_hormone")["buff_struct"]["stats"]["healing_surge"],
            Value(0.1));
  set_hp(host, 0.5);
  burst(ball_on(m, host));
  EXPECT_TRUE(entity_has_buff(host.combatant_id, "r_keratin_sheet"));
  EXPECT_TRUE(entity_has_buff(host.combatant_id, "r_growth_hormone"));
  EXPECT_FALSE(entity_has_buff(m.combatant_id, "r_keratin_sheet"));
  EXPECT_FALSE(entity_has_buff(m.combatant_id, "r_growth_hormone"));
  burst(ball_on(m, host));
  burst(ball_on(m, host));
  EXPECT_EQ(real(entity_get_buff_stacks(host.combatant_id, "r_growth_hormone")), 2);
  EXPECT_EQ(real(entity_get_buff_stacks(host.combatant_id, "r_keratin_sheet")), 1);
}

// Eight enemies in reach: five take a fifth of half the host's damage each, however strong the
// Mutant is; one enemy in reach takes it all. The hits are the Mutant's.
TEST_F(MutantRelics, VenomGlandSplitsHalfTheHostsDamage) {
  start({"mutant", "basic"}, {"r_venom_gland"}, 9);
  park_enemies();
  o_combatant& m = fighter("mutant");
  o_combatant& host = fighter("basic");
  m.damage_realtime = 100;
  host.damage_realtime = 20;
  host.x = 20000;
  host.y = 20000;
  std::vector<o_combatant*> e = enemies();
  for (size_t i = 0; i < 8; ++i) {
    e[i]->x = 20000 + 30.0 * static_cast<double>(i);
    e[i]->y = 20000;
    e[i]->toughness_realtime = 0;
    e[i]->evasion_realtime = 0;
  }
  m.crit_chance_realtime = 0;
  set_hp(host, 0.5);
  o_mutant_ball* b = ball_on(m, host);
  b->x = 20000;
  b->y = 20000;
  std::vector<double> before;
  for (o_combatant* x : e) before.push_back(hp(*x));
  burst(b);
  int struck = 0;
  for (size_t i = 0; i < e.size(); ++i) {
    const double lost = before[i] - hp(*e[i]);
    if (lost > 0) {
      ++struck;
      EXPECT_NEAR(lost, 2, 1e-6) << i;
    }
  }
  EXPECT_EQ(struck, 5);
  EXPECT_NEAR(from("mutant", "r_venom_gland"), 10, 1e-6);
  EXPECT_NEAR(from("basic", "r_venom_gland"), 0, 1e-6);
  for (size_t i = 1; i < e.size(); ++i) e[i]->x = -90000;
  const double alone = hp(*e[0]);
  b = ball_on(m, host);
  b->x = 20000;
  b->y = 20000;
  burst(b);
  EXPECT_NEAR(alone - hp(*e[0]), 10, 1e-6);
}

// Four living roster dudes: one ball each at combat start; his template gains attack speed.
TEST_F(MutantRelics, ViralLoadSpreadsFourBallsAtCombatStart) {
  start({"mutant", "basic", "basic", "basic"}, {"r_viral_load"}, 2);
  park_enemies();
  o_combatant& m = fighter("mutant");
  std::vector<o_combatant*> d = {&m, &fighter("basic", 0), &fighter("basic", 1),
                                 &fighter("basic", 2)};
  for (o_combatant* f : d) {
    with<o_mutant_ball>(o_mutant_ball_object(), [](o_mutant_ball& b) { b.finished = true; });
    ds_list_clear(instance_get<o_dude>(f->id.value())->mutant_balls);
  }
  mutant_hook("r_viral_load", "on_combat_start_mutant", m.id.value());
  for (o_combatant* f : d) EXPECT_EQ(balls_on(*f), 1);
  const Value tmpl = stat_template_get("mutant");
  stat_template_recalculate_template(tmpl, false);
  const double plain = real(tmpl["stats"]["attack_speed"]);
  mutant_hook("r_viral_load", "on_stat_refresh_mutant", tmpl);
  EXPECT_NEAR(real(tmpl["stats"]["attack_speed"]), plain * 1.2, 1e-9);
}

// Twenty-five bursts counted: the dash starts on his next free step, five stay counted, one
// permanent damage stack; an enemy he passes through is hit once, credited to the relic.
TEST_F(MutantRelics, OveractiveAmygdalaDashesAfterTwentyBursts) {
  start({"mutant", "basic"}, {"r_overactive_amygdala"}, 2);
  park_enemies();
  o_combatant& m = fighter("mutant");
  EXPECT_EQ(m.get("mutant_ball_threshold"), Value(20));
  EXPECT_EQ(m.get("mutant_balls_burst"), Value(0));
  const std::vector<o_combatant*> e = enemies();
  e[0]->x = m.x + 5000;
  e[0]->y = m.y;
  e[1]->x = m.x + 10;
  e[1]->y = m.y;
  e[1]->evasion_realtime = 0;
  e[1]->deflection_realtime = 0;
  m.set("mutant_balls_burst", 19);
  mutant_hook("r_overactive_amygdala", "on_step_mutant", m.id.value());
  EXPECT_EQ(m.get("mutant_charging"), Value(false));
  m.set("mutant_balls_burst", 25);
  m.stun_timer = 0.5;
  mutant_hook("r_overactive_amygdala", "on_step_mutant", m.id.value());
  EXPECT_EQ(m.get("mutant_charging"), Value(false));
  m.stun_timer = 0;
  m.knock_speed = 0;
  mutant_hook("r_overactive_amygdala", "on_step_mutant", m.id.value());
  EXPECT_EQ(m.get("mutant_charging"), Value(true));
  EXPECT_EQ(m.dash_target, e[0]->id.value());
  EXPECT_EQ(m.get("mutant_balls_burst"), Value(5));
  EXPECT_EQ(real(entity_get_buff_stacks(m.combatant_id, "r_overactive_amygdala")), 1);
  EXPECT_GT(from("mutant", "r_overactive_amygdala"), 0);
  const double once = from("mutant", "r_overactive_amygdala");
  mutant_hook("r_overactive_amygdala", "on_step_mutant", m.id.value());
  EXPECT_EQ(from("mutant", "r_overactive_amygdala"), once);
  mutant_hook("r_overactive_amygdala", "on_dash_end_mutant", m.id.value());
  EXPECT_EQ(m.get("mutant_charging"), Value(false));
  EXPECT_TRUE(struct_get_names_list(m.get("mutant_enemies_damaged")).empty());
}

// A dash whose target dies (or turns untouchable) mid-way ends without its end event; the Mutant
// still lets go of it: the next twenty bursts dash again and add a second stack, and the enemy he
// struck on the first dash is no longer marked as struck.
TEST_F(MutantRelics, OveractiveAmygdalaDashesAgainAfterItsTargetIsLost) {
  for (const bool kill : {true, false}) {
    SCOPED_TRACE(kill ? "target killed" : "target invulnerable");
    if (!kill) TearDown();
    start({"mutant", "basic"}, {"r_overactive_amygdala"}, 6, 4);
    o_combatant& m = fighter("mutant");
    o_combatant& other = fighter("basic");
    o_combatant& beside = *enemies()[0];
    beside.x = m.x + 10;
    beside.y = m.y;
    m.set("mutant_balls_burst", 20);
    for (int f = 0; f < 10 && !instance_exists(m.dash_target); ++f) game_frames(1);
    ASSERT_TRUE(instance_exists(m.dash_target));
    o_combatant* target = combatant_instance(m.dash_target);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target, &beside);
    EXPECT_EQ(stacks(m, "r_overactive_amygdala"), 1);
    const std::string struck = engine::string(beside.combatant_id);
    EXPECT_TRUE(struct_exists(m.get("mutant_enemies_damaged"), struck));
    if (kill) {
      target->evasion_realtime = 0;
      target->deflection_realtime = 0;
      deal_damage(target->id.value(), other.id.value(), 1e9);
      ASSERT_LE(hp(*target), 0);
    } else {
      target->invulnerable = true;
    }
    beside.x = -100000;
    beside.y = -100000;
    m.set("mutant_balls_burst", 20);
    for (int f = 0; f < 30 && stacks(m, "r_overactive_amygdala") < 2; ++f) game_frames(1);
    EXPECT_EQ(stacks(m, "r_overactive_amygdala"), 2);
    EXPECT_EQ(var(m, "mutant_balls_burst"), 0);
    EXPECT_FALSE(struct_exists(m.get("mutant_enemies_damaged"), struck));
  }
}

// The dash ends as he reaches the farthest enemy, before or just as the bodies touch (in slow
// motion short of touching): that enemy still takes the dash's hit, once, credited to the relic.
TEST_F(MutantRelics, OveractiveAmygdalaStrikesTheEnemyItDashesTo) {
  for (const double speed : {1.0, 0.2}) {
    SCOPED_TRACE(speed);
    if (speed < 1) TearDown();
    start({"mutant", "basic"}, {"r_overactive_amygdala"}, 1, 4);
    o_combatant& m = fighter("mutant");
    o_combatant& e = *enemies()[0];
    e.x = m.x + 1500;
    e.y = m.y;
    e.evasion_realtime = 0;
    e.deflection_realtime = 0;
    m.set("mutant_balls_burst", 20);
    const double before = hp(e);
    bool dashed = false;
    for (int f = 0; f < 300; ++f) {
      SPD = speed;
      game_frames(1);
      if (instance_exists(m.dash_target)) dashed = true;
      if (dashed && !instance_exists(m.dash_target)) break;
    }
    ASSERT_TRUE(dashed);
    ASSERT_FALSE(instance_exists(m.dash_target));
    EXPECT_LT(point_distance(m.x, m.y, e.x, e.y) - m.radius - e.radius, 0.5 * m.attack_range);
    EXPECT_EQ(m.get("mutant_charging"), Value(false));
    EXPECT_GT(before - hp(e), 0);
    EXPECT_NEAR(before - hp(e), from("mutant", "r_overactive_amygdala"), 1e-9);
  }
}

TEST_F(MutantRelics, UnstablePlasmidChainsOnlyToOtherDudes) {
  start({"mutant"}, {"r_unstable_plasmid"}, 2);
  park_enemies();
  o_combatant& m = fighter("mutant");
  relic_get_variables("r_unstable_plasmid").set("chance", 1);
  ds_list_clear(instance_get<o_dude>(m.id.value())->mutant_balls);
  with(m.id.value(), [] { mutant_create_ball(); });
  EXPECT_EQ(balls_on(m), 1);
}

// From the real start-up: a Mutant with all seven relics and two dudes against sturdy enemies.
TEST_F(MutantRelics, AllSevenActInASeededBattle) {
  start({"mutant", "basic", "basic"},
        {"r_zinc_finger", "r_keratin_sheet", "r_venom_gland", "r_growth_hormone", "r_viral_load",
         "r_overactive_amygdala", "r_unstable_plasmid"},
        5, 16, 20);
  o_combatant& m = fighter("mutant");
  EXPECT_EQ(m.get("mutant_ball_threshold"), Value(20));
  for (int f = 0; f < 60 * 8; ++f) game_frames(1);
  EXPECT_GT(from("mutant", "r_venom_gland"), 0);
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("mutant", "healing_done", "mutant_ball"),
      0);
}

}  // namespace
