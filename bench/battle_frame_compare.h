#pragma once
// Two battles launched by the benchmark, timed over the same frames of the fight in each
// iteration, beside the plain battle of bench/plain_battle.h with the same number of fighters:
// frames per second of both, the first's ratio to the second and to the plain battle. The run
// keeps its own game folder, removed at the end.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "bench/bench_clock.h"
#include "bench/plain_battle.h"
#include "engine/core/date.h"
#include "engine/core/value.h"
#include "engine/world/game.h"
#include "src/battle/gameplay_globals.h"

namespace bench {

struct BattleFrameCompare {
  const char* home_tag;   // the game folder's name: skirmada_bench_<tag>_<pid>
  const char* baseline;   // what the second battle is, in its counters' names
  int fighters, enemies;  // of the plain battle
  int warm_frames, timed_frames;
};

// launch(true) makes the measured battle, launch(false) its baseline, each entered and warmed.
inline void compare_battle_frames(benchmark::State& state, const BattleFrameCompare& c,
                                  const std::function<void(bool measured)>& launch) {
  using namespace engine;
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() /
      ("skirmada_bench_" + std::string(c.home_tag) + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  const auto timed = [&] {
    const auto t0 = Clock::now();
    for (int i = 0; i < c.timed_frames; ++i) game_frame();
    return seconds_since(t0);
  };
  double ours_s = 0, base_s = 0, plain_s = 0;
  bool combat = true;
  for (auto _ : state) {
    launch(false);
    base_s += timed();
    combat = combat && skirmada::GAMEPLAY_STATE == Value(1);
    launch(true);
    const double s = timed();
    ours_s += s;
    combat = combat && skirmada::GAMEPLAY_STATE == Value(1);
    state.SetIterationTime(s / c.timed_frames);
    PlainBattle plain = plain_battle_on_disc(c.fighters, c.enemies);
    for (int i = 0; i < c.warm_frames; ++i) plain.frame();
    const auto t0 = Clock::now();
    for (int i = 0; i < c.timed_frames; ++i) plain.frame();
    plain_s += seconds_since(t0);
  }
  const double frames = static_cast<double>(state.iterations()) * c.timed_frames;
  const std::string base = c.baseline;
  state.counters["frames_per_second"] = frames / ours_s;
  state.counters[base + "_frames_per_second"] = frames / base_s;
  state.counters["ratio_to_" + base] = ours_s / base_s;
  state.counters["ratio_to_plain"] = ours_s / plain_s;
  state.counters["combat"] = combat ? 1 : 0;
  benchmark::DoNotOptimize(g_plain_sink);
  date_set_clock({});
  engine_reset();
  std::filesystem::remove_all(home);
}

}  // namespace bench
