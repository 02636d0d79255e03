// The electrician dude from the real start-up: his type, text and scoreboard source and his seven
// class relics in the employed family's order; Static Charges from direct hits and their
// discharge, with the chained, speed and tape relics; the Fuzzy Socks' distance, Circuit Breaker's
// escape and Conduit's head start; and a seeded battle in which he charges and discharges on his
// own. Tuning values are changed from the shipped ones where a constant could stand in for one.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/eff_static_discharge.h"
#include "src/combat/effects/eff_stunned.h"
#include "src/combat/o_combatant.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/electrician_dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/items/small_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

const std::vector<std::string> kElectricianRelics = {
    "r_fuzzy_socks",     "r_lightning_rod", "r_wire_stripper",  "r_ground_wire",
    "r_circuit_breaker", "r_conduit",       "r_electrical_tape"};

double charges(const o_combatant& f) {
  return entity_get_buff_stacks(f.combatant_id, "buff_static").number();
}

double source_value(const char* type, const char* stat, const char* source) {
  const Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
  return v.is_undefined() ? 0 : v.number();
}

int beams() {
  int n = 0;
  engine::with<eff_static_discharge>(eff_static_discharge_object(),
                                     [&](eff_static_discharge&) { ++n; });
  return n;
}

class Electrician : public SmallBattle {
 protected:
  // A battle of an electrician and a basic dude against `enemies` brutes, the relics owned; every
  // enemy made an easy, still target.
  o_combatant& start(std::initializer_list<const char*> relics, int enemies = 3,
                     const std::function<void()>& tuning = {}) {
    battle(1, enemies, relics, [&] {
      dude_generate("electrician");
      if (tuning) tuning();
    });
    for (o_combatant* e : this->enemies()) {
      e->evasion_realtime = 0;
      e->deflection_realtime = 0;
      e->toughness_realtime = 0;
    }
    o_combatant* found = nullptr;
    for (o_combatant* d : dudes()) {
      if (d->type == Value("electrician")) found = d;
    }
    EXPECT_NE(found, nullptr);
    found->crit_chance_realtime = 0;
    return *found;
  }
  // One hit of his on the target, as the damage pipeline reports it to his type's hook.
  static void hit_report(o_combatant& e, const o_combatant& target, bool direct = true) {
    const Value info = engine::struct_create(
        {{"target", target.id.value()}, {"direct_attack", direct}, {"self_inflicted", false}});
    engine::with(e.id.value(), [&] { dude_type_get("electrician")["on_deal_damage"](info); });
  }
  static Value relic_hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
};

TEST_F(Electrician, TheTypeTextSourceAndRelicsAreRegisteredInTheirPlaces) {
  round_one_launch(2);
  const Value type = dude_type_get("electrician");
  ASSERT_TRUE(type.is_struct_value());
  // Relative stats are the basic dude's times the type's multiplier; the crit chance is his own.
  struct Stat {
    const char* name;
    double value;
  };
  for (const Stat f :
       {Stat{"hpmax", 1.2}, Stat{"attack_speed", 1.3}, Stat{"dps", 1.25}, Stat{"speed", 1}}) {
    EXPECT_NEAR(dude_type_get_baseline_stat_value("electrician", f.name).number(),
                f.value * dude_type_get_baseline_stat_value("basic", f.name).number(), 1e-9)
        << f.name;
  }
  EXPECT_NEAR(dude_type_get_baseline_stat_value("electrician", "crit_chance").number(), 0.05, 1e-9);
  EXPECT_EQ(type["best_run_required"], Value(30));
  EXPECT_EQ(type["color"], Value(16776960));
  const Value vars = type["synergies"].at(0)["variables"];
  EXPECT_EQ(vars["discharge_stacks"], Value(10));
  EXPECT_EQ(vars["discharge_damage_per_stack"], Value(0.4));
  EXPECT_EQ(loctext("electrician_static_name"), "Static");
  ASSERT_TRUE(STATIC_DISCHARGE_SCOREBOARD_SOURCE.is_struct_value());
  EXPECT_EQ(STATIC_DISCHARGE_SCOREBOARD_SOURCE["id"], Value("static_discharge"));
  // The seven follow the construction dude's set in the employed family's order.
  std::vector<std::string> ids;
  for (const Value& id : engine::array_items(RELIC_IDS)) ids.push_back(engine::string(id));
  const auto first = std::find(ids.begin(), ids.end(), kElectricianRelics.front());
  ASSERT_LE(first + 7, ids.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 7), kElectricianRelics);
  for (const std::string& id : kElectricianRelics) {
    const Value relic = relic_get(Value(id));
    EXPECT_EQ(relic["requirements"]["dude_types"], Value("electrician")) << id;
    EXPECT_EQ(relic["glossary"].at(0) == Value("electrician"), id != "r_circuit_breaker") << id;
  }
  const std::string rod = engine::string(loctext("relic_r_lightning_rod_desc"));
  EXPECT_NE(rod.find("{variables|chance|percent}"), std::string::npos) << rod;
  EXPECT_EQ(rod.find("{0}"), std::string::npos) << rod;
}

TEST_F(Electrician, TenDirectHitsChargeAndTheEleventhDischargesIntoAStandingTarget) {
  o_combatant& e = start({});
  o_combatant& target = *enemies().front();
  e.damage_realtime = 20;
  EXPECT_EQ(e.get("discharge_threshold"), Value(10));
  for (int i = 0; i < 10; ++i) hit_report(e, target);
  hit_report(e, target, false);  // not direct damage: nothing
  EXPECT_EQ(charges(e), 10);
  const double hp = target.record_hp();
  const int beams_before = beams();
  e.swing_timer = 0.8;
  hit_report(e, target);
  // Ten charges at 0.4 of his damage each, one beam, his swing cut to a quarter, thrown, spent.
  EXPECT_NEAR(hp - target.record_hp(), 10 * 0.4 * 20, 1e-6);
  EXPECT_EQ(beams() - beams_before, 1);
  EXPECT_NEAR(e.swing_timer, 0.2, 1e-9);
  EXPECT_TRUE(e.z > 0 || e.z_speed != 0);
  EXPECT_EQ(charges(e), 0);
  EXPECT_NEAR(source_value("electrician", "damage_dealt", "static_discharge"), 80, 1e-6);
}

TEST_F(Electrician, AtTheThresholdAFallenTargetTakesAChargeUnlessTheRodIsOwned) {
  for (const bool rod : {false, true}) {
    SCOPED_TRACE(rod);
    o_combatant& e = start(rod ? std::initializer_list<const char*>{"r_lightning_rod"}
                               : std::initializer_list<const char*>{},
                           3, [] { tune("r_lightning_rod", "chance", 0); });
    e.damage_realtime = 10;
    const std::vector<o_combatant*> en = enemies();
    for (int i = 0; i < 10; ++i) hit_report(e, *en[0]);
    set_fraction(*en[1], 0);
    hit_report(e, *en[1]);
    EXPECT_EQ(charges(e), rod ? 0 : 11);
    if (rod) continue;
    // The next qualifying hit discharges all eleven.
    const double hp = en[0]->record_hp();
    hit_report(e, *en[0]);
    EXPECT_NEAR(hp - en[0]->record_hp(), 11 * 0.4 * 10, 1e-6);
  }
}

TEST_F(Electrician, LightningRodChainsToTheNearestLivingEnemyAndGroundWireCountsEveryShock) {
  o_combatant& e = start({"r_lightning_rod", "r_ground_wire"}, 4, [] {
    tune("r_lightning_rod", "chance", 1);
    tune("r_lightning_rod", "num_targets", 1);
    tune("r_ground_wire", "run_speed", 0.07);
    tune("r_ground_wire", "stack_max", 2);
  });
  EXPECT_EQ(relic_get_variables("r_ground_wire")["buff_struct"]["stats"]["speed"], Value(0.07));
  e.damage_realtime = 10;
  const std::vector<o_combatant*> en = enemies();
  ASSERT_EQ(en.size(), 4u);
  // A at the origin; C nearer to A than B; the fourth is down and never struck.
  en[0]->x = 0, en[0]->y = 0;
  en[1]->x = 900, en[1]->y = 0;
  en[2]->x = 300, en[2]->y = 0;
  en[3]->x = 100, en[3]->y = 0;
  set_fraction(*en[3], 0);
  for (int i = 0; i < 10; ++i) hit_report(e, *en[0]);
  const double hp[] = {en[0]->record_hp(), en[1]->record_hp(), en[2]->record_hp()};
  const int beams_before = beams();
  hit_report(e, *en[0]);
  // A, then C (nearest to A), then from C on to B: the same 40 each.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(hp[i] - en[i]->record_hp(), 40, 1e-6) << i;
  EXPECT_EQ(beams() - beams_before, 3);
  EXPECT_NEAR(source_value("electrician", "damage_dealt", "static_discharge"), 40, 1e-6);
  EXPECT_NEAR(source_value("electrician", "damage_dealt", "r_lightning_rod"), 80, 1e-6);
  // One Ground Wire stack per enemy shocked, held at its cap of two.
  EXPECT_EQ(entity_get_buff_stacks(e.combatant_id, "r_ground_wire"), Value(2));
  EXPECT_EQ(charges(e), 0);
  // The end of his throw leaves him on his feet.
  e.stun_timer = 1.5;
  e.rotation = 40;
  relic_hook("r_ground_wire", "on_thrown_end_electrician")(e.id.value());
  EXPECT_EQ(e.stun_timer, 0);
  EXPECT_EQ(e.rotation, 0);
}

// Stars over him from his landing on: none when Ground Wire has already put him on his feet.
int stars_over(const o_combatant& f) {
  int n = 0;
  engine::with<eff_stunned>(eff_stunned_object(),
                            [&](eff_stunned& s) { n += s.instance_target == f.id.value(); });
  return n;
}

TEST_F(Electrician, AThrowEndsWithStunStarsOnlyWhileHeIsStillStunned) {
  for (const bool wired : {false, true}) {
    SCOPED_TRACE(wired);
    if (wired) TearDown();
    o_combatant& e = wired ? start({"r_ground_wire"}, 1) : start({}, 1);
    e.x = 0, e.y = 0;
    enemies().front()->x = 3000;
    ASSERT_EQ(stars_over(e), 0);
    e.get_thrown(0);
    ASSERT_TRUE(engine::game_run_until([&] { return e.z > Value(0); }, 10));
    ASSERT_EQ(stars_over(e), 0);  // none in the air
    ASSERT_TRUE(engine::game_run_until([&] { return e.z <= Value(0); }, 300));
    if (wired) {
      EXPECT_EQ(e.stun_timer, 0);
      EXPECT_EQ(e.stun_instance, Value(engine::noone));
    } else {
      EXPECT_GT(e.stun_timer, 0);
    }
    EXPECT_EQ(stars_over(e), wired ? 0 : 1);
    // A few frames on the floor change nothing of it.
    engine::game_frames(5);
    EXPECT_EQ(stars_over(e), wired ? 0 : 1);
  }
}

TEST_F(Electrician, ElectricalTapeBuffsTheStandingDudesAroundHimAndWireStripperPaysPerCharge) {
  o_combatant& e = start({"r_electrical_tape", "r_wire_stripper"}, 3, [] {
    tune("r_electrical_tape", "attack_speed", 0.06);
    tune("r_wire_stripper", "damage", 0.15);
  });
  EXPECT_EQ(e.get("static_buff")["stats"]["damage"], Value(0.15));
  EXPECT_EQ(relic_get_variables("r_electrical_tape")["buff_struct"]["stats"]["attack_speed"],
            Value(0.06));
  o_combatant* other = nullptr;
  for (o_combatant* d : dudes()) {
    if (d != &e) other = d;
  }
  ASSERT_NE(other, nullptr);
  e.x = 0, e.y = 0;
  struct Case {
    double gap;
    bool standing, buffed;
  };
  for (const Case c : {Case{299, true, true}, Case{300, true, false}, Case{100, false, false}}) {
    SCOPED_TRACE(c.gap);
    buff_remove_all_with_id(other->combatant_id, "r_electrical_tape");
    buff_remove_all_with_id(e.combatant_id, "r_electrical_tape");
    other->x = c.gap + e.radius + other->radius;
    other->y = 0;
    set_fraction(*other, c.standing ? 1 : 0);
    with(e.id.value(), [] { electrician_gain_static_charge(10); });
    hit_report(e, *enemies().front());
    EXPECT_EQ(entity_has_buff(other->combatant_id, "r_electrical_tape"), c.buffed);
    EXPECT_TRUE(entity_has_buff(e.combatant_id, "r_electrical_tape"));  // he is near himself
  }
}

TEST_F(Electrician, FuzzySocksChargeByTheDistanceForHisSpeedAndNeverWhileStunned) {
  o_combatant& e = start({"r_fuzzy_socks"}, 1, [] { tune("r_fuzzy_socks", "distance", 20); });
  // 20 feet of 150 pixels a tenth: 300 pixels a charge at his baseline speed.
  EXPECT_DOUBLE_EQ(e.get("fuzzy_socks_base_distance").number(), 300);
  const double base_speed = e.get("fuzzy_socks_base_speed").number();
  struct Case {
    double speed_factor, step, stun;
    double gained, banked;
  };
  const std::vector<Case> cases = {
      {1, 650, 0, 2, 50},     // one long step: two charges, the rest banked
      {2, 300, 0, 2, 0},      // twice as fast: every 150 pixels
      {8, 120, 0, 2, 0},      // capped at five times: every 60 pixels
      {1, 650, 0.5, 0, 0},    // stunned: nothing, and never afterwards
      {0.5, 590, 0, 0, 590},  // slowed: 600 pixels a charge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed_factor);
    buff_remove_all_with_id(e.combatant_id, "buff_static");
    relic_hook("r_fuzzy_socks", "on_setup_electrician")(e.id.value());
    e.run_speed = base_speed * c.speed_factor;
    e.stun_timer = c.stun;
    e.x += c.step;
    relic_hook("r_fuzzy_socks", "on_step_electrician")(e.id.value());
    EXPECT_EQ(charges(e), c.gained);
    EXPECT_NEAR(e.get("fuzzy_socks_distance_traveled").number(), c.banked, 1e-6);
    e.stun_timer = 0;
    relic_hook("r_fuzzy_socks", "on_step_electrician")(e.id.value());
    EXPECT_EQ(charges(e), c.gained);
  }
}

TEST_F(Electrician, CircuitBreakerSavesHimOncePerCooldownAndShocksTheEnemiesAroundHim) {
  o_combatant& e = start({"r_circuit_breaker"}, 2, [] {
    tune("r_circuit_breaker", "health_restore", 0.4);
    tune("r_circuit_breaker", "cooldown", 6);
  });
  EXPECT_EQ(e.get("circuit_breaker_timestamp"), Value(-1000));
  EXPECT_EQ(e.get("circuit_breaker_cooldown"), Value(6));
  const std::vector<o_combatant*> en = enemies();
  e.x = 0, e.y = 0;
  en[0]->x = e.radius + en[0]->radius + 250, en[0]->y = 0;  // near
  en[1]->x = e.radius + en[1]->radius + 350, en[1]->y = 0;  // beyond reach
  e.dps_realtime = 12;
  const Value killed = engine::struct_create({{"target", e.id.value()}});
  struct Blow {
    double clock;
    bool saved;
  };
  for (const Blow b : {Blow{2, true}, Blow{7.9, false}, Blow{8, true}}) {
    SCOPED_TRACE(b.clock);
    MATCH_TIMER_SLOMO = b.clock;
    set_fraction(e, 0);
    const double near_hp = en[0]->record_hp(), far_hp = en[1]->record_hp();
    relic_hook("r_circuit_breaker", "on_killed_electrician")(killed);
    EXPECT_NEAR(hp_fraction(e), b.saved ? 0.4 : 0, 1e-6);
    EXPECT_NEAR(near_hp - en[0]->record_hp(), b.saved ? 12 : 0, 1e-6);
    EXPECT_EQ(en[1]->record_hp(), far_hp);
  }
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_circuit_breaker"], Value(2));
  EXPECT_NEAR(source_value("electrician", "saves", "r_circuit_breaker"), 2, 1e-9);
  // Saved before by another hook: nothing.
  MATCH_TIMER_SLOMO = 30;
  set_fraction(e, 0.7);
  relic_hook("r_circuit_breaker", "on_killed_electrician")(killed);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_circuit_breaker"], Value(2));
}

TEST_F(Electrician, InASeededBattleHeChargesDischargesAndConduitStartsHimFull) {
  o_combatant& e = start({"r_conduit"}, 2, [] { tune("r_conduit", "num_charges", 6); });
  // Conduit's six at combat start; his own hits bring the rest.
  EXPECT_GE(charges(e), 6);
  ASSERT_TRUE(engine::game_run_until(
      [] { return source_value("electrician", "damage_dealt", "static_discharge") > 0; }, 1800));
  EXPECT_LT(charges(e), 10);
}

}  // namespace
}  // namespace skirmada::testing
