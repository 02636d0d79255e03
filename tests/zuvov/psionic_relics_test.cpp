// The Psionic dude's seven class relics through the real start-up: Psychic Hood's debuff on the
// attacker, Mind Spike's counterattacks, Dream Fortress's shared deflection, Neural Net's
// reduction, Mental Wall's and Memory Cube's stacks, Antifragility Implant's temporary health,
// and a seeded battle with all seven.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_impact.h"
#include "src/combat/stats.h"
#include "src/items/relics.h"
#include "src/zuvov/psionic_dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

Value psionic_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

class PsionicRelics : public skirmada::testing::TrooperBattle {
 protected:
  static Value hit(const o_combatant& source, const o_combatant& target, bool direct,
                   bool deflected = false, bool killing = false, bool self = false) {
    const Value h = struct_create({{"source", source.id.value()},
                                   {"target", target.id.value()},
                                   {"amount", 10},
                                   {"direct_attack", direct},
                                   {"killing_blow", killing},
                                   {"self_inflicted", self}});
    if (deflected) h.set("scoreboard_source_info", DEFLECTION_SCOREBOARD_SOURCE);
    return h;
  }
  static double buff_stacks(const o_combatant& f, const char* id) {
    return real(entity_get_buff_stacks(f.combatant_id, id));
  }
};

TEST_F(PsionicRelics, TheSevenAreRegisteredInTheirOrder) {
  start({"basic"}, {}, 1);
  const char* ids[] = {"r_psychic_hood", "r_mind_spike",  "r_dream_fortress",       "r_neural_net",
                       "r_mental_wall",  "r_memory_cube", "r_antifragility_implant"};
  double at = -1;
  for (double i = 0; i < array_length(RELIC_IDS); ++i) {
    if (RELIC_IDS.at(i) == Value("r_psychic_hood")) at = i;
  }
  ASSERT_GE(at, 0);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(RELIC_IDS.at(at + k), Value(ids[k])) << k;
  double cyborg = -1;
  for (double i = 0; i < array_length(RELIC_IDS); ++i) {
    if (RELIC_IDS.at(i) == Value("r_liquid_metal")) cyborg = i;
  }
  EXPECT_LT(cyborg, at);
  for (const char* id : ids) {
    EXPECT_EQ(RELICS[id]["requirements"]["dude_types"], Value("psionic")) << id;
  }
}

// Eleven hits from one enemy leave it ten stacks of -1 % damage and +1 % vulnerability;
// self-inflicted hits give nothing.
TEST_F(PsionicRelics, PsychicHoodWeakensTheAttackerUpToTenStacks) {
  start({"psionic"}, {"r_psychic_hood"}, 2);
  park_enemies();
  o_combatant& p = fighter("psionic");
  o_combatant& e = *enemies()[0];
  const Value buff = relic_get_variables("r_psychic_hood")["buff_struct"];
  EXPECT_EQ(buff["stats"]["damage"], Value(-0.01));
  EXPECT_EQ(buff["stats"]["vulnerability"], Value(0.01));
  EXPECT_EQ(buff["stack_max"], Value(10));
  psionic_hook("r_psychic_hood", "on_take_damage_psionic", hit(p, p, true, false, false, true));
  EXPECT_EQ(buff_stacks(p, "r_psychic_hood"), 0);
  for (int i = 0; i < 11; ++i) {
    psionic_hook("r_psychic_hood", "on_take_damage_psionic", hit(e, p, true, i % 2 == 1));
  }
  EXPECT_EQ(buff_stacks(e, "r_psychic_hood"), 10);
}

// Three Psionics, one stunned: two counterattacks, each half his own damage per second.
TEST_F(PsionicRelics, MindSpikeCounterattacksFromEveryFreePsionic) {
  start({"psionic", "psionic", "psionic", "basic"}, {"r_mind_spike"}, 2);
  park_enemies();
  o_combatant& e = *enemies()[0];
  e.toughness_realtime = 0;
  e.evasion_realtime = 0;
  const double dps[] = {40, 60, 80};
  for (int i = 0; i < 3; ++i) {
    fighter("psionic", i).dps_realtime = dps[i];
    fighter("psionic", i).crit_chance_realtime = 0;
  }
  fighter("psionic", 2).stun_timer = 1;
  relic_get_variables("r_mind_spike").set("chance", 1);
  const Value deflection =
      struct_create({{"source", e.id.value()}, {"target", fighter("basic").id.value()}});
  const double before = hp(e);
  psionic_hook("r_mind_spike", "on_deflect_dude", deflection);
  EXPECT_NEAR(before - hp(e), 20 + 30, 1e-6);
  EXPECT_NEAR(
      scoreboard_stat_get_total_for_dude_type_and_source("psionic", "damage_dealt", "r_mind_spike"),
      50, 1e-6);
  relic_get_variables("r_mind_spike").set("chance", 0);
  psionic_hook("r_mind_spike", "on_deflect_dude", deflection);
  EXPECT_NEAR(before - hp(e), 50, 1e-6);
}

// An enemy's attack deflected by a dude: the counterattack hurts the attacker and marks him with
// the mind spike, and draws no impact over him (the deflected attack itself lands nowhere).
TEST_F(PsionicRelics, AMindSpikeCounterDrawsItsMarkButNoImpact) {
  start({"psionic", "basic", "basic"}, {"r_mind_spike"}, 1);
  o_combatant& e = *enemies()[0];
  e.toughness_realtime = 0;
  e.evasion_realtime = e.deflection_realtime = e.block_realtime = 0;
  o_combatant& p = fighter("psionic");
  p.dps_realtime = 40;
  p.crit_chance_realtime = p.miss_chance_realtime = 0;
  o_combatant& deflector = fighter("basic");
  deflector.deflection_realtime = 1;
  deflector.evasion_realtime = deflector.block_realtime = 0;
  relic_get_variables("r_mind_spike").set("chance", 1);
  const double before = hp(e);
  deal_attack_damage(e, deflector.id.value(), false);
  EXPECT_NEAR(before - hp(e), 20, 1e-6) << "the counterattack landed";
  EXPECT_TRUE(struct_exists(MIND_SPIKE_SPRITES, string(e.id.value())));
  int impacts = 0;
  with<eff_impact>(eff_impact_object(), [&](eff_impact& fx) {
    impacts += fx.counted && fx.instance_target == e.id.value();
  });
  EXPECT_EQ(impacts, 0);
}

// Four dudes: the caster and the three others; ten dudes: the caster and five others.
TEST_F(PsionicRelics, DreamFortressBuffsTheCasterAndUpToFiveOthers) {
  for (const auto& [team, others] : std::vector<std::pair<int, int>>{{4, 3}, {10, 5}}) {
    SCOPED_TRACE(team);
    std::vector<const char*> roster = {"psionic"};
    for (int i = 1; i < team; ++i) roster.push_back("basic");
    start(roster, {"r_dream_fortress"}, 1);
    park_enemies();
    o_combatant& p = fighter("psionic");
    psionic_dude_cast_dream_fortress(p.id.value());
    EXPECT_EQ(buff_stacks(p, "r_dream_fortress"), 1);
    int buffed = 0;
    for (int i = 0; i < team - 1; ++i)
      buffed += buff_stacks(fighter("basic", i), "r_dream_fortress") > 0;
    EXPECT_EQ(buffed, others);
    relic_get_variables("r_dream_fortress").set("chance", 1);
    psionic_hook("r_dream_fortress", "on_evade_psionic", struct_create({{"target", p.id.value()}}));
    EXPECT_EQ(buff_stacks(p, "r_dream_fortress"), 2);
    engine_reset();
  }
}

// A reduction of 0 becomes 0.4, of 0.25 becomes 0.55; the prevented part is credited.
TEST_F(PsionicRelics, NeuralNetCutsTheDeflectedShare) {
  start({"psionic"}, {"r_neural_net"}, 1);
  for (const auto& [before, after] :
       std::vector<std::pair<double, double>>{{0, 0.4}, {0.25, 0.55}}) {
    const Value d = struct_create({{"base_damage", 100}, {"damage_reduction", before}});
    psionic_hook("r_neural_net", "pre_deflect_psionic", d);
    EXPECT_NEAR(real(d["damage_reduction"]), after, 1e-9) << before;
  }
  EXPECT_NEAR(scoreboard_stat_get_total_for_dude_type_and_source("psionic", "damage_prevented",
                                                                 "r_neural_net"),
              40 + 30, 1e-6);
  const Value none = struct_create({{"base_damage", 0}, {"damage_reduction", 0.1}});
  psionic_hook("r_neural_net", "pre_deflect_psionic", none);
  EXPECT_EQ(none["damage_reduction"], Value(0.1));
}

// Mental Wall stacks on direct, landed, undeflected hits only.
TEST_F(PsionicRelics, MentalWallHardensOnlyAgainstAttacks) {
  start({"psionic"}, {"r_mental_wall"}, 1);
  park_enemies();
  o_combatant& p = fighter("psionic");
  o_combatant& e = *enemies()[0];
  for (const Value& ignored : {hit(e, p, false), hit(e, p, true, true),
                               hit(e, p, true, false, true), hit(p, p, true, false, false, true)}) {
    psionic_hook("r_mental_wall", "on_take_damage_psionic", ignored);
  }
  EXPECT_EQ(buff_stacks(p, "r_mental_wall"), 0);
  psionic_hook("r_mental_wall", "on_take_damage_psionic", hit(e, p, true));
  EXPECT_EQ(buff_stacks(p, "r_mental_wall"), 1);
  EXPECT_EQ(relic_get_variables("r_mental_wall")["buff_struct"]["stack_max"], Value(20));
}

// A combat-start wave that taunts five enemies gives five stacks; a resisted taunt gives none.
TEST_F(PsionicRelics, MemoryCubeStacksOnEveryTaunt) {
  start({"psionic"}, {"r_memory_cube"}, 6);
  park_enemies();
  o_combatant& p = fighter("psionic");
  p.x = 50000;
  p.y = 50000;
  const std::vector<o_combatant*> e = enemies();
  for (size_t i = 0; i < e.size(); ++i) {
    e[i]->x = p.x + 100 + 50 * static_cast<double>(i);
    e[i]->y = p.y;
    e[i]->fixed_target = -4;
    e[i]->taunt_resistance_realtime = i == 5 ? 1 : 0;
  }
  with(p.id.value(), [] { psionic_dude_cast_mind_hijack(6); });
  EXPECT_EQ(buff_stacks(p, "r_memory_cube"), 5);
}

// Deflected hits 0.5 s apart give temporary health once; a third 1 s after the first again.
TEST_F(PsionicRelics, AntifragilityImplantGrantsOncePerCooldown) {
  start({"psionic"}, {"r_antifragility_implant"}, 1);
  park_enemies();
  o_combatant& p = fighter("psionic");
  o_combatant& e = *enemies()[0];
  EXPECT_EQ(p.get("antifragility_timestamp"), Value(-1000));
  psionic_hook("r_antifragility_implant", "on_take_damage_psionic", hit(e, p, true));
  EXPECT_FALSE(entity_has_buff(p.combatant_id, "r_antifragility_implant"));
  MATCH_TIMER_SLOMO = 10;
  psionic_hook("r_antifragility_implant", "on_take_damage_psionic", hit(e, p, false, true));
  EXPECT_TRUE(entity_has_buff(p.combatant_id, "r_antifragility_implant"));
  EXPECT_EQ(p.get("antifragility_timestamp"), Value(10));
  MATCH_TIMER_SLOMO = 10.5;
  psionic_hook("r_antifragility_implant", "on_take_damage_psionic", hit(e, p, false, true));
  EXPECT_EQ(p.get("antifragility_timestamp"), Value(10));
  MATCH_TIMER_SLOMO = 11;
  psionic_hook("r_antifragility_implant", "on_take_damage_psionic", hit(e, p, false, true));
  EXPECT_EQ(p.get("antifragility_timestamp"), Value(11));
}

// The three max-health relics each raise his template once per rebuild.
TEST_F(PsionicRelics, TheHealthRelicsRaiseHisMaximum) {
  start({"psionic"}, {"r_mental_wall", "r_memory_cube", "r_antifragility_implant"}, 1);
  const Value tmpl = stat_template_get("psionic");
  stat_template_recalculate_template(tmpl, false);
  const double plain = real(tmpl["stats"]["hpmax"]);
  stat_template_recalculate_template(tmpl, true);
  EXPECT_GT(real(tmpl["stats"]["hpmax"]), plain * 1.6);
}

// From the real start-up: a Psionic with all seven and two dudes against sturdy enemies; his
// combat-start wave feeds Memory Cube and hits on him weaken the attackers.
TEST_F(PsionicRelics, AllSevenActInASeededBattle) {
  start({"psionic", "basic", "basic"},
        {"r_psychic_hood", "r_mind_spike", "r_dream_fortress", "r_neural_net", "r_mental_wall",
         "r_memory_cube", "r_antifragility_implant"},
        5, 3, 20);
  o_combatant& p = fighter("psionic");
  EXPECT_EQ(p.get("antifragility_timestamp"), Value(-1000));
  double cube = 0, hood = 0;
  for (int f = 0; f < 60 * 6; ++f) {
    game_frames(1);
    cube = std::max(cube, buff_stacks(p, "r_memory_cube"));
    for (o_combatant* e : enemies()) hood = std::max(hood, buff_stacks(*e, "r_psychic_hood"));
  }
  EXPECT_GT(cube, 0);
  EXPECT_GT(hood, 0);
}

}  // namespace
