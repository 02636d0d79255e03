// The viking and the spartan through the real start-up: Berserker Rage on direct hits, the
// berserk buff refreshed from the viking relics, the spartans' block chance worked out at every
// set-up and their blocks for the dudes near them, and a seeded battle of both.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/blocking.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/warrior_zuvov.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Appends a callback to the bus's list of the event, as the bus files a hook.
void listen(const char* event, const Value& callback) {
  Value list = struct_get(GAMEPLAY_CALLBACKS, event);
  if (!list.is_array()) {
    list = array_create(0);
    struct_set(GAMEPLAY_CALLBACKS, event, list);
  }
  array_push(list, callback);
}

class VikingSpartan : public skirmada::testing::TrooperBattle {
 protected:
  static void hit_by(o_combatant& viking, bool direct) {
    const Value info = struct_create({{"source", viking.id.value()}, {"direct_attack", direct}});
    with(viking.id.value(), [&] { dude_type_get("viking")["on_deal_damage"](info); });
  }
};

TEST_F(VikingSpartan, BerserkerRageRollsOnDirectHitsOnlyAndRenewsWithoutASecondShout) {
  start({"viking"}, {}, 2);
  park_enemies();
  o_combatant& v = fighter("viking");
  EXPECT_EQ(v.get("berserk_chance"), Value(0.05));
  std::vector<Value> events;
  listen("on_berserk", function_value([&](const Value&, Args a) {
           events.push_back(a.empty() ? Value() : a[0]);
           return Value();
         }));
  v.set("berserk_chance", 1);
  hit_by(v, false);
  EXPECT_FALSE(entity_has_buff(v.combatant_id, "berserk"));
  EXPECT_TRUE(events.empty());
  hit_by(v, true);
  EXPECT_TRUE(entity_has_buff(v.combatant_id, "berserk"));
  hit_by(v, true);  // already berserk: renewed, one stack
  EXPECT_EQ(stacks(v, "berserk"), 1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], v.combatant_id);  // the combatant id, not the instance
  EXPECT_EQ(events[1], v.combatant_id);
  // An id that designates no fighter does nothing.
  viking_enter_berserk(noone);
  EXPECT_EQ(events.size(), 2u);
  // At 5 %, about one direct hit in twenty.
  v.set("berserk_chance", 0.05);
  int procs = 0;
  for (int i = 0; i < 4000; ++i) {
    const size_t before = events.size();
    hit_by(v, true);
    if (events.size() > before) ++procs;
  }
  EXPECT_GT(procs, 140);
  EXPECT_LT(procs, 270);
}

TEST_F(VikingSpartan, TheBerserkBuffIsRefreshedWithTheVikingsValues) {
  start({"viking"}, {}, 2);
  viking_berserk_buff_refresh_values();
  const Value b = VIKING_BERSERK_BUFF_STRUCT;
  EXPECT_EQ(b["id"], Value("berserk"));
  EXPECT_EQ(b["duration"], Value(3));
  EXPECT_EQ(b["stack_max"], Value(1));
  EXPECT_EQ(b["icon"], dude_type_get_icon("viking"));
  EXPECT_EQ(b["name"], Value("Berserk"));
  EXPECT_EQ(b["stats"]["attack_speed"], Value(0.5));
  EXPECT_EQ(b["stats"]["speed"], Value(0.5));
  EXPECT_EQ(b["stats"]["toughness"], Value(0));
  EXPECT_EQ(b["stats"]["cleave"], Value(0));
  EXPECT_EQ(b["stats"]["visual_scale_modifier"], Value(0.15));
  // The stat push refreshes it: a changed synergy value shows after it.
  dude_type_get("viking")["synergies"].at(0)["variables"].set("duration", 4);
  dude_type_get("viking")["synergies"].at(0)["stat_push"]();
  EXPECT_EQ(VIKING_BERSERK_BUFF_STRUCT["duration"], Value(4));
  dude_type_get("viking")["synergies"].at(0)["variables"].set("duration", 3);
}

TEST_F(VikingSpartan, EverySpartansSetUpWorksTheBlockChanceOutAfresh) {
  skirmada::testing::round_one_launch(3);
  EXPECT_EQ(dude_synergy_get_variable_value("spartan", "radius"), Value(300));
  EXPECT_EQ(dude_synergy_get_variable_value("spartan", "chance"), Value(0.2));
  SPARTAN_BLOCK_CHANCE = 0.9;
  start({"spartan", "spartan", "spartan"}, {}, 2);
  EXPECT_EQ(SPARTAN_BLOCK_CHANCE, Value(0.2));
  EXPECT_EQ(SPARTAN_BLOCK_RADIUS, Value(300));
}

// A basic dude 100 units (edge to edge) from a spartan, hit by an enemy again and again.
TEST_F(VikingSpartan, ASpartanBlocksAFifthOfTheHitsOnADudeNearHimButNeverForHimself) {
  start({"spartan", "viking"}, {}, 2);
  park_enemies();
  o_combatant& s = fighter("spartan");
  o_combatant& v = fighter("viking");
  o_combatant& e = *enemies()[0];
  s.x = 0;
  s.y = 0;
  v.x = s.radius + v.radius + 100;
  v.y = 0;
  int blocked = 0;
  for (int i = 0; i < 2000; ++i) {
    MATCH_TIMER_SLOMO = 0.3 * i;
    if (spartans_attempt_block(v, e.id.value(), 10)) ++blocked;
  }
  EXPECT_GT(blocked, 330);
  EXPECT_LT(blocked, 480);
  // The spartan himself is no candidate for his own hits.
  int own = 0;
  for (int i = 0; i < 200; ++i) {
    MATCH_TIMER_SLOMO = 1000 + 0.3 * i;
    if (spartans_attempt_block(s, e.id.value(), 10)) ++own;
  }
  EXPECT_EQ(own, 0);
  // Beyond the reach, no block.
  v.x = s.radius + v.radius + 301;
  int far = 0;
  for (int i = 0; i < 200; ++i) {
    MATCH_TIMER_SLOMO = 2000 + 0.3 * i;
    if (spartans_attempt_block(v, e.id.value(), 10)) ++far;
  }
  EXPECT_EQ(far, 0);
}

struct WarriorWatch {
  int berserks = 0, blocks = 0;
  std::string hit_points;
};

// Two vikings and two spartans against sturdy enemies, for `seconds` of combat.
WarriorWatch watched_battle(double seed, double seconds) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* t : {"spartan", "spartan", "viking", "viking"}) dude_generate(t);
  const Value type = "sturdy_target_12";
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_12");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 12}, {"dps", 0.6}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate(type);
  room_goto(room_battle());
  MATCH_TIMER_SLOMO = 0;
  WarriorWatch w;
  game_frames(1);
  listen("on_berserk", function_value([&w](const Value&, Args) {
           ++w.berserks;
           return Value();
         }));
  listen("on_block_spartan", function_value([&w](const Value&, Args) {
           ++w.blocks;
           return Value();
         }));
  for (int frames = 0; frames < 60 * 60 && !(MATCH_TIMER_SLOMO > Value(seconds)); ++frames) {
    game_frames(1);
  }
  w.hit_points = skirmada::testing::round_one_hit_points();
  return w;
}

TEST_F(VikingSpartan, ASeededBattleSendsVikingsBerserkAndSpartansBlock) {
  const WarriorWatch w = watched_battle(46, 12);
  EXPECT_GT(w.berserks, 0);
  EXPECT_GT(w.blocks, 0);
  EXPECT_EQ(SPARTAN_BLOCK_CHANCE, Value(0.2));
}

TEST(VikingSpartanSeed, TheSameSeedGivesTheSameBattle) {
  const auto in_child = [](double seed) {
    return skirmada::testing::text_from_child_process([seed] {
      const WarriorWatch w = watched_battle(seed, 8);
      std::ostringstream line;
      line << w.hit_points << " berserks " << w.berserks << " blocks " << w.blocks;
      return line.str();
    });
  };
  const std::string first = in_child(11);
  EXPECT_NE(first.find("berserks"), std::string::npos) << first;
  EXPECT_EQ(in_child(11), first);
  std::cout << "seed 11: " << first << "\n";
}

}  // namespace
