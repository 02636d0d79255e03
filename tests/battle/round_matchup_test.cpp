// The round's offers and beginning a battle from the real start-up, headless: round 1's single
// offer of ten toddlers begun and fought to its screen, the same for the same seed; round 2's
// plain and challenge offers; and the steps of beginning a battle.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/o_enemy.h"
#include "src/battle/round_end_rewards.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/time/ql_delta_time.h"
#include "src/ranch/promoter.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr double kFixedUnixTime = 1740830400;

struct Outcome {
  double state = -1;
  int frames = 0;
  std::string hit_points;
  bool fought_the_offer = false;  // the battle's matchup was the round's offer
};

class RoundMatchups : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
  // From the start-up, a new run as it starts: no dudes but one "basic", no offers, round 1.
  static void new_run(double seed) {
    date_set_clock([] { return kFixedUnixTime; });
    skirmada::testing::fresh_launch();
    EXPECT_TRUE(skirmada::testing::user_transition_entered());
    random_set_seed(seed);
    WEEK = 1;
    zuvov_clear();
    dude_generate("basic");
    MATCHUPS = array_create(0);
    PRIOR_MATCHUPS = array_create(0);
    CURRENT_MATCHUP = Value();
    ROUND_END_REWARDS = struct_create();
    ROUND_END_SCREEN = Value();
  }
  static std::set<std::string> types(const Value& m) {
    const auto names = struct_get_names_list(m["enemies"]);
    return {names.begin(), names.end()};
  }
  static Outcome fight_round_one(double seed) {
    new_run(seed);
    matchups_generate_for_week(WEEK);
    EXPECT_EQ(array_length(MATCHUPS), 1);
    const Value m = MATCHUPS[0];
    EXPECT_EQ(types(m), std::set<std::string>{"toddler"});
    EXPECT_EQ(struct_get(m["enemies"], "toddler"), Value(10));
    EXPECT_FALSE(static_cast<bool>(m["challenge"]));
    matchup_begin(m);
    game_frames(1);
    EXPECT_EQ(room(), room_battle());
    EXPECT_EQ(NUM_ENEMIES_ACTIVE, Value(10));
    Outcome out;
    out.frames = 1;
    while (out.frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
      game_frames(1);
      ++out.frames;
    }
    out.state = GAMEPLAY_STATE.number();
    std::ostringstream hp;
    for (const Value& id : array_items(DUDE_IDS)) hp << dude_get(id)["hp"].number() << ';';
    for (const std::string& id : struct_get_names_list(ANIMALS)) {
      hp << struct_get(ANIMALS, id)["hp"].number() << ';';
    }
    out.hit_points = hp.str();
    out.fought_the_offer = CURRENT_MATCHUP == MATCHUPS[0];
    room_goto(room_user_transition());
    game_frames(1);
    return out;
  }
};

TEST_F(RoundMatchups, RoundOneIsBegunAndFoughtTheSameForTheSameSeed) {
  const Outcome first = fight_round_one(42);
  ASSERT_TRUE(first.state == 3 || first.state == 5) << first.state;
  EXPECT_TRUE(first.fought_the_offer);
  const Outcome again = fight_round_one(42);
  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.hit_points, first.hit_points);
}

TEST_F(RoundMatchups, OffersByRound) {
  new_run(7);
  int disjoint = 0;
  for (int i = 0; i < 10; ++i) {
    WEEK = 2;
    matchups_generate_for_week(WEEK);
    ASSERT_EQ(array_length(MATCHUPS), 2);
    EXPECT_FALSE(static_cast<bool>(MATCHUPS[0]["challenge"]));
    EXPECT_TRUE(static_cast<bool>(MATCHUPS[1]["challenge"]));
    std::set<std::string> a = types(MATCHUPS[0]), b = types(MATCHUPS[1]);
    bool shared = false;
    for (const auto& t : a) shared = shared || b.count(t) > 0;
    disjoint += shared ? 0 : 1;
  }
  EXPECT_GE(disjoint, 9);
  // The same array is refilled in place; a boss round and round 1 offer one.
  const Value held = MATCHUPS;
  matchups_generate_for_week(20);
  EXPECT_EQ(array_length(held), 1);
  EXPECT_FALSE(static_cast<bool>(MATCHUPS[0]["challenge"]));
  // A non-whole round: offers for its ceiling, the count from the round itself.
  matchups_generate_for_week(2.5);
  ASSERT_EQ(array_length(MATCHUPS), 2);
  EXPECT_EQ(MATCHUPS[0]["week"], Value(3));
}

TEST_F(RoundMatchups, BeginningABattle) {
  new_run(3);
  WEEK = 30;
  const Value m =
      struct_create({{"enemies", struct_create({{"toddler", 3.9}, {"goat", 0}})}, {"payout", 1}});
  PROMOTER_MATCHUP = struct_create();
  ARENA_MODIFIERS_ACTIVE = array_of({"stale"});
  matchup_begin(m);
  EXPECT_EQ(struct_names_count(ANIMALS), 3);
  EXPECT_EQ(array_length(ARENA_MODIFIERS_ACTIVE), 0);  // the matchup brings none
  EXPECT_EQ(CURRENT_MATCHUP, m);
  EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());  // round 30 has no promoter visit
  EXPECT_DOUBLE_EQ(real(ARENA_WIDTH), 3000 * arena_get_scale_modifier(30));
  game_frames(1);
  EXPECT_EQ(room(), room_battle());
  room_goto(room_user_transition());
  game_frames(1);
  // The modifiers are a copy; in a promoter round the promoter state stays.
  WEEK = 22;
  PROMOTER_MATCHUP = struct_create();
  const Value mods = array_of({"arenamod_gas"});
  matchup_begin(struct_create({{"enemies", struct_create()}, {"arena_modifiers", mods}}));
  EXPECT_EQ(ARENA_MODIFIERS_ACTIVE[0], Value("arenamod_gas"));
  array_push(ARENA_MODIFIERS_ACTIVE, "more");
  EXPECT_EQ(array_length(mods), 1);
  EXPECT_FALSE(PROMOTER_MATCHUP.is_undefined());
  EXPECT_FALSE(arena_modifier_is_active("arenamod_gas"));  // not yet in the battle room
  game_frames(1);
  EXPECT_TRUE(arena_modifier_is_active("arenamod_gas"));
  room_goto(room_user_transition());
  game_frames(1);
  EXPECT_FALSE(arena_modifier_is_active("arenamod_gas"));
}

}  // namespace

namespace {

// The arena modifier table at work in a round-1 battle from the start-up.
TEST_F(RoundMatchups, ModifierTableInBattle) {
  new_run(5);
  const char* order[] = {"arenamod_swamp", "arenamod_careless",  "arenamod_cauterized",
                         "arenamod_sharp", "arenamod_resilient", "arenamod_raging",
                         "arenamod_gas",   "arenamod_separator"};
  ASSERT_EQ(array_length(ARENA_MODIFIER_IDS), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ARENA_MODIFIER_IDS[i], Value(order[i]));
  EXPECT_EQ(struct_names_count(arenamod_get("arenamod_separator")["effects"]), 0);
  EXPECT_EQ(TOXIC_GAS_SCOREBOARD_SOURCE["id"], Value("toxic_gas"));
  EXPECT_EQ(TOXIC_GAS_SCOREBOARD_SOURCE["name"], Value("arenamod_name_arenamod_gas"));
  EXPECT_EQ(arenamod_get_name("arenamod_gas"), "Toxic Gas");
  EXPECT_EQ(arenamod_get_icon("arenamod_gas"), asset_get_index("sp_arenamod_gas"));
  EXPECT_NE(arenamod_get_icon("arenamod_gas"), Value(-1));
  EXPECT_NE(arenamod_get_description("arenamod_careless").find("25"), std::string::npos);

  matchups_generate_for_week(1);
  const Value m = MATCHUPS[0];
  struct_set(m, "arena_modifiers", array_of({"arenamod_swamp", "arenamod_raging", "arenamod_gas"}));
  matchup_begin(m);
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  EXPECT_EQ(global_buff_get_stacks("dude", "arenamod_swamp"), 1);
  const Value dude = DUDE_IDS[0];
  const double hp0 = real(dude_get(dude)["hp"]);
  // The intro adds no stacks; then about one per second of combat.
  int frames = 0;
  while (GAMEPLAY_STATE != Value(1) && frames < 600) {
    game_frames(1);
    ++frames;
  }
  EXPECT_EQ(global_buff_get_stacks("enemy", "arenamod_raging"), 0);
  double seconds = 0;
  while (GAMEPLAY_STATE == Value(1) && seconds < 2.5) {
    game_frames(1);
    seconds += real(SLOMO_SECONDS);
  }
  ASSERT_EQ(GAMEPLAY_STATE, Value(1));  // a round-1 battle lasts longer
  EXPECT_GE(global_buff_get_stacks("enemy", "arenamod_raging"), 2);
  EXPECT_LE(global_buff_get_stacks("enemy", "arenamod_raging"), 3);
  EXPECT_LT(real(dude_get(dude)["hp"]), hp0);  // the gas has ticked
  room_goto(room_user_transition());
  game_frames(1);
  // A second battle starts Frenzied from zero again.
  matchup_begin(m);
  game_frames(1);
  EXPECT_EQ(global_buff_get_stacks("enemy", "arenamod_raging"), 0);
  room_goto(room_user_transition());
  game_frames(1);
}

// Reckless makes a quarter of all taunts fail outright, before the target's own resistance is
// drawn, and only while its battle runs.
TEST_F(RoundMatchups, RecklessFailsAQuarterOfTauntsOutright) {
  new_run(11);
  matchups_generate_for_week(1);
  const Value m = MATCHUPS[0];
  struct_set(m, "arena_modifiers", array_of({"arenamod_careless"}));
  matchup_begin(m);
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  Value taunter, taunted;
  with<o_combatant>(o_dude_object(), [&](o_combatant& c) {
    taunter = c.id.value();
    return false;
  });
  with<o_combatant>(o_enemy_object(), [&](o_combatant& c) {
    taunted = c.id.value();
    return false;
  });
  o_combatant* target = combatant_instance(taunted);
  ASSERT_NE(target, nullptr);
  auto failures = [&](int tries) {
    int failed = 0;
    for (int i = 0; i < tries; ++i) {
      target->taunt_resistance_realtime = 0;  // only the outright failure is left to fail it
      if (!taunt_enemy(taunter, taunted, 1)) ++failed;
    }
    return failed;
  };
  random_set_seed(77);
  const int failed = failures(4000);
  EXPECT_GT(failed, 4000 * 0.22);
  EXPECT_LT(failed, 4000 * 0.28);
  random_set_seed(77);
  EXPECT_EQ(failures(4000), failed);  // the same seed fails the same taunts
  // The failure is drawn first: the resistance draw follows it, and a taunt that passed both
  // leaves the lock on the taunter.
  random_set_seed(77);
  int passed = 0;
  for (int i = 0; i < 4000; ++i) {
    target->taunt_resistance_realtime = 0.5;
    if (taunt_enemy(taunter, taunted, 1)) ++passed;
  }
  EXPECT_GT(passed, 4000 * 0.75 * 0.5 * 0.9);
  EXPECT_LT(passed, 4000 * 0.75 * 0.5 * 1.1);
  EXPECT_EQ(target->fixed_target, taunter);
  // Without the modifier no taunt of an unresisting target fails.
  ARENA_MODIFIERS_ACTIVE = array_create(0);
  EXPECT_EQ(failures(1000), 0);
  room_goto(room_user_transition());
  game_frames(1);
}

}  // namespace

namespace {

// The boss fight table after the start-up: every boss round of a tier-1 run gets a fight, and
// a boss round offers that fight as its one matchup.
TEST_F(RoundMatchups, BossTableServesEveryBossRound) {
  new_run(9);
  ASSERT_EQ(array_length(BOSS_FIGHT_IDS), 70);
  EXPECT_EQ(BOSS_FIGHT_IDS[0], Value("boss_horse_sized_duck"));
  EXPECT_EQ(BOSS_FIGHTS_FINAL_ACT, Value(5));
  TIER = 1;
  boss_fights_refresh();
  for (int r : {20, 40, 60, 80, 100, 101, 104, 105}) {
    const Value fight = struct_get(BOSS_FIGHTS_FOR_ROUNDS, std::to_string(r));
    ASSERT_TRUE(fight.is_struct_value()) << r;
    const Value info = boss_fight_get(fight["id"]);
    EXPECT_EQ(info["week"], Value(r));
    EXPECT_TRUE(array_contains(info["tiers"], 1)) << r;
    EXPECT_EQ(array_length(fight["arena_modifiers"]), 1);
  }
  EXPECT_FALSE(struct_exists(BOSS_FIGHTS_FOR_ROUNDS, "106"));
  matchups_generate_for_week(40);
  ASSERT_EQ(array_length(MATCHUPS), 1);
  EXPECT_EQ(MATCHUPS[0]["type"], Value("boss"));
  EXPECT_GT(struct_names_count(MATCHUPS[0]["enemies"]), 0);
}

}  // namespace
