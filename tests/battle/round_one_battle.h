#pragma once
// A round 1 battle from the real start-up, headless, for the tests that watch one: one regular
// dude against ten enemy records of a test type, the generator seeded after the launch, so that
// a seed decides the whole battle.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

inline constexpr double kRoundOneUnixTime = 1740830400;

// Launches the game with a fixed date, runs its start-up to the user transition room, seeds the
// generator and fills the roster: one "basic" dude, ten test pups. Ends in the transition room.
// before_start runs after the engine's reset, before the first frame (to give the engine a
// platform that draws offscreen).
inline void round_one_launch(double seed, const std::function<void()>& before_start = {}) {
  using namespace engine;
  date_set_clock([] { return kRoundOneUnixTime; });
  fresh_launch();
  // A first launch: an empty save area of its own, so that what an earlier launch saved (the
  // ranch saves the run on entering) never reaches this one.
  const std::filesystem::path save_area =
      std::filesystem::temp_directory_path() / ("skirmada_round_one_" + std::to_string(::getpid()));
  std::filesystem::remove_all(save_area);
  std::filesystem::create_directories(save_area);
  file_set_save_area(save_area.string());
  if (before_start) before_start();
  EXPECT_TRUE(skirmada::testing::user_transition_entered());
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
}

// Enters the battle room and runs frames until the battle shows its victory (3) or loss (5)
// screen, at most five minutes; every_frame runs after each frame. Gives the frames run.
inline int round_one_fight(const std::function<void()>& every_frame = {}) {
  using namespace engine;
  room_goto(room_battle());
  game_frames(1);
  if (every_frame) every_frame();
  EXPECT_EQ(room(), room_battle());
  EXPECT_EQ(NUM_ENEMIES_ACTIVE, Value(10));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(1));
  int frames = 1;
  while (frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
    game_frames(1);
    if (every_frame) every_frame();
    ++frames;
  }
  return frames;
}

// The hit points of every dude, then of every enemy record, in order.
inline std::string round_one_hit_points() {
  using namespace engine;
  std::ostringstream hp;
  for (const Value& id : array_items(DUDE_IDS)) hp << dude_get(id)["hp"].number() << ';';
  for (const std::string& id : struct_get_names_list(ANIMALS)) {
    hp << struct_get(ANIMALS, id)["hp"].number() << ';';
  }
  return hp.str();
}

// The line starting with "outcome " that this test program prints when run again in a process of
// its own, with a game folder of its own, the environment flag set (so that the child only
// prints) and only the tests of the filter; empty when it prints none.
inline std::string outcome_in_fresh_process(const std::string& child_flag,
                                            const std::string& filter) {
  char home[] = "/tmp/skirmada_outcome_child_XXXXXX";
  if (!mkdtemp(home)) return "";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command =
      child_flag + "=1 SKIRMADA_HOME=" + home + " " + self + " --gtest_filter=" + filter;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string found;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) {
    const std::string line(buffer);
    if (line.rfind("outcome ", 0) == 0) found = line.substr(0, line.size() - 1);
  }
  pclose(pipe);
  std::filesystem::remove_all(home);
  return found;
}

}  // namespace skirmada::testing
