// The medic dude from the real start-up: his type, Triage's texts and scoreboard source, his
// set-up with and without the relics he reads, the damage he counts, the triggers that heal the
// most injured fighters of his side (several thresholds in one heal, the remainder kept, knocked
// out and summoned fighters left out), the seven medic relics through the callback bus, and a
// seeded battle in which he heals.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_healing.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/medic.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/warrior_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class MedicDude : public skirmada::testing::WarriorBattle {
 protected:
  static double healed_under_triage() {
    const Value v = SCOREBOARD_STATS["medic"]["healing_done"]["sources"]["medic_heal"]["value"];
    return v.is_undefined() ? 0 : real(v);
  }
  static void dealt(o_combatant& medic, double amount, bool self_inflicted = false) {
    call(medic.on_deal_damage,
         struct_create({{"amount", amount}, {"self_inflicted", self_inflicted}}));
  }
};

TEST_F(MedicDude, TheTypeTriageAndItsScoreboardSource) {
  fight({}, 1);
  const Value t = dude_type_get("medic");
  ASSERT_TRUE(t.is_struct_value());
  EXPECT_EQ(t["color"], Value(1360888));
  EXPECT_EQ(t["tags"].at(0), Value("warrior"));
  EXPECT_EQ(t["roles"].at(0), Value("healing"));
  EXPECT_EQ(t["get_thrown_sound"], Value("sfx_dude_medic_thrown"));
  const Value stats = t["stats"];
  EXPECT_EQ(stats["size"], Value(0));
  EXPECT_EQ(stats["hpmax"], Value(1.2));
  EXPECT_EQ(stats["speed"], Value(1.3));
  const Value v = t["synergies"].at(0)["variables"];
  EXPECT_EQ(v["healing"], Value(10));
  EXPECT_EQ(v["damage_threshold"], Value(50));
  EXPECT_EQ(v["num_zuvov"], Value(3));
  EXPECT_EQ(dude_synergy_get_name("medic"), "Triage");
  EXPECT_EQ(loctext("dude_synergy_desc_medic_0"),
            "The [c:v]Medic Dude[/c] [c:g]Heals[/c] the {variables|num_zuvov} most-injured "
            "[c:g]Roster Zarav[/c] for {variables|healing} every time he deals a total of "
            "{variables|damage_threshold} damage.");
  ASSERT_TRUE(MEDIC_HEAL_SCOREBOARD_SOURCE.is_struct_value());
  EXPECT_EQ(MEDIC_HEAL_SCOREBOARD_SOURCE["id"], Value("medic_heal"));
  EXPECT_EQ(MEDIC_HEAL_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_medic_0"));
  EXPECT_EQ(MEDIC_HEAL_SCOREBOARD_SOURCE["icon"], t["icon"]);
}

TEST_F(MedicDude, SetUpReadsTriageAndTheRelicsOwnedThen) {
  struct Case {
    std::vector<const char*> relics;
    double amount, targets, chance;
  } cases[] = {
      {{}, 10, 3, 0},
      {{"rubber_glove"}, 15, 4, 0},
      {{"morphine"}, 10, 3, 0.3},
      {{"rubber_glove", "morphine"}, 15, 4, 0.3},
  };
  for (const Case& c : cases) {
    fight({"medic"}, 1, {});
    for (const char* r : c.relics) own(r);
    o_combatant& m = of_type("medic");
    call(m.on_setup);
    EXPECT_EQ(var(m, "medic_damage_dealt"), 0);
    EXPECT_EQ(var(m, "medic_damage_threshold"), 50);
    EXPECT_DOUBLE_EQ(var(m, "heal_amount"), c.amount);
    EXPECT_DOUBLE_EQ(var(m, "heal_num_zuvov"), c.targets);
    EXPECT_DOUBLE_EQ(var(m, "morphine_chance"), c.chance);
    // Morphine's share and seconds whether it is owned or not.
    EXPECT_DOUBLE_EQ(var(m, "morphine_healing"), 2.0);
    EXPECT_DOUBLE_EQ(var(m, "morphine_duration"), 3);
    leave();
  }
}

TEST_F(MedicDude, DealtDamageCountsUnlessSelfInflictedOrDown) {
  fight({"medic"}, 1);
  o_combatant& m = of_type("medic");
  variable_instance_set(m.id.value(), "medic_damage_threshold", 1e9);  // no trigger meanwhile
  dealt(m, 20);
  dealt(m, 15, true);
  dealt(m, 7);
  EXPECT_DOUBLE_EQ(var(m, "medic_damage_dealt"), 27);
  m.alive = false;
  dealt(m, 100);
  m.alive = true;
  EXPECT_DOUBLE_EQ(var(m, "medic_damage_dealt"), 27);
}

TEST_F(MedicDude, ATriggerHealsTheMostInjuredForEveryThresholdAndKeepsTheRest) {
  fight({"medic", "basic", "basic", "basic", "basic"}, 1);
  o_combatant& m = of_type("medic");
  std::vector<o_combatant*> side = dudes();
  ASSERT_EQ(side.size(), 6u);  // the medic and five regular dudes
  // Fractions: the medic 0.9, the regulars 0.5, 0.2, 0.7, 0.3 and a knocked-out one.
  const double fractions[] = {0.5, 0.2, 0.7, 0.3};
  std::vector<o_combatant*> regulars;
  for (o_combatant* f : side) {
    if (f != &m) regulars.push_back(f);
  }
  set_fraction(m, 0.9);
  for (size_t i = 0; i < 4; ++i) set_fraction(*regulars[i], fractions[i]);
  set_fraction(*regulars[4], 0);
  regulars[4]->alive = false;
  std::vector<double> before;
  for (o_combatant* f : regulars) before.push_back(f->record_hp());
  const double medic_before = m.record_hp();
  // 130 dealt: one trigger worth two thresholds, 30 kept.
  dealt(m, 130);
  call(m.on_step);
  EXPECT_DOUBLE_EQ(var(m, "medic_damage_dealt"), 30);
  // The three lowest fractions (0.2, 0.3, 0.5) each gain 2 x 10 in one heal.
  const double gains[] = {20, 20, 0, 20, 0};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(regulars[i]->record_hp() - before[i], gains[i], 1e-9) << i;
  }
  EXPECT_DOUBLE_EQ(m.record_hp(), medic_before);
  EXPECT_NEAR(healed_under_triage(), 60, 1e-9);
  // 30 more makes exactly one threshold: nothing kept.
  dealt(m, 20);
  call(m.on_step);
  EXPECT_DOUBLE_EQ(var(m, "medic_damage_dealt"), 0);
  EXPECT_NEAR(healed_under_triage(), 90, 1e-9);
  // Below a threshold: nothing happens.
  dealt(m, 49.9);
  call(m.on_step);
  EXPECT_DOUBLE_EQ(var(m, "medic_damage_dealt"), 49.9);
  EXPECT_NEAR(healed_under_triage(), 90, 1e-9);
}

// Damage a hair under the threshold, which the engine's tolerant comparison takes for the
// threshold itself, makes no whole threshold: no trigger, no heal effect, no sound, the damage
// kept; the threshold itself triggers.
TEST_F(MedicDude, DamageAHairUnderTheThresholdMakesNoEmptyTrigger) {
  const auto effects = [] {
    int n = 0;
    with<eff_healing>(eff_healing_object(), [&](eff_healing&) { ++n; });
    return n;
  };
  struct Case {
    double dealt;
    bool heals;
  };
  for (const Case& c : {Case{49.999995, false}, Case{50, true}}) {
    SCOPED_TRACE(c.dealt);
    fight({"medic"}, 1);
    o_combatant& m = of_type("medic");
    o_combatant& regular = of_type("basic");
    set_fraction(m, 0.5);
    set_fraction(regular, 0.5);
    const double hp = regular.record_hp();
    const int shown = effects();
    variable_instance_set(m.id.value(), "medic_damage_dealt", c.dealt);
    call(m.on_step);
    EXPECT_EQ(regular.record_hp() > hp, c.heals);
    EXPECT_EQ(effects() > shown, c.heals);
    EXPECT_DOUBLE_EQ(var(m, "medic_damage_dealt"), c.heals ? 0 : c.dealt);
    leave();
  }
}

TEST_F(MedicDude, HeHealsHimselfWhenMostInjuredAndHandSanitizerShieldsHim) {
  fight({"medic"}, 1, {"hand_sanitizer"});
  o_combatant& m = of_type("medic");
  o_combatant& regular = of_type("basic");
  set_fraction(m, 0.1);
  set_fraction(regular, 0.6);
  const double hp = m.record_hp();
  dealt(m, 150);  // three thresholds
  call(m.on_step);
  EXPECT_NEAR(m.record_hp() - hp, 30, 1e-9);
  // 0.1 of his max HP per threshold, as temporary health for 2 seconds.
  EXPECT_NEAR(temp_hp(m), 0.3 * real(m.stats["hpmax"]), 1e-6);
}

// A summon is no candidate: the quantum's echo, the most injured of the side, is left as it is
// and the three others are healed, the medic at 0.9 included.
TEST_F(MedicDude, ATemporaryFighterIsNeverHealedHoweverInjured) {
  fight({"medic", "quantum"}, 1);
  o_combatant& m = of_type("medic");
  o_combatant& q = of_type("quantum");
  o_combatant& regular = of_type("basic");
  if (array_length(q.get("echo_instances")) == 0) {
    q.set("echo_summon_cooldown_timer", 0);
    call(q.on_step);
  }
  o_combatant& echo = of_type("echo");
  ASSERT_TRUE(echo.temporary);
  ASSERT_EQ(echo.friendly_object, m.friendly_object);
  const std::vector<std::pair<o_combatant*, double>> side = {
      {&echo, 0.05}, {&regular, 0.3}, {&q, 0.6}, {&m, 0.9}};
  std::vector<double> before;
  for (const auto& [f, fraction] : side) {
    set_fraction(*f, fraction);
    before.push_back(f->record_hp());
  }
  dealt(m, 50);
  call(m.on_step);
  const double gains[] = {0, 10, 10, 10};
  for (size_t i = 0; i < side.size(); ++i) {
    EXPECT_NEAR(side[i].first->record_hp() - before[i], gains[i], 1e-9)
        << string(side[i].first->type);
  }
}

// A medic and a regular dude against enemies, a seed deciding the battle: the triage healing
// booked each second and the end.
std::string medic_battle(double seed) {
  return skirmada::testing::seeded_battle_trace(seed, {"medic", "basic"}, {}, [] {
    const Value v = SCOREBOARD_STATS["medic"]["healing_done"]["sources"]["medic_heal"]["value"];
    return engine::string(v.is_undefined() ? Value(0) : v) + ";";
  });
}

TEST_F(MedicDude, ASeededBattleHealsUnderTriageTheSameEachTime) {
  const auto in_child = [](double seed) {
    return skirmada::testing::text_from_child_process([seed] { return medic_battle(seed); });
  };
  const std::string first = in_child(46);
  EXPECT_EQ(in_child(46), first);
  EXPECT_NE(first.substr(0, first.find(" state")).find_first_of("123456789"), std::string::npos)
      << first;
}

// --- The class relics ---------------------------------------------------------------------------

class MedicRelics : public skirmada::testing::WarriorBattle {
 protected:
  static double stat_of(const char* type, const char* stat) {
    return real(stat_template_get(type)["stats"][stat]);
  }
  // A triage heal of the medic on the target, or one of no source.
  static void triage(o_combatant& medic, o_combatant& target, double amount) {
    heal(target.id.value(), medic.id.value(), amount, undefined, undefined, undefined,
         MEDIC_HEAL_SCOREBOARD_SOURCE);
  }
};

TEST_F(MedicRelics, TheSevenAreRegisteredInOrderWithTheirVariablesAndTexts) {
  fight({}, 1);
  struct Row {
    const char* id;
    const char* name;
    std::vector<std::pair<const char*, double>> variables;
  } rows[] = {
      {"rubber_glove", "Rubber Glove", {{"heal_bonus", 0.5}, {"extra_targets", 1}}},
      {"medical_bag", "Medical Bag", {{"hp_proportion", 0.15}, {"heal_percent", 0.5}}},
      {"death_mask",
       "Death Mask",
       {{"bonus", 0.3}, {"toughness_bonus", 0.15}, {"health_threshold", 0.25}, {"duration", 3}}},
      {"epinephrine", "Epinephrine", {{"bonus", 0.05}, {"stack_max", 4}, {"duration", 5}}},
      {"morphine", "Morphine", {{"chance", 0.3}, {"duration", 3}, {"proportion", 2.0}}},
      {"hand_sanitizer",
       "Hand Sanitizer",
       {{"hp_bonus", 0.2}, {"temp_health", 0.1}, {"duration", 2}}},
      {"tourniquet",
       "Tourniquet",
       {{"health_threshold", 0.3}, {"attack_speed_bonus", 0.3}, {"duration", 3}}},
  };
  const double first = array_get_index(RELIC_IDS, Value("rubber_glove"));
  ASSERT_GE(first, 0);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(array_get_index(RELIC_IDS, Value(r.id)), first + static_cast<double>(i)) << r.id;
    EXPECT_EQ(relic_get_name(r.id), r.name);
    const Value v = relic_get_variables(r.id);
    const std::vector<std::string> all = struct_get_names_list(v);
    for (size_t n = 0; n < r.variables.size(); ++n) {
      EXPECT_EQ(all.at(n), r.variables[n].first) << r.id;
      EXPECT_DOUBLE_EQ(real(v[r.variables[n].first]), r.variables[n].second) << r.id;
    }
    EXPECT_EQ(relic_get(r.id)["requirements"]["dude_types"], Value("medic")) << r.id;
    EXPECT_GE(real(relic_get_icon(r.id)), 0) << r.id;
  }
  EXPECT_EQ(loctext("relic_rubber_glove_desc"),
            "The [c:v]Medic Dude's[/c] [c:g]Triage[/c] gains {variables|heal_bonus|percent} "
            "increased [c:g]Healing[/c], and it targets {variables|extra_targets} additional "
            "Dude.");
  // The medic comes before the knight among the warrior class sets.
  EXPECT_LT(first, array_get_index(RELIC_IDS, Value("bagpipes")));
}

TEST_F(MedicRelics, MedicalBagHealsHalfAHeavyHitHeSurvives) {
  fight({"medic"}, 1, {"medical_bag", "death_mask", "epinephrine"});
  o_combatant& m = of_type("medic");
  const double max = real(m.stats["hpmax"]);
  struct {
    double start, hit, gain;
  } cases[] = {
      {0.8, 0.15, 0.075},  // exactly 15 %: half of it back
      {0.8, 0.14, 0},
      {0.1, 0.5, 0},  // knocked out by it
  };
  for (const auto& c : cases) {
    set_fraction(m, c.start);
    relic_trigger_effect_type("medical_bag", "on_take_damage_medic",
                              struct_create({{"target", m.id.value()}, {"amount", c.hit * max}}));
    if (c.start > c.hit) {
      EXPECT_NEAR(m.record_hp(), c.start * max + c.gain * max, 1e-9) << c.hit;
    }
  }
  // Through the damage pipeline: the hit lands, then half of it comes back.
  set_fraction(m, 0.8);
  hit(m, 0.2);
  EXPECT_NEAR(m.record_hp(), 0.7 * max, 1e-6);
  // The bag's heal is no Triage: neither Death Mask nor Epinephrine answer it.
  EXPECT_EQ(stacks(m, "death_mask"), 0);
  EXPECT_EQ(stacks(m, "epinephrine"), 0);
}

TEST_F(MedicRelics, DeathMaskAndEpinephrineAnswerTriageHealsOnly) {
  fight({"medic", "basic"}, 1, {"death_mask", "epinephrine"});
  o_combatant& m = of_type("medic");
  o_combatant& a = of_type("basic", 0);
  o_combatant& b = of_type("basic", 1);
  EXPECT_EQ(relic_get_variables("death_mask")["buff_struct"]["stats"]["toughness"], Value(0.15));
  EXPECT_EQ(relic_get_variables("epinephrine")["buff_struct"]["stack_max"], Value(4));
  set_fraction(a, 0.25);
  set_fraction(b, 0.26);
  triage(m, a, 1);
  triage(m, b, 1);
  EXPECT_EQ(stacks(a, "death_mask"), 1);
  EXPECT_EQ(stacks(b, "death_mask"), 0);
  // Five triage heals leave four Epinephrine stacks; a heal of no source adds none.
  for (int i = 0; i < 4; ++i) triage(m, a, 1);
  EXPECT_EQ(stacks(a, "epinephrine"), 4);
  set_fraction(b, 0.1);
  heal(b.id.value(), m.id.value(), 1);
  EXPECT_EQ(stacks(b, "epinephrine"), 1);  // only the triage heal before
  EXPECT_EQ(stacks(b, "death_mask"), 0);
}

TEST_F(MedicRelics, TourniquetSpeedsEveryMedicWhenOneDropsBelowThreshold) {
  fight({"medic", "medic"}, 1, {"tourniquet"});
  struct {
    double before, after;
    bool fires;
  } cases[] = {{0.31, 0.29, true}, {0.29, 0.2, false}, {1.0, 0.0, true}, {0.5, 0.31, false}};
  for (const auto& c : cases) {
    global_buff_expire_id("medic", "tourniquet");
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    relic_trigger_effect_type("tourniquet", "on_take_damage_medic",
                              struct_create({{"target", of_type("medic").id.value()},
                                             {"prior_hp_percent", c.before},
                                             {"new_hp_percent", c.after}}));
    EXPECT_EQ(global_buff_get_stacks("medic", "tourniquet"), c.fires ? 1 : 0) << c.before;
    EXPECT_EQ(skirmada::testing::flashes("tourniquet"), c.fires ? 1 : 0) << c.before;
  }
  const Value buff = relic_get_variables("tourniquet")["buff_struct"];
  EXPECT_EQ(buff["global_type"], Value("medic"));
  EXPECT_EQ(buff["stats"]["attack_speed"], Value(0.3));
}

TEST_F(MedicRelics, HandSanitizerRaisesTheMedicsMaxHp) {
  fight({"medic"}, 1);
  const double hp = stat_of("medic", "hpmax");
  const double basic = stat_of("basic", "hpmax");
  own("hand_sanitizer");
  EXPECT_NEAR(stat_of("medic", "hpmax"), std::ceil(hp * 1.2 - 1e-9), 1e-9);
  EXPECT_EQ(stat_of("basic", "hpmax"), basic);
}

}  // namespace
