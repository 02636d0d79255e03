// A round 1 battle from the real start-up, headless: one regular dude against ten enemy records
// of a test type, from entering the battle room to the victory or loss screen, the same for the
// same seed.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr double kFixedUnixTime = 1740830400;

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
    date_set_clock([] { return kFixedUnixTime; });
    skirmada::testing::fresh_launch();
    EXPECT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
    random_set_seed(seed);
    WEEK = 1;
    zuvov_clear();
    dude_generate("basic");
    if (!animal_type_get("test_pup").is_struct_value()) {
      // The registry of a launch before this one may still hold the type's template.
      struct_remove(STAT_TEMPLATES, "test_pup");
      struct_new<AnimalType>(Value("test_pup"), Value("Pup"),
                             struct_create({{"hpmax", 0.2}, {"dps", 0.1}}));
    }
    animals_clear();
    const Value before = NUM_ENEMIES_ACTIVE;
    for (int i = 0; i < 10; ++i) animal_generate("test_pup");
    EXPECT_EQ(NUM_ENEMIES_ACTIVE, before);  // generated outside the battle room
    ROUND_END_SCREEN = Value();
    room_goto(room_battle());
    game_frames(1);
    EXPECT_EQ(room(), room_battle());
    EXPECT_EQ(NUM_ENEMIES_ACTIVE, Value(10));
    EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(1));
    Outcome out;
    out.frames = 1;
    while (out.frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
      game_frames(1);
      ++out.frames;
    }
    out.state = GAMEPLAY_STATE.number();
    out.screen = ROUND_END_SCREEN.is_string() ? ROUND_END_SCREEN.str() : "";
    std::ostringstream hp;
    for (const Value& id : array_items(DUDE_IDS)) hp << dude_get(id)["hp"].number() << ';';
    for (const std::string& id : struct_get_names_list(ANIMALS)) {
      hp << struct_get(ANIMALS, id)["hp"].number() << ';';
    }
    out.hit_points = hp.str();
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

}  // namespace
