// The construction dude's seven relics through the real start-up: their registration and
// numbers, the hammer riders on a real battlefield, the Lunch Pail's count, the Boombox on the
// stat template, the Tape Measure's and the Hard Hat's choice of ally, the Hard Hat's rescue,
// cooldown and dash stun, and a seeded battle in which all seven act.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/combat/projectiles/o_tape_measure.h"
#include "src/core/patterns/instance_pool.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

double index_of(const Value& array, const char* id) {
  for (double i = 0; i < array_length(array); ++i) {
    if (array.at(i) == Value(id)) return i;
  }
  return -1;
}

// A battle of the game's own start-up: the roster given, sturdy test enemies that barely hurt,
// the relics owned before the battle object is made; one frame in the battle room, in combat.
class ConstructionRelics : public ::testing::Test {
 protected:
  void TearDown() override {
    if (room() == room_battle()) {
      room_goto(room_user_transition());
      game_frames(1);
    }
    relics_clear();
    date_set_clock({});
    engine_reset();
  }
  static void start(const std::vector<const char*>& roster, const std::vector<const char*>& relics,
                    double seed = 5, int num_enemies = 4) {
    skirmada::testing::round_one_launch(seed);
    relics_clear();
    zuvov_clear();
    for (const char* type : roster) dude_generate(type);
    if (!animal_type_get("construction_block").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "construction_block");
      struct_new<AnimalType>(Value("construction_block"), Value("Block"),
                             struct_create({{"hpmax", 12}, {"dps", 0.02}}));
    }
    animals_clear();
    for (int i = 0; i < num_enemies; ++i) animal_generate("construction_block");
    for (const char* relic : relics) relic_acquire(relic);
    room_goto(room_battle());
    game_frames(1);
    GAMEPLAY_STATE = Value::int64(1);
    GAMEPLAY_FRAME_FLASHES = array_create(0);
  }
  static o_combatant& fighter(const char* type, int n = 0) {
    const Value ids = dude_type_get_dude_ids(type);
    o_combatant* f = combatant_instance(combatant_get_instance(ids.at(n)));
    EXPECT_NE(f, nullptr) << type;
    return *f;
  }
  static std::vector<o_combatant*> enemies() {
    std::vector<o_combatant*> all;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { all.push_back(&e); });
    return all;
  }
  static double stacks(const o_combatant& f, const char* id) {
    return real(entity_get_buff_stacks(f.combatant_id, id));
  }
  static double hpmax(const o_combatant& f) { return real(f.record()->stats["hpmax"]); }
  static double hp(const o_combatant& f) { return f.record_hp(); }
  // A fatal, unavoidable hit on the fighter by the first enemy (the laughing gas's tick kind,
  // which no interceptor changes).
  static void fatal_hit(const o_combatant& f) {
    take_damage(f.id.value(), enemies().front()->id.value(), 3 * hpmax(f), false, "r_laughing_gas");
  }
  // A hammer of the builder's, already at the target's feet.
  static o_construction_hammer& hammer_on(const o_combatant& builder, const o_combatant& target) {
    auto* h = instance_get<o_construction_hammer>(
        instance_create_pooled(target.x, target.y, o_construction_hammer_object(), "hammers"));
    h->finished = false;
    h->x = target.x;
    h->y = target.y;
    h->caster = builder.id.value();
    h->instance_target = target.id.value();
    return *h;
  }
  static void step(o_construction_hammer& h) {
    with(h.id.value(), [&] { h.on_step(); });
  }
  // Every other fighter out of the way of the ones a test places.
  static void park_all() {
    double k = 0;
    with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      f.x = -100000 - 3000 * k++;
      f.y = -100000;
    });
  }
};

TEST_F(ConstructionRelics, TheSevenRegisterInOrderWithTheirNumbersAndBuffs) {
  start({"construction"},
        {"r_steel_toed_boots", "r_nailgun", "r_tape_measure", "r_hammer_belt", "r_boombox"});
  const char* ids[] = {"r_steel_toed_boots", "r_lunch_pail",   "r_boombox", "r_nailgun",
                       "r_hammer_belt",      "r_tape_measure", "r_hard_hat"};
  const double first = index_of(RELIC_IDS, "r_steel_toed_boots");
  ASSERT_GE(first, 0);
  EXPECT_EQ(first, index_of(RELIC_IDS, "r_brilliant_smile") + 1);  // right after the dentist's
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(RELIC_IDS.at(first + i), Value(ids[i]));
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_types"], Value("construction"));
  }
  EXPECT_EQ(relic_get_name("r_hard_hat"), "Hard Hat");
  EXPECT_EQ(relic_get_name("r_steel_toed_boots"), "Steel-Toed Boots");
  struct Number {
    const char* relic;
    const char* name;
    double value;
  };
  const Number numbers[] = {
      {"r_steel_toed_boots", "toughness", 0.02},
      {"r_steel_toed_boots", "stack_max", 15},
      {"r_steel_toed_boots", "duration", 0},
      {"r_lunch_pail", "heal_amount", 1},
      {"r_lunch_pail", "damage_threshold", 250},
      {"r_boombox", "hpmax", 0.3},
      {"r_boombox", "attack_speed", 0.2},
      {"r_nailgun", "bonus_damage", 0.5},
      {"r_nailgun", "cleave_reduction", 0.02},
      {"r_nailgun", "stack_max", 5},
      {"r_nailgun", "duration", 4},
      {"r_hammer_belt", "stun_chance", 0.1},
      {"r_hammer_belt", "stun_duration", 1},
      {"r_tape_measure", "chance", 0.1},
      {"r_hard_hat", "heal_amount", 0.8},
      {"r_hard_hat", "cooldown", 10},
  };
  for (const Number& n : numbers) {
    EXPECT_EQ(relic_get_variables(n.relic)[n.name], Value(n.value)) << n.relic << " " << n.name;
  }
  // The battle's round start rebuilt the three buff definitions from the variables.
  const Value boots = relic_get_variables("r_steel_toed_boots")["buff_struct"];
  EXPECT_EQ(boots["id"], Value("r_steel_toed_boots"));
  EXPECT_EQ(boots["stack_max"], Value(15));
  EXPECT_EQ(boots["duration"], Value(0));
  EXPECT_EQ(boots["stats"]["toughness"], Value(0.02));
  const Value nail = relic_get_variables("r_nailgun")["buff_struct"];
  EXPECT_EQ(nail["stack_max"], Value(5));
  EXPECT_EQ(nail["duration"], Value(4));
  EXPECT_EQ(nail["stats"]["cleave_reduction"], Value(0.02));
  const Value tape = relic_get_variables("r_tape_measure")["buff_struct"];
  EXPECT_EQ(tape["stack_max"], Value(1));
  EXPECT_EQ(tape["duration"], Value(4));
  EXPECT_EQ(tape["stats"]["damage"], Value(0.1));
  EXPECT_EQ(tape["stats"]["crit_chance"], Value(0.1));
  // The belt's second hammer.
  EXPECT_EQ(fighter("construction").get("taunt_num_enemies"), Value(2));
}

TEST_F(ConstructionRelics, BootsStackPerArrivingHammerUpToFifteenAndTheNailHitsAndDebuffs) {
  start({"construction"}, {"r_steel_toed_boots", "r_nailgun"});
  o_combatant& builder = fighter("construction");
  o_combatant& foe = *enemies().front();
  builder.damage_realtime = 40;
  const double before = scoreboard_stat_get_total_for_dude_type_and_source(
      "construction", "damage_dealt", "r_nailgun");
  const double foe_hp = hp(foe);
  step(hammer_on(builder, foe));
  EXPECT_EQ(stacks(builder, "r_steel_toed_boots"), 1);
  EXPECT_EQ(stacks(foe, "r_nailgun"), 1);
  // The nail: half his damage, credited to the relic, beside the hammer's own half.
  EXPECT_NEAR(scoreboard_stat_get_total_for_dude_type_and_source("construction", "damage_dealt",
                                                                 "r_nailgun") -
                  before,
              20, 20 * 0.6);  // the foe's toughness and a crit may change it
  EXPECT_LT(hp(foe), foe_hp);
  for (int i = 0; i < 20; ++i) step(hammer_on(builder, foe));
  EXPECT_EQ(stacks(builder, "r_steel_toed_boots"), 15);
  EXPECT_EQ(stacks(foe, "r_nailgun"), 5);
  // A hammer whose target is gone gives no stack.
  buff_remove_all_with_id(builder.combatant_id, "r_steel_toed_boots");
  o_construction_hammer& lost = hammer_on(builder, foe);
  lost.instance_target = noone;
  step(lost);
  EXPECT_TRUE(lost.finished);
  EXPECT_EQ(stacks(builder, "r_steel_toed_boots"), 0);
}

TEST_F(ConstructionRelics, TheLunchPailHealsOncePerThresholdAndKeepsTheRest) {
  start({"construction", "basic"}, {"r_lunch_pail"});
  o_combatant& builder = fighter("construction");
  EXPECT_EQ(builder.get("lunch_damage_threshold"), Value(250));
  EXPECT_EQ(builder.get("lunch_heal_amount"), Value(1));
  auto dealt = [&](double amount, bool self_inflicted = false) {
    const double healed_before = scoreboard_stat_get_total_for_dude_type_and_source(
        "construction", "healing_done", "r_lunch_pail");
    combatant_hp_set_percent(builder.combatant_struct, 0.25);
    const Value info = struct_create(
        {{"source", builder.id.value()}, {"amount", amount}, {"self_inflicted", self_inflicted}});
    gameplay_callback_emit("on_deal_damage_construction", info);
    const bool healed = scoreboard_stat_get_total_for_dude_type_and_source(
                            "construction", "healing_done", "r_lunch_pail") > healed_before;
    return std::make_pair(healed, real(builder.get("lunch_damage_dealt")));
  };
  struct Case {
    double amount;
    bool self_inflicted;
    bool heals;
    double left;
  };
  const Case cases[] = {
      {249, false, false, 249},  {1, false, true, 0},        // exactly 250 heals
      {600, false, true, 350},   {0.5, false, true, 100.5},  // the rest heals on the next hit
      {500, true, false, 100.5},                             // his own doing: not counted
  };
  for (const Case& c : cases) {
    const auto [healed, left] = dealt(c.amount, c.self_inflicted);
    EXPECT_EQ(healed, c.heals) << c.amount;
    EXPECT_DOUBLE_EQ(left, c.left) << c.amount;
  }
  // The heal is his whole maximum: from a quarter back to full.
  dealt(300);
  EXPECT_NEAR(hp(builder), hpmax(builder), 1e-6);
  // A fallen builder counts nothing.
  combatant_hp_set_percent(builder.combatant_struct, 0);
  gameplay_callback_emit("on_deal_damage_construction",
                         struct_create({{"source", builder.id.value()}, {"amount", 1000}}));
  EXPECT_DOUBLE_EQ(real(builder.get("lunch_damage_dealt")), 150.5);
}

TEST_F(ConstructionRelics, TheBoomboxRaisesHealthAndAttackSpeedAtEveryRecalculation) {
  start({"construction", "basic"}, {});
  const Value plain = stat_template_get("construction")["stats"];
  const double hp_plain = real(plain["hpmax"]);
  const double speed_plain = real(plain["attack_speed"]);
  const double basic_hp = real(stat_template_get("basic")["stats"]["hpmax"]);
  relic_acquire("r_boombox");
  for (int round = 0; round < 2; ++round) {  // the same after a second recalculation
    zuvov_recalculate_stats();
    const Value boosted = stat_template_get("construction")["stats"];
    EXPECT_NEAR(real(boosted["hpmax"]), std::ceil(hp_plain * 1.3), 1.0);
    EXPECT_GT(real(boosted["hpmax"]), hp_plain);
    EXPECT_GT(real(boosted["attack_speed"]), speed_plain);
    EXPECT_EQ(real(stat_template_get("basic")["stats"]["hpmax"]), basic_hp);
  }
}

TEST_F(ConstructionRelics, TheTapeMeasureGoesToAFarAllyAndBuffsHim) {
  start({"construction", "basic", "basic"}, {"r_tape_measure"});
  park_all();
  o_combatant& builder = fighter("construction");
  o_combatant& near_ally = fighter("basic", 0);
  o_combatant& far_ally = fighter("basic", 1);
  builder.x = 0, builder.y = 0;
  near_ally.x = 500, near_ally.y = 0;  // exactly 500: near only
  far_ally.x = 5000, far_ally.y = 0;   // no upper limit
  relic_get_variables("r_tape_measure").set("chance", 1);
  const Value info = struct_create({{"source", builder.id.value()}, {"amount", 5}});
  for (int i = 0; i < 6; ++i) gameplay_callback_emit("on_deal_damage_construction", info);
  int tapes = 0;
  with<o_tape_measure>(o_tape_measure_object(), [&](o_tape_measure& t) {
    ++tapes;
    EXPECT_EQ(t.instance_target, far_ally.id.value());
    EXPECT_EQ(t.caster, builder.id.value());
  });
  EXPECT_EQ(tapes, 6);
  // Self-inflicted hits toss nothing.
  info.set("self_inflicted", true);
  gameplay_callback_emit("on_deal_damage_construction", info);
  EXPECT_EQ(instance_number(o_tape_measure_object()), 6);
  // They fly and buff him with one stack at most.
  game_run_until(
      [] {
        return instance_number(o_tape_measure_object()) == 0 ||
               !instance_exists(instance_find(o_tape_measure_object(), 0));
      },
      120);
  EXPECT_EQ(stacks(far_ally, "r_tape_measure"), 1);
  EXPECT_EQ(stacks(near_ally, "r_tape_measure"), 0);
  relic_get_variables("r_tape_measure").set("chance", 0.1);
}

TEST_F(ConstructionRelics, TheHardHatSavesOncePerCooldownAndDashesToAFarAlly) {
  start({"construction", "basic", "basic"}, {"r_hard_hat"});
  o_combatant& builder = fighter("construction");
  EXPECT_EQ(builder.get("hardhat_timestamp"), Value(-10));
  EXPECT_EQ(builder.get("hard_hatting"), Value(false));
  o_combatant& near_ally = fighter("basic", 0);
  o_combatant& far_ally = fighter("basic", 1);
  near_ally.x = builder.x + 200, near_ally.y = builder.y;
  far_ally.x = builder.x + 900, far_ally.y = builder.y;
  struct Case {
    double clock;
    bool saved;
  };
  // From the start; 9 s after a save: down; 10 s after: saved again.
  const Case cases[] = {{0.5, true}, {9.5, false}, {10.5, true}};
  double saves = scoreboard_stat_get("construction", "saves");
  for (const Case& c : cases) {
    MATCH_TIMER_SLOMO = c.clock;
    combatant_hp_set_percent(builder.combatant_struct, 1);
    builder.alive = true;
    builder.dash_target = noone;
    builder.set("hard_hatting", false);
    fatal_hit(builder);
    EXPECT_EQ(builder.alive, c.saved) << c.clock;
    if (!c.saved) {
      EXPECT_EQ(hp(builder), 0);
      EXPECT_EQ(scoreboard_stat_get("construction", "saves"), saves);
      continue;
    }
    EXPECT_EQ(hp(builder), 1) << c.clock;
    EXPECT_EQ(builder.get("hardhat_timestamp"), Value(c.clock));
    EXPECT_EQ(scoreboard_stat_get("construction", "saves"), ++saves);
    EXPECT_EQ(builder.dash_target, far_ally.id.value());
    EXPECT_EQ(builder.get("hard_hatting"), Value(true));
    EXPECT_EQ(builder.stun_timer, 0);
  }
  // The temporary health: 80 % of his maximum, for 5 seconds, tagged with the relic.
  const Value lookup = entity_get_buffs(builder.combatant_id)["buffs_lookup"]["r_hard_hat"];
  ASSERT_TRUE(lookup.is_array());
  const Value newest = lookup.at(static_cast<int64_t>(array_length(lookup) - 1));
  EXPECT_NEAR(real(newest["duration"]), 5, 1e-9);
  EXPECT_NEAR(real(newest["hp_temporary"]), 0.8 * real(builder.stats["hpmax"]), 1e-6);
  EXPECT_EQ(newest["relic"], Value("r_hard_hat"));
  EXPECT_EQ(newest["source_dude_type"], Value("construction"));
}

TEST_F(ConstructionRelics, TheRescueDashStunsEachEnemyItTouchesOnce) {
  start({"construction", "basic"}, {"r_hard_hat"});
  o_combatant& builder = fighter("construction");
  o_combatant& ally = fighter("basic");
  std::vector<o_combatant*> foes = enemies();
  ASSERT_GE(foes.size(), 2u);
  ally.x = builder.x + 2000, ally.y = builder.y;
  for (o_combatant* e : foes) e->x = builder.x - 5000, e->y = builder.y;
  fatal_hit(builder);
  ASSERT_EQ(builder.dash_target, ally.id.value());
  // One enemy touching him, one just out of reach.
  foes[0]->x = builder.x + (builder.radius + foes[0]->radius) - 1, foes[0]->y = builder.y;
  foes[1]->x = builder.x + (builder.radius + foes[1]->radius), foes[1]->y = builder.y;
  foes[0]->stun_timer = 0;
  foes[1]->stun_timer = 0;
  gameplay_callback_emit("on_step_construction", builder.id.value());
  EXPECT_DOUBLE_EQ(foes[0]->stun_timer, 1);  // zero stun hits: lands whatever his resistance
  EXPECT_DOUBLE_EQ(foes[1]->stun_timer, 0);
  foes[0]->stun_timer = 0;
  gameplay_callback_emit("on_step_construction", builder.id.value());
  EXPECT_DOUBLE_EQ(foes[0]->stun_timer, 0);  // once per dash
  // The dash's end forgets the stunned and stops the rescue.
  gameplay_callback_emit("on_dash_end_construction", builder.id.value());
  EXPECT_EQ(builder.get("hard_hatting"), Value(false));
  EXPECT_EQ(struct_names_count(builder.get("hardhat_enemies_damaged")), 0);
}

// The ally he dashes to falls on the way: the fighter's step drops the dash without its end event.
// The rescue is over all the same, and the next rescue stuns the enemies it touches afresh.
TEST_F(ConstructionRelics, ARescueDashWhoseAllyFallsIsOverAndTheNextStunsAfresh) {
  start({"construction", "basic", "basic"}, {"r_hard_hat"});
  park_all();
  o_combatant& builder = fighter("construction");
  o_combatant& far_ally = fighter("basic", 0);
  o_combatant& near_ally = fighter("basic", 1);
  o_combatant& foe = *enemies().front();
  builder.x = 0, builder.y = 0;
  far_ally.x = 2000, far_ally.y = 0;
  near_ally.x = 0, near_ally.y = 300;
  const auto touch = [&] {
    foe.x = builder.x - (builder.radius + foe.radius) + 1, foe.y = builder.y;
    foe.stun_timer = 0;
  };
  MATCH_TIMER_SLOMO = 1;
  fatal_hit(builder);
  ASSERT_EQ(builder.dash_target, far_ally.id.value());
  touch();
  gameplay_callback_emit("on_step_construction", builder.id.value());
  EXPECT_DOUBLE_EQ(foe.stun_timer, 1);
  // Down to nothing before he arrives: his dash has lost its target.
  combatant_hp_set_percent(far_ally.combatant_struct, 0);
  game_frames(2);
  EXPECT_EQ(builder.dash_target, Value(noone));
  EXPECT_EQ(builder.get("hard_hatting"), Value(false));
  // Ten seconds on, a second fatal hit: a dash to the ally still standing, through the same foe.
  MATCH_TIMER_SLOMO = 12;
  combatant_hp_set_percent(builder.combatant_struct, 1);
  fatal_hit(builder);
  ASSERT_EQ(builder.dash_target, near_ally.id.value());
  touch();
  gameplay_callback_emit("on_step_construction", builder.id.value());
  EXPECT_DOUBLE_EQ(foe.stun_timer, 1);
}

TEST_F(ConstructionRelics, TheHardHatWithNoOtherDudeSavesWithoutADash) {
  start({"construction"}, {"r_hard_hat"});
  o_combatant& builder = fighter("construction");
  fatal_hit(builder);
  EXPECT_TRUE(builder.alive);
  EXPECT_EQ(hp(builder), 1);
  EXPECT_EQ(builder.dash_target, Value(noone));
  EXPECT_EQ(builder.get("hard_hatting"), Value(false));
}

// A seeded battle from the real start-up with all seven relics: hammers land with boots, nails
// and stuns, lunch breaks heal, tape measures reach allies, and a fatal blow is survived.
TEST_F(ConstructionRelics, ASeededBattleWithAllSevenActs) {
  start({"construction", "basic", "basic", "basic"},
        {"r_steel_toed_boots", "r_lunch_pail", "r_boombox", "r_nailgun", "r_hammer_belt",
         "r_tape_measure", "r_hard_hat"},
        7, 6);
  GAMEPLAY_STATE = Value::int64(0);
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 900));
  o_combatant& builder = fighter("construction");
  bool taped = false;
  double most_boots = 0;
  int frames = 0;
  for (; frames < 60 * 40 && GAMEPLAY_STATE == Value(1); ++frames) {
    game_frames(1);
    most_boots = std::max(most_boots, stacks(builder, "r_steel_toed_boots"));
    with<o_combatant>(o_roster_dude_object(),
                      [&](o_combatant& d) { taped = taped || stacks(d, "r_tape_measure") > 0; });
    if (most_boots >= 3 && taped &&
        scoreboard_stat_get_total_for_dude_type_and_source("construction", "healing_done",
                                                           "r_lunch_pail") > 0) {
      break;
    }
  }
  EXPECT_GE(most_boots, 3);
  EXPECT_TRUE(taped);
  EXPECT_GT(scoreboard_stat_get_total_for_dude_type_and_source("construction", "damage_dealt",
                                                               "r_nailgun"),
            0);
  EXPECT_GT(scoreboard_stat_get_total_for_dude_type_and_source("construction", "healing_done",
                                                               "r_lunch_pail"),
            0);
  EXPECT_EQ(builder.get("taunt_num_enemies"), Value(2));
  // The fatal blow of this battle is survived, with a dash to an ally.
  fatal_hit(builder);
  EXPECT_TRUE(builder.alive);
  EXPECT_EQ(
      scoreboard_stat_get_total_for_dude_type_and_source("construction", "saves", "r_hard_hat"), 1);
  EXPECT_TRUE(instance_exists(builder.dash_target));
  std::cout << "construction relics battle: " << frames << " frames, boots " << most_boots
            << ", hit points " << skirmada::testing::round_one_hit_points() << "\n";
}

}  // namespace
