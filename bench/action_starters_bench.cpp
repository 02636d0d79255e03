// The pirate, assassin and cowboy dudes in battle after the real start-up, headless.
//
// BM_ActionStartersBattleFrame: one battle frame of 20 pirates, 20 assassins and 20 cowboys
// against 200 sturdy enemies (the taunt, Rum every 5 seconds, Toxin on every hit, lassos every 3
// seconds), with frames per second. Its baseline, measured in the same run over the same frames
// of the fight, is the same battle with 60 regular dudes; a second ratio is to the plain battle of
// bench/plain_battle.h with the same number of fighters.
//
// BM_ActionClassRelicsBattleFrame: the same battle of the three classes with their 21 class
// relics owned (a frog bottle step hook on every assassin each frame, hooks on every hit, dealt,
// taken, evaded or fatal, casks, bottles and lasso relics), as a ratio to the same battle without
// relics and to the plain battle, measured in the same run.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/battle_frame_compare.h"
#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/graphics/visual_effects.h"
#include "src/items/relics.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kPerClass = 20;
constexpr int kEnemies = 200;
constexpr int kWarmFrames = 150;  // past the intro
constexpr int kTimedFrames = 600;

// The real start-up, then the roster (20 of each class, or 60 regular dudes) and 200 enemy
// records that outlast the timed frames and barely scratch the dudes; the battle room entered.
void launch(bool classes, bool relics = false) {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  DEATH_PULSE_TIMESTAMP = 0;
  game_run_until([] { return room() == room_user_transition(); }, 10);
  random_set_seed(42);
  WEEK = 1;
  zuvov_clear();
  for (const char* type : {"pirate", "assassin", "western"}) {
    for (int i = 0; i < kPerClass; ++i) dude_generate(Value(classes ? type : "basic"));
  }
  struct_remove(STAT_TEMPLATES, "bench_sturdy");
  struct_new<AnimalType>(Value("bench_sturdy"), Value("bench_sturdy"),
                         struct_create({{"hpmax", 100}, {"dps", 0.01}}));
  animals_clear();
  for (int i = 0; i < kEnemies; ++i) animal_generate("bench_sturdy");
  RELICS_OWNED = struct_create();
  RELIC_ACQUISITION_ORDER = array_create(0);
  if (relics) {
    for (const char* id : {"r_rum_cask",         "r_barrel_of_oranges", "r_hair_of_the_dog",
                           "r_cutlass",          "r_hardtack",          "r_pocket_flask",
                           "r_peg_leg",          "r_alchemy_table",     "r_frog_bottle",
                           "r_cobra_juice",      "r_nebulizer",         "r_plague_mask",
                           "r_scorpion_stinger", "r_wrist_blade",       "r_bandoleer",
                           "r_six_shooter",      "r_moonshine",         "r_spurs",
                           "r_bite_stick",       "r_cowbell",           "r_saddle_horn"}) {
      relic_acquire(id);
    }
  }
  room_goto(room_battle());
  for (int i = 0; i < kWarmFrames; ++i) game_frame();
}

void BM_ActionStartersBattleFrame(benchmark::State& state) {
  bench::compare_battle_frames(
      state, {"action", "regular", 3 * kPerClass, kEnemies, kWarmFrames, kTimedFrames},
      [](bool classes) { launch(classes); });
}
BENCHMARK(BM_ActionStartersBattleFrame)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ActionClassRelicsBattleFrame(benchmark::State& state) {
  bench::compare_battle_frames(
      state,
      {"action_relics", "without_relics", 3 * kPerClass, kEnemies, kWarmFrames, kTimedFrames},
      [](bool relics) { launch(true, relics); });
  RELICS_OWNED = struct_create();
}
BENCHMARK(BM_ActionClassRelicsBattleFrame)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
