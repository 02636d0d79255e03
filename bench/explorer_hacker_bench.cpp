// The explorer and hacker dudes in battle after the real start-up, headless.
//
// BM_ExplorerHackerBattleFrame: one battle frame of 30 explorers and 30 hackers, every one of
// their fourteen relics owned, against 200 enemies that hit hard enough to bring dudes low (the
// canteens' refill and River Raft's travel every frame, a sip asked for on every hit of a roster
// dude, the exploit timer every frame and a strike after every attack), with frames per second.
// Its baseline, measured in the same run over the same frames of the fight, is the same battle
// with 60 regular dudes; a second ratio is to the plain battle of bench/plain_battle.h with the
// same number of fighters.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/battle_frame_compare.h"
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

constexpr int kPerClass = 30;
constexpr int kEnemies = 200;
constexpr int kWarmFrames = 150;  // past the intro
constexpr int kTimedFrames = 600;

// The real start-up, then the roster (30 of each class with their relics, or 60 regular dudes)
// and 200 enemy records that outlast the timed frames; the battle room entered.
void launch(bool classes) {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  DEATH_PULSE_TIMESTAMP = 0;
  game_run_until([] { return room() == room_user_transition(); }, 10);
  random_set_seed(42);
  WEEK = 1;
  zuvov_clear();
  for (const char* type : {"explorer", "hacker"}) {
    for (int i = 0; i < kPerClass; ++i) dude_generate(Value(classes ? type : "basic"));
  }
  if (classes) {
    for (const char* relic :
         {"r_bandage", "r_blow_dart", "r_river_raft", "r_ancient_idol", "r_electrolytes",
          "r_fountain_of_youth", "r_tinderbox", "r_fork_bomb", "r_script_kitty", "r_exfiltrate",
          "r_red_team", "r_firewall", "r_white_hat", "r_ddos"}) {
      relic_acquire(relic);
    }
  }
  struct_remove(STAT_TEMPLATES, "bench_sturdy");
  struct_new<AnimalType>(Value("bench_sturdy"), Value("bench_sturdy"),
                         struct_create({{"hpmax", 100}, {"dps", 0.1}}));
  animals_clear();
  for (int i = 0; i < kEnemies; ++i) animal_generate("bench_sturdy");
  room_goto(room_battle());
  for (int i = 0; i < kWarmFrames; ++i) game_frame();
}

void BM_ExplorerHackerBattleFrame(benchmark::State& state) {
  bench::compare_battle_frames(
      state, {"exphack", "regular", 2 * kPerClass, kEnemies, kWarmFrames, kTimedFrames},
      [](bool classes) { launch(classes); });
}
BENCHMARK(BM_ExplorerHackerBattleFrame)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
