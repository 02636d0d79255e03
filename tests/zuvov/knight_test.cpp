// The knight dude from the real start-up: his type and ability texts, his set-up with and
// without the relics he reads, his taunt period (farthest enemies first, locked enemies left out,
// the speed buff on each taunted enemy, an overshoot dropped), his seven class relics through the
// callback bus, and a seeded battle that taunts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/healing.h"
#include "src/combat/taunting.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/knight.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/warrior_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class KnightDude : public skirmada::testing::WarriorBattle {
 protected:
  // The knight at the origin and the enemies at the given edge distances from him along the x
  // axis (enemy radius and his own taken into account), each free of any lock.
  static std::vector<o_combatant*> line_up(o_combatant& knight, const std::vector<double>& gaps) {
    place(knight, 0, 0);
    std::vector<o_combatant*> foes = enemies();
    EXPECT_GE(foes.size(), gaps.size());
    for (size_t i = 0; i < foes.size(); ++i) {
      o_combatant& e = *foes[i];
      const double gap = i < gaps.size() ? gaps[i] : 5000;
      place(e, knight.radius + e.radius + gap, 0);
      e.fixed_target = noone;
      e.taunt_resistance_realtime = 0;
    }
    return foes;
  }
};

TEST_F(KnightDude, TheTypeCarriesItsDefinitionAndTauntingPresence) {
  fight({}, 1);
  const Value t = dude_type_get("knight");
  ASSERT_TRUE(t.is_struct_value());
  EXPECT_EQ(t["color"], Value(6064858));
  EXPECT_EQ(t["tags"].at(0), Value("warrior"));
  EXPECT_EQ(t["get_thrown_sound"], Value("sfx_dude_knight_thrown"));
  EXPECT_EQ(t["recruit_sound"], Value("sfx_dude_knight_recruit"));
  EXPECT_EQ(t["roles"].at(0), Value("tank"));
  const Value stats = t["stats"];
  EXPECT_EQ(stats["size"], Value(3));
  EXPECT_EQ(stats["hpmax"], Value(2.3));
  EXPECT_EQ(stats["attack_speed"], Value(0.8));
  EXPECT_EQ(stats["dps"], Value(1.0));
  EXPECT_EQ(stats["speed"], Value(0.75));
  EXPECT_EQ(stats["crit_chance"], Value(0.05));
  EXPECT_EQ(loctext("dude_synergy_desc_knight_0"),
            "Every {variables|duration} seconds, the [c:v]Knight Dude[/c] [c:g]Taunts[/c] "
            "{variables|num_enemies} nearby enemies to focus their attacks on him.");
  const Value s = t["synergies"].at(0);
  EXPECT_EQ(s["variables"]["radius"], Value(800));
  EXPECT_EQ(s["variables"]["duration"], Value(3));
  EXPECT_EQ(s["variables"]["num_enemies"], Value(5));
  EXPECT_EQ(s["glossary"].at(0), Value("gt_taunt"));
  EXPECT_EQ(dude_synergy_get_name("knight"), "Taunting Presence");
  // The warrior run, the knight after the general.
  const auto at = [](const char* id) { return array_get_index(DUDE_TYPE_IDS, Value(id)); };
  const char* run[] = {"ninja", "samurai", "general", "knight", "viking", "medic", "spartan"};
  for (int i = 1; i < 7; ++i) EXPECT_EQ(at(run[i]), at(run[0]) + i) << run[i];
}

TEST_F(KnightDude, SetUpReadsTheAbilityAndTheTwoRelicsOwnedThen) {
  struct Case {
    std::vector<const char*> relics;
    double range_multiplier, extra_enemies;
    double radius, count;
  } cases[] = {
      {{}, 1.5, 2, 800, 5},
      {{"bagpipes", "scroll_of_mockery"}, 1.0, 0, 800, 5},  // the registered values change nothing
      {{"bagpipes", "scroll_of_mockery"}, 1.5, 2, 1200, 7},
      {{"bagpipes"}, 0.5, 2, 400, 5},
  };
  for (const Case& c : cases) {
    fight({"knight"}, 1);
    skirmada::testing::tune("bagpipes", "range_multiplier", c.range_multiplier);
    skirmada::testing::tune("scroll_of_mockery", "extra_enemies", c.extra_enemies);
    for (const char* r : c.relics) own(r);
    o_combatant& k = of_type("knight");
    call(k.on_setup);
    EXPECT_DOUBLE_EQ(var(k, "taunt_radius"), c.radius);
    EXPECT_DOUBLE_EQ(var(k, "taunt_num_enemies"), c.count);
    EXPECT_DOUBLE_EQ(var(k, "taunt_maxcool"), 3);
    EXPECT_GE(var(k, "taunt_cooldown"), 0);
    EXPECT_LT(var(k, "taunt_cooldown"), 1.5);
    skirmada::testing::tune("bagpipes", "range_multiplier", 1.0);
    skirmada::testing::tune("scroll_of_mockery", "extra_enemies", 0);
    leave();
  }
}

TEST_F(KnightDude, APeriodTauntsTheFarthestFiveFreeEnemiesWithinReachAndSpeedsThem) {
  fight({"knight"}, 8);
  o_combatant& k = of_type("knight");
  // Seven within 800 pixels edge to edge (one of them locked onto the regular dude), one beyond.
  std::vector<o_combatant*> foes = line_up(k, {100, 200, 300, 400, 500, 600, 800, 801});
  o_combatant& regular = of_type("basic");
  foes[5]->fixed_target = regular.id.value();
  variable_instance_set(k.id.value(), "taunt_cooldown", 0.02);
  call(k.on_step, undefined, 0.05);
  // The overshoot to -0.03 is dropped: a full period follows.
  EXPECT_DOUBLE_EQ(var(k, "taunt_cooldown"), 3);
  const Value me = k.id.value();
  // Taunted: 800, 500, 400, 300, 200 (the locked one at 600 and the nearest at 100 left).
  const bool expected[] = {false, true, true, true, true, false, true, false};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(foes[i]->fixed_target == me, expected[i]) << i;
    EXPECT_EQ(stacks(*foes[i], "taunt_speed"), expected[i] ? 1 : 0) << i;
    if (expected[i]) {
      EXPECT_NEAR(foes[i]->fixed_target_timer, 2.5, 1e-9) << i;
    }
  }
  EXPECT_EQ(foes[5]->fixed_target, regular.id.value());
  // A step within the period taunts nothing more.
  foes[0]->fixed_target = noone;
  call(k.on_step, undefined, 0.05);
  EXPECT_DOUBLE_EQ(var(k, "taunt_cooldown"), 2.95);
  EXPECT_EQ(foes[0]->fixed_target, Value(noone));
  // The next period skips those still locked onto him and takes the free one.
  variable_instance_set(k.id.value(), "taunt_cooldown", 0);
  call(k.on_step, undefined, 0.05);
  EXPECT_EQ(foes[0]->fixed_target, me);
  EXPECT_EQ(stacks(*foes[0], "taunt_speed"), 1);
}

TEST_F(KnightDude, AResistedTauntGivesNoSpeedBuff) {
  fight({"knight"}, 2);
  o_combatant& k = of_type("knight");
  std::vector<o_combatant*> foes = line_up(k, {100, 200});
  foes[1]->taunt_resistance_realtime = 1;  // always resists
  variable_instance_set(k.id.value(), "taunt_cooldown", 0);
  call(k.on_step);
  EXPECT_EQ(foes[0]->fixed_target, k.id.value());
  EXPECT_EQ(stacks(*foes[0], "taunt_speed"), 1);
  EXPECT_EQ(foes[1]->fixed_target, Value(noone));
  EXPECT_EQ(stacks(*foes[1], "taunt_speed"), 0);
}

// Two knights against enemies of a battle that a seed decides: the enemies' locks onto either
// knight each second, and the end.
std::string knight_battle(double seed) {
  return skirmada::testing::seeded_battle_trace(seed, {"knight", "knight"}, {}, [] {
    int locked = 0, sped = 0;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (const o_combatant* t = combatant_instance(e.fixed_target);
          t && t->type == Value("knight")) {
        ++locked;
      }
      sped += entity_has_buff(e.combatant_id, "taunt_speed");
    });
    return std::to_string(locked) + "/" + std::to_string(sped) + ";";
  });
}

TEST_F(KnightDude, ASeededBattleOfTwoKnightsTauntsTheSameEachTime) {
  const auto in_child = [](double seed) {
    return skirmada::testing::text_from_child_process([seed] { return knight_battle(seed); });
  };
  const std::string first = in_child(46);
  EXPECT_EQ(in_child(46), first);
  // The enemies were drawn to the knights: some second shows locks onto them.
  EXPECT_NE(first.substr(0, first.find(" state")).find_first_of("123456789"), std::string::npos)
      << first;
  EXPECT_NE(first.find("state 3"), std::string::npos) << first;
}

// --- The class relics ---------------------------------------------------------------------------

class KnightRelics : public skirmada::testing::WarriorBattle {
 protected:
  static double stat_of(const char* type, const char* stat) {
    return real(stat_template_get(type)["stats"][stat]);
  }
};

TEST_F(KnightRelics, TheSevenAreRegisteredInOrderWithTheirNamesVariablesAndRequirement) {
  fight({}, 1);
  struct Row {
    const char* id;
    const char* name;
    std::vector<std::pair<const char*, double>> variables;
  } rows[] = {
      {"bagpipes", "Bagpipes", {{"chance", 0.2}, {"range_multiplier", 1.0}, {"toughness", 0.1}}},
      {"scroll_of_mockery",
       "Scroll of Mockery",
       {{"extra_enemies", 0}, {"hp_bonus", 0.2}, {"crit_exposure", 0.1}, {"duration", 3}}},
      {"sturdy_helmet", "Great Helm", {{"temp_health_percent", 0.03}, {"duration", 3}}},
      {"chestplate",
       "Chestplate",
       {{"damage_threshold", 0.05}, {"temp_health_percent", 0.4}, {"duration", 3}}},
      {"blacksmith_hammer", "Blacksmith's Hammer", {{"hp_bonus", 0.3}, {"damage", 0.4}}},
      {"r_ablative_shield", "Ablative Shield", {{"temp_health_percent", 1.0}, {"duration", 3}}},
      {"belted_greaves",
       "Belted Greaves",
       {{"toughness", 0.1}, {"toughness_per", 0.01}, {"toughness_max", 0.1}}},
  };
  const double first = array_get_index(RELIC_IDS, Value("bagpipes"));
  ASSERT_GE(first, 0);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(array_get_index(RELIC_IDS, Value(r.id)), first + static_cast<double>(i)) << r.id;
    EXPECT_EQ(relic_get_name(r.id), r.name);
    const Value v = relic_get_variables(r.id);
    std::vector<std::string> names;
    for (const auto& [name, value] : r.variables) {
      EXPECT_DOUBLE_EQ(real(v[name]), value) << r.id << " " << name;
      names.push_back(name);
    }
    const std::vector<std::string> all = struct_get_names_list(v);
    for (size_t n = 0; n < names.size(); ++n) EXPECT_EQ(all.at(n), names[n]) << r.id;
    const Value need = relic_get(r.id)["requirements"]["dude_types"];
    EXPECT_TRUE(need == Value("knight") || (need.is_array() && need.at(0) == Value("knight")))
        << r.id;
    EXPECT_TRUE(relic_get_icon(r.id).is_numeric()) << r.id;
    EXPECT_GE(real(relic_get_icon(r.id)), 0) << r.id;
  }
  EXPECT_TRUE(relic_get("sturdy_helmet")["requirements"]["dude_types"].is_array());
  EXPECT_NE(relic_get_icon("r_ablative_shield"), relic_get_icon("belted_greaves"));
  EXPECT_EQ(
      loctext("relic_bagpipes_desc"),
      "The [c:v]Knight Dude[/c] gains {variables|toughness|percent} [c:g]Toughness[/c], and he "
      "now has a {variables|chance|percent} chance when dealing [c:g]Direct Damage[/c] to "
      "[c:g]Taunt[/c] a nearby enemy.");
}

TEST_F(KnightRelics, StatHooksRaiseTheKnightAndGreavesShareToughnessWithTheRoster) {
  // Five knights: 0.05 toughness for every type on the roster, the knight's own 0.1 from each
  // of Bagpipes and Greaves first; Scroll and Hammer multiply his max HP by 1.2 and 1.3.
  fight({"knight", "knight", "knight", "knight", "knight"}, 1);
  const double knight_t = stat_of("knight", "toughness");
  const double basic_t = stat_of("basic", "toughness");
  const double knight_hp = stat_of("knight", "hpmax");
  const double basic_hp = stat_of("basic", "hpmax");
  for (const char* r : {"bagpipes", "belted_greaves", "scroll_of_mockery", "blacksmith_hammer"}) {
    own(r);
  }
  EXPECT_NEAR(stat_of("knight", "toughness"), 1 - (1 - knight_t) * 0.9 * 0.9 * 0.95, 1e-9);
  EXPECT_NEAR(stat_of("basic", "toughness"), 1 - (1 - basic_t) * 0.95, 1e-9);
  EXPECT_NEAR(stat_of("knight", "hpmax"), knight_hp * 1.56, 1e-9);
  EXPECT_NEAR(stat_of("basic", "hpmax"), basic_hp, 1e-9);
  // The sidebar counter shows the knights that count: five here.
  relic_get("belted_greaves")["frame_callbacks"]["callback"](Args());
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["belted_greaves"], Value(5));
  leave();
  // Twelve knights: the share stops at 0.1 and the counter at 10.
  fight({"knight", "knight", "knight", "knight", "knight", "knight", "knight", "knight", "knight",
         "knight", "knight", "knight"},
        1, {"belted_greaves"});
  EXPECT_NEAR(stat_of("basic", "toughness"), 1 - (1 - basic_t) * 0.9, 1e-9);
  relic_get("belted_greaves")["frame_callbacks"]["callback"](Args());
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["belted_greaves"], Value(10));
}

TEST_F(KnightRelics, TauntsByTheKnightExposeTheTauntedAndGiveTheTaunterTemporaryHealth) {
  fight({"knight"}, 3, {"scroll_of_mockery", "sturdy_helmet"});
  o_combatant& k = of_type("knight");
  std::vector<o_combatant*> foes = enemies();
  place(k, 0, 0);
  for (size_t i = 0; i < foes.size(); ++i) {
    place(*foes[i], k.radius + foes[i]->radius + 100 * static_cast<double>(i + 1), 0);
    foes[i]->fixed_target = noone;
    foes[i]->taunt_resistance_realtime = 0;
  }
  const Value buff = relic_get_variables("scroll_of_mockery")["buff_struct"];
  EXPECT_EQ(buff["id"], Value("scroll_of_mockery"));
  EXPECT_EQ(buff["duration"], Value(3));
  EXPECT_EQ(buff["stack_max"], Value(1));
  EXPECT_EQ(buff["stats"]["crittable"], Value(0.1));
  EXPECT_EQ(temp_hp(k), 0);
  // A period of his own that taunts one enemy, the farthest.
  variable_instance_set(k.id.value(), "taunt_cooldown", 0);
  variable_instance_set(k.id.value(), "taunt_num_enemies", 1);
  call(k.on_step);
  const o_combatant& taunted = *foes.back();  // the farthest of the three
  EXPECT_EQ(taunted.fixed_target, k.id.value());
  EXPECT_EQ(stacks(taunted, "scroll_of_mockery"), 1);
  EXPECT_NEAR(temp_hp(k), 0.03 * real(k.stats["hpmax"]), 1e-9);
  // A taunt by an enemy grants nothing.
  const double before = temp_hp(k);
  with(foes[0]->id.value(), [] { taunt_enemies_in_range(5000, 1, 3); });
  EXPECT_DOUBLE_EQ(temp_hp(k), before);
}

TEST_F(KnightRelics, BagpipesTauntTheNearestFreeEnemyOnADirectHit) {
  fight({"knight"}, 3, {"bagpipes"});
  skirmada::testing::tune("bagpipes", "chance", 1);
  o_combatant& k = of_type("knight");
  std::vector<o_combatant*> foes = enemies();
  place(k, 0, 0);
  const double gaps[] = {400, 200, 900};
  for (size_t i = 0; i < 3; ++i) {
    place(*foes[i], k.radius + foes[i]->radius + gaps[i], 0);
    foes[i]->fixed_target = noone;
    foes[i]->taunt_resistance_realtime = 0;
  }
  foes[1]->fixed_target = of_type("basic").id.value();  // the nearest is locked already
  const Value indirect = struct_create(
      {{"source", k.id.value()}, {"target", foes[2]->id.value()}, {"direct_attack", false}});
  relic_trigger_effect_type("bagpipes", "on_deal_damage_knight", indirect);
  EXPECT_EQ(foes[0]->fixed_target, Value(noone));
  const Value direct = struct_create(
      {{"source", k.id.value()}, {"target", foes[2]->id.value()}, {"direct_attack", true}});
  relic_trigger_effect_type("bagpipes", "on_deal_damage_knight", direct);
  EXPECT_EQ(foes[0]->fixed_target, k.id.value());
  EXPECT_NEAR(foes[0]->fixed_target_timer, 3, 1e-9);
  EXPECT_EQ(foes[2]->fixed_target, Value(noone));
  skirmada::testing::tune("bagpipes", "chance", 0.2);
}

TEST_F(KnightRelics, ChestplateHammerAndShieldTurnHitsAndHealsIntoTemporaryHealth) {
  fight({"knight"}, 1, {"chestplate", "blacksmith_hammer", "r_ablative_shield"});
  o_combatant& k = of_type("knight");
  o_combatant& foe = *enemies().front();
  const double max = real(k.stats["hpmax"]);
  const auto clear = [&] {
    for (const char* id : {"chestplate", "test_shield", "r_ablative_shield"}) {
      buff_remove_all_with_id(k.combatant_id, id);
    }
  };
  // Chestplate: a hit of exactly 5 % of his max HP qualifies (40 % of it as temporary health),
  // one a little smaller does not.
  struct {
    double amount, temp;
  } hits[] = {{max * 0.05, max * 0.05 * 0.4}, {max * 0.0499, 0}, {max * 0.06, max * 0.06 * 0.4}};
  for (const auto& h : hits) {
    clear();
    relic_trigger_effect_type("chestplate", "on_take_damage_knight",
                              struct_create({{"target", k.id.value()}, {"amount", h.amount}}));
    EXPECT_NEAR(temp_hp(k), h.temp, 1e-9) << h.amount;
  }
  // Blacksmith's Hammer: a direct crit while he holds 50 temporary health hits for 20 more;
  // he keeps the 50. Nothing without temporary health or on a crit that is not direct.
  clear();
  foe.toughness_realtime = 0;
  foe.vulnerability_realtime = 1;
  const auto crit = [&](bool direct) {
    const double before = foe.record_hp();
    relic_trigger_effect_type("blacksmith_hammer", "on_deal_damage_knight",
                              struct_create({{"source", k.id.value()},
                                             {"target", foe.id.value()},
                                             {"crit", true},
                                             {"direct_attack", direct}}));
    return before - foe.record_hp();
  };
  EXPECT_EQ(crit(true), 0);
  buff_apply_temp_health(k.combatant_id, "test_shield", 50, 10);
  const double dealt = crit(true);
  EXPECT_GE(dealt, 20 - 1e-9);  // 20, or a crit of it
  EXPECT_TRUE(std::abs(dealt - 20) < 1e-6 || dealt > 20) << dealt;
  EXPECT_NEAR(temp_hp(k), 50, 1e-9);
  EXPECT_EQ(crit(false), 0);
  // Ablative Shield, through the heal pipeline: a heal of 50 received gives 50 for 3 seconds.
  clear();
  combatant_hp_set_percent(k.combatant_struct, 0.5);
  heal(k.id.value(), k.id.value(), 50);
  EXPECT_NEAR(temp_hp(k), 50, 1e-9);
}

}  // namespace
