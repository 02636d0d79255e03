// The trooper dude through the real start-up: his registration with the promoter, employed and
// sci-fi relic sets in their places, the Orbital Strike's reach, targets and relic effects, the
// laser bolts, his class relics' hooks, and seeded battles of troopers against test enemies.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/guard.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_orbital_strike.h"
#include "src/combat/effects/eff_trooper_laser.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/projectiles/o_laser_grenade.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/trooper_dude.h"
#include "tests/support/read_guard.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

double index_of(const Value& array, const char* id) {
  for (double i = 0; i < array_length(array); ++i) {
    if (array.at(i) == Value(id)) return i;
  }
  return -1;
}

void expect_run(const char* first, const std::vector<const char*>& ids) {
  const double at = index_of(RELIC_IDS, first);
  ASSERT_GE(at, 0) << first;
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(RELIC_IDS.at(at + static_cast<double>(i)), Value(ids[i])) << i;
  }
}

void strike(o_combatant& trooper, bool deliver = false) {
  with(trooper.id.value(), [&] { trooper_cast_orbital_strike(deliver); });
}

Value call_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

class Trooper : public skirmada::testing::TrooperBattle {
 protected:
  // The trooper on his own, with every enemy parked; no crits unless a test asks.
  o_combatant& lone_trooper(std::vector<const char*> relics = {}, int enemies = 12) {
    start({"trooper"}, relics, enemies);
    park_enemies();
    o_combatant& t = fighter("trooper");
    t.crit_chance_realtime = 0;
    t.x = -50000;
    t.y = 50000;
    return t;
  }
};

TEST_F(Trooper, TheStartUpRegistersHisTypeAndTheThreeSetsInTheirPlaces) {
  start({"basic"}, {});
  const Value type = dude_type_get("trooper");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(type["color"], Value(10790052));
  EXPECT_EQ(type["tags"].at(0), Value("scifi"));
  EXPECT_EQ(type["roles"].at(0), Value("single_target"));
  EXPECT_EQ(dude_synergy_get_variable_value("trooper", "orbital_radius"), Value(400));
  EXPECT_EQ(dude_synergy_get_variable_value("trooper", "cooldown"), Value(10));
  EXPECT_EQ(dude_synergy_get_name("trooper"), "Orbital Strike");
  EXPECT_EQ(ORBITAL_STRIKE_SCOREBOARD_SOURCE["id"], Value("orbital_strike"));
  EXPECT_EQ(ORBITAL_STRIKE_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_trooper_0"));
  // The promoter prizes come right after the universal relics.
  expect_run("r_ion_storm",
             {"r_ion_storm", "r_golden_glove", "r_ice_bath", "r_butterfly_stinger", "r_mouthguard",
              "r_focus_mitts", "r_championship_belt", "r_heating_pad", "r_grappling_dummy"});
  // The employed eight before the dentist's seven, ..., the chef's seven after them.
  expect_run("r_safety_glasses",
             {"r_safety_glasses", "r_tax_break", "r_incident_calendar", "r_rto_mandate",
              "r_sensitivity_training", "r_andon_cord", "r_coupon", "r_jobs_ad", "r_mouthwash"});
  EXPECT_LT(index_of(RELIC_IDS, "r_jobs_ad"), index_of(RELIC_IDS, "r_oregano"));
  // The trooper's seven, then the mutant's seven, then the sci-fi eight.
  expect_run("r_shock_helmet",
             {"r_shock_helmet",        "r_target_painter",   "r_supply_drop",    "r_spray_n_pray",
              "r_hair_trigger",        "r_blaze_of_glory",   "r_cloning_tank",   "r_zinc_finger",
              "r_keratin_sheet",       "r_venom_gland",      "r_growth_hormone", "r_viral_load",
              "r_overactive_amygdala", "r_unstable_plasmid", "r_forcefield",     "r_time_dilator",
              "r_warp_deck",           "r_power_siphon",     "r_shield_belt",    "r_stasis_cube",
              "r_ohdang_button",       "r_medical_nanites"});
  EXPECT_GT(index_of(RELIC_IDS, "r_shock_helmet"), index_of(RELIC_IDS, "r_mouthwash"));
  for (const char* id : {"r_golden_glove", "r_grappling_dummy"}) {
    EXPECT_EQ(RELICS[id]["promoter"], Value(true));
    EXPECT_TRUE(RELICS[id]["requirements"].is_undefined());
    EXPECT_TRUE(array_contains(RELIC_GROUPS["promoter"]["relic_ids"], Value(id)));
    EXPECT_FALSE(array_contains(RELIC_GROUPS["universal"]["relic_ids"], Value(id)));
  }
  EXPECT_EQ(RELICS["r_forcefield"]["requirements"]["dude_tags"], Value("scifi"));
  EXPECT_EQ(RELICS["r_tax_break"]["requirements"]["week"], Value(40));
  EXPECT_EQ(RELICS["r_jobs_ad"]["requirements"]["best_run"], Value(29));
  EXPECT_EQ(RELICS["r_cloning_tank"]["requirements"]["dude_types"], Value("trooper"));
  EXPECT_FALSE(array_contains(RELICS["r_hair_trigger"]["glossary"], Value("trooper")));
  EXPECT_TRUE(array_contains(RELICS["r_blaze_of_glory"]["glossary"], Value("trooper")));
  EXPECT_TRUE(RELICS["r_stasis_cube"]["glossary"].is_array());
  EXPECT_EQ(array_length(RELICS["r_stasis_cube"]["glossary"]), 0);
  EXPECT_EQ(loctext("relic_rto_message"), "Unconscious Zarav revived: {number}");
  EXPECT_EQ(relic_get_variables("r_andon_cord")["toughness"], Value(0.9));
  EXPECT_EQ(relic_get_variables("r_grappling_dummy")["chance"], Value(0.3));
}

// An enemy level with the impact point is reached at 400 + its radius less one, missed one
// beyond; above and below, the reach shrinks by the arena's ratio.
TEST_F(Trooper, TheStrikeReachesItsRadiusPlusTheEnemysOnTheSquashedGround) {
  o_combatant& t = lone_trooper();
  std::vector<o_combatant*> e = enemies();
  o_combatant& anchor = *e[0];
  o_combatant& probe = *e[1];
  const double ratio = real(ARENA_RATIO);
  ASSERT_LT(ratio, 1);
  struct Case {
    double dx, dy;
    bool hit;
  };
  const double r = probe.radius;
  for (const Case c :
       {Case{400 + r - 1, 0, true}, Case{400 + r + 1, 0, false}, Case{-(400 + r - 1), 0, true},
        Case{0, (400 + r - 1) * ratio, true}, Case{0, (400 + r + 1) * ratio, false},
        Case{0, -(400 + r + 1) * ratio, false}, Case{0, (400 + r + 1) * ratio * 0.99, true}}) {
    anchor.x = 3000;
    anchor.y = 1500;
    probe.x = anchor.x + c.dx;
    probe.y = anchor.y + c.dy;
    set_hp(probe, 1);
    set_hp(anchor, 1);
    only_pick(anchor);
    const double before = hp(probe), anchor_before = hp(anchor);
    strike(t);
    const double dealt = before - hp(probe);
    if (c.hit) {
      EXPECT_NEAR(dealt, t.dps_realtime, 1e-6) << c.dx << "," << c.dy;
    } else {
      EXPECT_EQ(dealt, 0) << c.dx << "," << c.dy;
    }
    EXPECT_NEAR(anchor_before - hp(anchor), t.dps_realtime, 1e-6);
  }
}

TEST_F(Trooper, ElevenEnemiesInTheBlastGiveTenFullHits) {
  o_combatant& t = lone_trooper();
  std::vector<o_combatant*> e = enemies();
  for (int i = 0; i < 11; ++i) {
    e[i]->x = 3000 + 10 * i;
    e[i]->y = 1500;
  }
  only_pick(*e[0]);
  std::vector<double> before;
  for (int i = 0; i < 11; ++i) before.push_back(hp(*e[i]));
  strike(t);
  int hit = 0;
  for (int i = 0; i < 11; ++i) {
    const double dealt = before[i] - hp(*e[i]);
    if (dealt > 0) {
      ++hit;
      EXPECT_NEAR(dealt, t.dps_realtime, 1e-6);
    }
  }
  EXPECT_EQ(hit, 10);
  EXPECT_EQ(instance_number(eff_orbital_strike_beam_object()), 1);
  EXPECT_EQ(instance_number(eff_orbital_strike_ground_object()), 1);
}

// The bank: none at 0, a second hit of exactly the bank at 50, emptied either way; a stale pick
// loses the strike but keeps the bank and delivers nothing.
TEST_F(Trooper, TheTargetPainterBankIsSpentByTheNextStrikeThatFindsATarget) {
  o_combatant& t = lone_trooper();
  std::vector<o_combatant*> e = enemies();
  o_combatant& anchor = *e[0];
  anchor.x = 3000;
  anchor.y = 1500;
  for (const double bank : {0.0, 50.0}) {
    only_pick(anchor);
    t.set("target_painter_damage", bank);
    const double before = hp(anchor);
    strike(t);
    EXPECT_NEAR(before - hp(anchor), t.dps_realtime + bank, 1e-6) << bank;
    EXPECT_EQ(var(t, "target_painter_damage"), 0);
  }
  EXPECT_NEAR(scoreboard_stat_get_total_for_dude_type_and_source("trooper", "damage_dealt",
                                                                 "r_target_painter"),
              50, 1e-6);
  // Out of reach of every enemy: the bank still goes.
  anchor.x = 9000;
  o_combatant& far = *e[1];
  far.x = 100;
  far.y = 100;
  t.set("target_painter_damage", 30);
  only_pick(far);
  anchor.x = 100000;
  strike(t);
  EXPECT_EQ(var(t, "target_painter_damage"), 0);
  // A stale pick: removed from the list, the bank kept, the trooper not moved.
  t.set("target_painter_damage", 30);
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  ds_list_add(LIVING_ENEMY_INSTANCES, 999999);
  const double x = t.x;
  strike(t, true);
  EXPECT_EQ(var(t, "target_painter_damage"), 30);
  EXPECT_EQ(t.x, x);
  EXPECT_TRUE(ds_list_empty(LIVING_ENEMY_INSTANCES));
  // No enemy alive at all: the delivery lands him where he stands, grounded and flashing.
  t.z = 40;
  t.flash = 0;
  t.stun_timer = 2;
  strike(t, true);
  EXPECT_EQ(t.x, x);
  EXPECT_EQ(t.z, 0);
  EXPECT_EQ(t.flash, 1);
  EXPECT_EQ(t.stun_timer, 0);
  EXPECT_EQ(var(t, "target_painter_damage"), 30);
}

// Supply Drop reaches the trooper, then every living dude in range, the trooper again; Shock
// Helmet's buffs are independent.
TEST_F(Trooper, TheStrikeBuffsHimAndTheDudesNearTheImpact) {
  start({"trooper", "basic", "basic"}, {"r_supply_drop", "r_shock_helmet"}, 12);
  park_enemies();
  gameplay_callback_emit("on_round_start");
  o_combatant& t = fighter("trooper");
  o_combatant& near = fighter("basic", 0);
  o_combatant& down = fighter("basic", 1);
  o_combatant& anchor = *enemies()[0];
  anchor.x = 3000;
  anchor.y = 1500;
  t.x = 3100;
  t.y = 1500;
  near.x = 2800;
  near.y = 1500;
  down.x = 3000;
  down.y = 1520;
  set_hp(down, 0);
  only_pick(anchor);
  strike(t);
  EXPECT_EQ(stacks(t, "r_supply_drop"), 2);
  EXPECT_EQ(stacks(near, "r_supply_drop"), 1);
  EXPECT_EQ(stacks(down, "r_supply_drop"), 0);
  only_pick(anchor);
  strike(t);
  only_pick(anchor);
  strike(t);
  EXPECT_EQ(stacks(t, "r_supply_drop"), 5);
  EXPECT_EQ(stacks(near, "r_supply_drop"), 3);
  // Three strikes, three separate helmet buffs.
  EXPECT_EQ(array_length(entity_get_buffs(t.combatant_id)["buffs_lookup"]["r_shock_helmet"]), 3);
}

// Shock Helmet's max HP comes with every rebuild of the trooper's template, never compounding.
TEST_F(Trooper, ShockHelmetRaisesTheTroopersMaxHealthOnEveryRebuild) {
  start({"trooper"}, {"r_shock_helmet"}, 2);
  stat_template_recalculate("trooper", false);
  const double base = real(stat_template_get("trooper")["stats"]["hpmax"]);
  for (int i = 0; i < 2; ++i) {
    stat_template_recalculate("trooper", true);
    stat_template_recalculate("trooper", false);
    stat_template_stat_change(stat_template_get("trooper"), "hpmax", 0.2);
    const double expected = real(stat_template_get("trooper")["stats"]["hpmax"]);
    stat_template_recalculate("trooper", true);
    EXPECT_EQ(real(stat_template_get("trooper")["stats"]["hpmax"]), expected);
    EXPECT_GT(expected, base);
  }
}

TEST_F(Trooper, BlazeOfGloryThrowsItsGrenadesEvenlyFromARandomStart) {
  o_combatant& t = lone_trooper({"r_blaze_of_glory"});
  o_combatant& anchor = *enemies()[0];
  anchor.x = 3000;
  anchor.y = 1500;
  only_pick(anchor);
  strike(t);
  std::vector<o_laser_grenade*> g;
  with<o_laser_grenade>(o_laser_grenade_object(), [&](o_laser_grenade& i) { g.push_back(&i); });
  ASSERT_EQ(g.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g[i]->x, 3000);
    EXPECT_EQ(g[i]->caster, t.id.value());
    EXPECT_NEAR(g[i]->move_direction - g[0]->move_direction, 120 * i, 1e-9);
    EXPECT_GE(g[i]->z_speed, 15000 * 0.2 * 0.9);
    EXPECT_LE(g[i]->z_speed, 15000 * 0.2 * 1.1);
  }
}

// One call: one bolt, or with a won bounce roll a second one from the first target to another.
TEST_F(Trooper, LaserBoltsHitLivingEnemiesAndBounceOnceFromTheFirst) {
  struct Case {
    int living;  // enemies with hit points
    bool hair_trigger;
    int beams, hits;
  };
  for (const Case c :
       {Case{0, true, 0, 0}, Case{1, true, 1, 1}, Case{3, true, 2, 2}, Case{3, false, 1, 1}}) {
    o_combatant& t = lone_trooper({}, 4);
    if (c.hair_trigger) own("r_hair_trigger");
    relic_get_variables("r_hair_trigger").set("bounce_chance", 1);
    std::vector<o_combatant*> e = enemies();
    // The fourth enemy's record is at 0 while its instance stands: never a target.
    for (size_t i = 0; i < e.size(); ++i) {
      if (static_cast<int>(i) >= c.living) set_hp(*e[i], 0);
    }
    std::vector<double> before;
    for (o_combatant* x : e) before.push_back(hp(*x));
    with(t.id.value(),
         [&] { trooper_fire_laser(t.id.value(), t.id.value(), 7, "r_blaze_of_glory"); });
    int hits = 0;
    for (size_t i = 0; i < e.size(); ++i) {
      if (before[i] - hp(*e[i]) > 0) {
        ++hits;
        EXPECT_NEAR(before[i] - hp(*e[i]), 7, 1e-6);
      }
    }
    std::vector<eff_trooper_laser*> beams;
    with<eff_trooper_laser>(eff_trooper_laser_object(),
                            [&](eff_trooper_laser& b) { beams.push_back(&b); });
    EXPECT_EQ(static_cast<int>(beams.size()), c.beams) << c.living;
    EXPECT_EQ(hits, c.hits) << c.living;
    if (beams.size() == 2) {
      // The bounce starts at the first target and goes to another.
      EXPECT_EQ(beams[1]->source_instance, beams[0]->target_instance);
      EXPECT_NE(beams[1]->target_instance, beams[0]->target_instance);
      EXPECT_NEAR(scoreboard_stat_get_total_for_dude_type_and_source("trooper", "damage_dealt",
                                                                     "r_hair_trigger"),
                  7, 1e-6);
      EXPECT_NEAR(scoreboard_stat_get_total_for_dude_type_and_source("trooper", "damage_dealt",
                                                                     "r_blaze_of_glory"),
                  7, 1e-6);
    }
    TearDown();
  }
}

// Target Painter banks 0.3 of direct hits only; Spray n' Pray rolls before its cooldown test.
TEST_F(Trooper, TheDamageHooksBankAndStrikeOnlyOnTheirHits) {
  o_combatant& t = lone_trooper({"r_target_painter", "r_spray_n_pray"});
  auto hit = [&](bool direct, bool crit, bool self) {
    return struct_create({{"source", t.id.value()},
                          {"amount", 100},
                          {"direct_attack", direct},
                          {"crit", crit},
                          {"self_inflicted", self}});
  };
  call_hook("r_target_painter", "on_deal_damage_trooper", hit(true, false, false));
  call_hook("r_target_painter", "on_deal_damage_trooper", hit(false, false, false));
  call_hook("r_target_painter", "on_deal_damage_trooper", hit(true, false, true));
  EXPECT_NEAR(var(t, "target_painter_damage"), 30, 1e-9);
  EXPECT_EQ(var(t, "spray_n_pray_timestamp"), -1000);
  EXPECT_EQ(var(t, "spray_n_pray_cooldown"), 2);
  relic_get_variables("r_spray_n_pray").set("chance", 1);
  o_combatant& anchor = *enemies()[0];
  anchor.x = 3000;
  anchor.y = 1500;
  MATCH_TIMER_SLOMO = 5;
  only_pick(anchor);
  call_hook("r_spray_n_pray", "on_deal_damage_trooper", hit(true, false, false));  // no crit
  EXPECT_EQ(var(t, "spray_n_pray_timestamp"), -1000);
  call_hook("r_spray_n_pray", "on_deal_damage_trooper", hit(true, true, false));
  EXPECT_EQ(var(t, "spray_n_pray_timestamp"), 5);
  EXPECT_EQ(var(t, "target_painter_damage"), 0);  // the strike spent the bank
  // During the cooldown a won roll is spent without effect: the generator moves on all the same.
  MATCH_TIMER_SLOMO = 6.5;
  relic_get_variables("r_spray_n_pray").set("chance", 0.5);
  random_set_seed(8);
  call_hook("r_spray_n_pray", "on_deal_damage_trooper", hit(true, true, false));
  const double next = random(1);
  random_set_seed(8);
  random(1);
  EXPECT_EQ(random(1), next);
  EXPECT_EQ(var(t, "spray_n_pray_timestamp"), 5);
  MATCH_TIMER_SLOMO = 7;
  relic_get_variables("r_spray_n_pray").set("chance", 1);
  call_hook("r_spray_n_pray", "on_deal_damage_trooper", hit(true, true, false));
  EXPECT_EQ(var(t, "spray_n_pray_timestamp"), 7);
}

// Hair Trigger rolls before it looks at the kind of damage, and fires only on attack or cleave.
TEST_F(Trooper, HairTriggerFiresOnAttackDamageOnly) {
  o_combatant& t = lone_trooper({"r_hair_trigger"});
  relic_get_variables("r_hair_trigger").set("bounce_chance", 0);
  struct Case {
    Value source;
    double chance;
    int beams;
  };
  for (const Case& c :
       {Case{ATTACK_DAMAGE_SCOREBOARD_SOURCE, 1, 1}, Case{CLEAVE_DAMAGE_SCOREBOARD_SOURCE, 1, 1},
        Case{ORBITAL_STRIKE_SCOREBOARD_SOURCE, 1, 0},
        Case{ATTACK_DAMAGE_SCOREBOARD_SOURCE, 0, 0}}) {
    relic_get_variables("r_hair_trigger").set("chance", c.chance);
    const double before = instance_number(eff_trooper_laser_object());
    call_hook("r_hair_trigger", "on_deal_damage_trooper",
              struct_create({{"source", t.id.value()}, {"scoreboard_source_info", c.source}}));
    EXPECT_EQ(instance_number(eff_trooper_laser_object()) - before, c.beams);
  }
  random_set_seed(4);
  relic_get_variables("r_hair_trigger").set("chance", 0.5);
  call_hook("r_hair_trigger", "on_deal_damage_trooper",
            struct_create({{"source", t.id.value()},
                           {"scoreboard_source_info", ORBITAL_STRIKE_SCOREBOARD_SOURCE}}));
  const double next = random(1);
  random_set_seed(4);
  random(1);
  EXPECT_EQ(random(1), next);
}

// A trooper knocked out twice within ten seconds comes back the first time only, at full HP, at
// the impact point of his delivering strike.
TEST_F(Trooper, CloningTankRevivesOncePerCooldownAtFullHealth) {
  start({"trooper", "basic"}, {"r_cloning_tank"}, 4);
  park_enemies();
  o_combatant& t = fighter("trooper");
  o_combatant& anchor = *enemies()[0];
  anchor.x = 3000;
  anchor.y = 1500;
  EXPECT_EQ(var(t, "cloning_tank_timestamp"), -1000);
  // Knocked out where the thrown fighter lands; a fighter that stays down is gone at the end of
  // that frame, so only its id and record are read from then on.
  const Value id = t.id.value();
  const Value record = t.combatant_struct;
  auto knock_out = [&] {
    only_pick(anchor);
    deal_damage(id, anchor.id.value(), 1e9, -1, "", undefined, false, undefined, false);
    game_run_until([&] { return !instance_exists(id) || real(record["hp"]) > 0; }, 600);
  };
  MATCH_TIMER_SLOMO = 3;
  knock_out();
  ASSERT_TRUE(instance_exists(id));
  const double stamp = var(t, "cloning_tank_timestamp");
  EXPECT_GE(stamp, 3);
  EXPECT_FALSE(t.knocked_out);
  EXPECT_TRUE(t.alive);
  EXPECT_NEAR(hp(t), real(t.record()->stats["hpmax"]), 1e-6);
  // Delivered onto the struck enemy (and pushed off its body in the same frame).
  EXPECT_LE(point_distance(t.x, t.y, 3000, 1500), 250);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_cloning_tank"], Value(1));
  EXPECT_EQ(scoreboard_stat_get("trooper", "saves"), 1);
  EXPECT_EQ(real(record["knockout_rounds"]), 0);
  MATCH_TIMER_SLOMO = stamp + 9;
  knock_out();
  EXPECT_FALSE(instance_exists(id));
  EXPECT_GT(real(record["knockout_rounds"]), 0);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_cloning_tank"], Value(1));
}

struct Watch {
  std::vector<double> strikes;  // combat clock of each strike of the first trooper
  int grenades_opened = 0, beams = 0;
  bool beams_only_on_opening = true;
  std::string hit_points;
  double state = 0;
  int frames = 0;
};

// A seeded battle of two troopers (the first with every relic but Hair Trigger) against sturdy
// enemies, watched frame by frame for `seconds` of combat.
Watch watched_battle(double seed, double seconds) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  dude_generate("trooper");
  dude_generate("trooper");
  const Value type = "sturdy_target_60";
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_60");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 60}, {"dps", 0.05}}));
  }
  animals_clear();
  for (int i = 0; i < 12; ++i) animal_generate(type);
  for (const char* r : {"r_blaze_of_glory", "r_supply_drop", "r_shock_helmet", "r_cloning_tank"}) {
    relic_acquire(r);
  }
  room_goto(room_battle());
  MATCH_TIMER_SLOMO = 0;
  Watch w;
  double prev_timer = -1;
  int frames = 0;
  std::vector<Value> open_grenades;
  while (frames < 60 * 120 && !(MATCH_TIMER_SLOMO > Value(seconds))) {
    game_frames(1);
    ++frames;
    if (GAMEPLAY_STATE != Value(1)) continue;
    const Value ids = dude_type_get_dude_ids("trooper");
    const o_combatant* t = combatant_instance(combatant_get_instance(ids.at(0)));
    if (!t) continue;
    const double timer = real(t->get("orbital_cooldown_timer"));
    if (prev_timer >= 0 && timer > prev_timer) w.strikes.push_back(real(MATCH_TIMER_SLOMO));
    prev_timer = timer;
    int opened = 0;
    with<o_laser_grenade>(o_laser_grenade_object(), [&](o_laser_grenade& g) {
      const auto* s = struct_cast<StateManager>(g.states);
      // Entered this frame: the state's timer starts from 0 on entry.
      if (real(s->state) == 3 && real(s->timer) == 0) ++opened;
    });
    int fresh = 0;
    with<eff_trooper_laser>(eff_trooper_laser_object(), [&](eff_trooper_laser& b) {
      if (b.despawn_timer <= real(SLOMO_SECONDS) + 1e-9) ++fresh;
    });
    w.grenades_opened += opened;
    w.beams += fresh;
    if (fresh != 3 * opened) w.beams_only_on_opening = false;
  }
  w.frames = frames;
  w.state = real(GAMEPLAY_STATE);
  w.hit_points = skirmada::testing::round_one_hit_points();
  return w;
}

TEST_F(Trooper, ASeededBattleStrikesOnTimeAndGrenadesFireOnOpening) {
  const Watch w = watched_battle(5, 31);
  ASSERT_GE(w.strikes.size(), 4u);
  // The first within 0.2 s of combat (the clock of the frame of the strike), then every 10 s,
  // each on the first frame its time has come.
  EXPECT_LE(w.strikes[0], 0.2 + 1.0 / 60);
  for (size_t k = 1; k < w.strikes.size(); ++k) {
    EXPECT_NEAR(w.strikes[k] - w.strikes[0], 10.0 * k, 1.0 / 60 + 1e-9) << k;
  }
  EXPECT_GT(w.grenades_opened, 0);
  EXPECT_EQ(w.beams, 3 * w.grenades_opened);
  EXPECT_TRUE(w.beams_only_on_opening);
}

TEST_F(Trooper, AGrenadesBoltsReadOfItOnlyTheFieldsAGrenadeHas) {
  const skirmada::testing::ReadGuard guard;
  const Watch w = watched_battle(5, 12);
  ASSERT_GT(w.grenades_opened, 0);
  // The bolts read of the grenade only what it has: its place, its z and its height.
  for (const GuardReport& r : guard_reports()) {
    EXPECT_FALSE(r.kind == GuardKind::missing_field && r.subject == "o_laser_grenade")
        << "read of a field a grenade lacks: " << r.detail << "\n"
        << r.stack;
  }
}

// The outcome line of a watched battle, run in a fresh child process.
std::string outcome_in_child(double seed) {
  return skirmada::testing::text_from_child_process([seed] {
    const Watch w = watched_battle(seed, 21);
    std::ostringstream line;
    line << w.hit_points << " strikes";
    for (double s : w.strikes) line << ' ' << s;
    line << " beams " << w.beams;
    return line.str();
  });
}

TEST(TrooperSeed, TheSameSeedGivesTheSameBattle) {
  const std::string first = outcome_in_child(9);
  EXPECT_NE(first.find("strikes"), std::string::npos) << first;
  EXPECT_EQ(outcome_in_child(9), first);
  EXPECT_NE(outcome_in_child(10), first);
  std::cout << "seed 9: " << first << "\n";
}

}  // namespace
