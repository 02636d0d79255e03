// A round 1 battle from the real start-up, headless: one regular dude against ten enemy records
// of a test type, from entering the battle room to the victory or loss screen, the same for the
// same seed.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <string>

#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/o_init.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Outcome {
  double state = -1;
  int frames = 0;
  std::string screen, hit_points;
};

class BattleRound : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }

  static Outcome run(double seed) {
    skirmada::testing::round_one_launch(seed);
    Outcome out;
    out.frames = skirmada::testing::round_one_fight();
    out.state = GAMEPLAY_STATE.number();
    out.screen = ROUND_END_SCREEN.is_string() ? ROUND_END_SCREEN.str() : "";
    out.hit_points = skirmada::testing::round_one_hit_points();
    // Leave the battle room, as the round-end screens do: its room end and clean-up run.
    room_goto(room_user_transition());
    game_frames(1);
    EXPECT_EQ(engine::struct_names_count(ENTITY_BUFFS), 0);
    return out;
  }
};

TEST_F(BattleRound, RunsToItsScreenTheSameForTheSameSeed) {
  const Outcome first = run(42);
  ASSERT_TRUE(first.state == 3 || first.state == 5) << first.state;
  EXPECT_EQ(first.screen, first.state == 3 ? "victory" : "loss");
  // Intro, combat and a pause at least.
  EXPECT_GT(first.frames, 75 + 45);
  std::cout << "outcome " << first.state << " after " << first.frames << " frames\n";
  const Outcome again = run(42);

  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.hit_points, first.hit_points);
}

// The battle's set-up fills the hit points of every dude that fights: one wounded in a won
// battle starts the next at full health, with no ranch between them to heal him; a dude that
// sits the battle out knocked out keeps his empty bar.
TEST_F(BattleRound, ADudeWoundedInOneBattleStartsTheNextAtFullHealth) {
  skirmada::testing::round_one_launch(2);
  skirmada::testing::round_one_fight();
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  const Value fighter = DUDE_IDS.at(0);
  const double wounded = dude_get(fighter)["hp_percent"].number();
  ASSERT_GT(wounded, 0);
  ASSERT_LT(wounded, 1);  // the battle left him wounded
  room_goto(room_user_transition());
  game_frames(1);

  const Value resting = dude_generate("basic");
  ASSERT_TRUE(resting.is_struct_value());
  combatant_hp_set_percent(resting, 0);
  struct_set(resting, "knockout_rounds", 1);
  animals_clear();
  for (int i = 0; i < 10; ++i) animal_generate("test_pup");
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  EXPECT_EQ(dude_get(fighter)["hp_percent"], Value(1));
  EXPECT_EQ(dude_get(fighter)["hp"], dude_get(fighter)["stats"]["hpmax"]);
  EXPECT_EQ(resting["hp_percent"], Value(0));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(1));
}

// Every fighter stands as tall as twice its foot point's height above its sprite's origin, at
// its scale: dudes and enemies of several sizes, each its own height, which the markers over
// the fighters (damage numbers, buff icons) are placed by.
TEST_F(BattleRound, EveryFighterIsAsTallAsItsFootPointAboveItsSpritesOrigin) {
  skirmada::testing::round_one_launch(5);
  zuvov_clear();
  for (const char* type : {"basic", "wizard", "pirate"}) dude_generate(type);
  animals_clear();
  for (const char* type : {"toddler", "bee", "crocodile", "horse_sized_duck"}) {
    animal_generate(type);
  }
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  std::set<double> heights;
  int fighters = 0;
  with<o_combatant>(object_of<o_combatant>(), [&](o_combatant& f) {
    ++fighters;
    const Combatant& r = *f.record();
    const double foot = r.foot_position["y"].number();
    const double expected = 2 * (foot - sprite_get_yoffset(f.sprite_base)) * f.scale *
                            f.height_modifier * f.visual_scale_modifier;
    EXPECT_GT(f.height, 0) << engine::string(f.type);
    EXPECT_NEAR(f.height, expected, 1e-6) << engine::string(f.type);
    heights.insert(std::round(f.height));
  });
  EXPECT_EQ(fighters, 7);
  EXPECT_GE(heights.size(), 4u);  // no one height for all
}

}  // namespace
