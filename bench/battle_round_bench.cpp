// The battle with its real controller, after the real start-up, each measured side by side with
// a plain C++ baseline in the same run: every iteration times one baseline round and one game
// round, and the benchmark reports the game's time (manual time), the baseline's and their
// ratio.
//
// BM_BattleFrame: one headless frame of a battle in the battle room (the battle object's begin
// step, state machine and end step, every fighter's step, the HUD's logic and draw events with
// rasterising skipped), D dudes against E enemies, every fighter alive, with frames per second
// and the frame's cost per fighter (flat from 50 to 500 a side when the frame scales). The baseline
// is the same battle as plain structs: each fighter looks for the nearest living foe on the same
// rhythm, walks toward it and strikes it when in reach. BM_BattleSetUp: entering the battle room:
// the battle object's set-up (per-battle state, bus, stats, D + E fighters placed and set up) and
// the room change, with set-ups per second. The baseline places D + E plain fighters at random
// points of a disc.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/plain_battle.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/o_combatant.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// The real start-up, then a roster of D dudes and E enemy records, all sturdy,, at the ranch's
// doorstep (the battle room not entered yet).
void launch(int dudes, int enemies) {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  random_set_seed(42);
  WEEK = 1;
  // Sturdy enough that the measured frames are all combat frames.
  for (const char* id : {"bench_dude", "bench_beast"}) struct_remove(STAT_TEMPLATES, id);
  struct_new<DudeType>(Value("bench_dude"), Value("bench_dude"), struct_create({{"hpmax", 10000}}));
  struct_new<AnimalType>(Value("bench_beast"), Value("bench_beast"),
                         struct_create({{"hpmax", 10000}}));
  zuvov_clear();
  for (int i = 0; i < dudes; ++i) dude_generate("bench_dude");
  animals_clear();
  for (int i = 0; i < enemies; ++i) animal_generate("bench_beast");
}

void BM_BattleFrame(benchmark::State& state) {
  const int dudes = static_cast<int>(state.range(0)), enemies = static_cast<int>(state.range(1));
  launch(dudes, enemies);
  room_goto(room_battle());
  bench::PlainBattle plain = bench::plain_battle_on_disc(dudes, enemies);
  // Through the intro and into the thick of it before the measured frames.
  for (int i = 0; i < 150; ++i) {
    game_frame();
    plain.frame();
  }
  bench::side_by_side(
      state, [&] { plain.frame(); }, [] { game_frame(); });
  state.counters["combat"] = GAMEPLAY_STATE == Value(1) ? 1 : 0;
  state.counters["us_per_fighter"] = state.counters["game_us"] / (dudes + enemies);
  double alive = 0;
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    if (f.record_hp() > 0 && !f.knocked_out) alive += 1;
  });
  state.counters["alive"] = alive;
  date_set_clock({});
  engine_reset();
}
BENCHMARK(BM_BattleFrame)
    ->Args({1, 10})
    ->Args({10, 10})
    ->Args({50, 50})
    ->Args({20, 200})
    ->Args({200, 200})
    ->Args({500, 500})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BattleSetUp(benchmark::State& state) {
  const int dudes = static_cast<int>(state.range(0)), enemies = static_cast<int>(state.range(1));
  double base_s = 0, game_s = 0;
  for (auto _ : state) {
    state.PauseTiming();
    launch(dudes, enemies);
    state.ResumeTiming();
    auto t0 = bench::Clock::now();
    bench::PlainBattle plain = bench::plain_battle_on_disc(dudes, enemies);
    bench::g_plain_sink += plain.f.back().x;
    auto t1 = bench::Clock::now();
    room_goto(room_battle());
    game_frame();
    const double g = bench::seconds_since(t1);
    base_s += std::chrono::duration<double>(t1 - t0).count();
    game_s += g;
    state.SetIterationTime(g);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_us"] = base_s / n * 1e6;
  state.counters["game_us"] = game_s / n * 1e6;
  state.counters["ratio"] = game_s / base_s;
  benchmark::DoNotOptimize(bench::g_plain_sink);
  date_set_clock({});
  engine_reset();
}
BENCHMARK(BM_BattleSetUp)
    ->Args({1, 10})
    ->Args({20, 200})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
