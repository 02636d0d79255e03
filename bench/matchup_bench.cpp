// Matchups after the real start-up, each measured side by side with a plain C++ baseline in the
// same run, reporting the game's time (manual time), the baseline's and their ratio.
//
// BM_MatchupGenerationRounds: the offers of every round from 1 to 140 (one or two Matchups per
// round, each up to 20 attempts against the checks), boss fights chosen as the rounds come. The
// baseline fits a one-type crowd to each round's budget over a plain array of type costs.
// BM_RoundOneBattle: a whole round-1 battle from the ranch: the offer generated, begun, and
// fought headless to its screen. The baseline is the plain battle of 1 + 10 fighters for the
// same number of frames.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/plain_battle.h"
#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/battle/bosses.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

void launch() {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  random_set_seed(42);
  WEEK = 1;
  zuvov_clear();
  dude_generate("basic");
  MATCHUPS = array_create(0);
  PRIOR_MATCHUPS = array_create(0);
  ROUND_END_REWARDS = struct_create();
}

// One brawl per round over plain costs: the in-range types, one picked.
double plain_offers(const std::vector<double>& costs, std::mt19937& rng) {
  double sum = 0;
  for (int r = 1; r <= 140; ++r) {
    const double budget = r * 0.65 * std::pow(1.026, r - 1);
    std::vector<int> in_range;
    for (int i = 0; i < static_cast<int>(costs.size()); ++i) {
      const double n = std::ceil(budget / costs[i]);
      if (n >= 5 + r && n <= 20 + 2 * r) in_range.push_back(i);
    }
    if (!in_range.empty()) sum += costs[in_range[rng() % in_range.size()]];
  }
  return sum;
}

void BM_MatchupGenerationRounds(benchmark::State& state) {
  launch();
  std::vector<double> costs;
  for (int i = 0; i < array_length(ANIMAL_TYPES_ARRAY); ++i) {
    costs.push_back(real(ANIMAL_TYPES_ARRAY[i]["difficulty_index"]));
  }
  std::mt19937 rng(42);
  bench::side_by_side(
      state, [&] { bench::g_plain_sink += plain_offers(costs, rng); },
      [] {
        for (int r = 1; r <= 140; ++r) {
          PRIOR_MATCHUPS = MATCHUPS;
          MATCHUPS = array_create(0);
          matchups_generate_for_week(r);
        }
      },
      140);
  date_set_clock({});
  engine_reset();
}
BENCHMARK(BM_MatchupGenerationRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RoundOneBattle(benchmark::State& state) {
  double base_s = 0, game_s = 0, frames_total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    launch();
    state.ResumeTiming();
    auto t0 = bench::Clock::now();
    matchups_generate_for_week(WEEK);
    matchup_begin(MATCHUPS[0]);
    int frames = 0;
    do {
      game_frame();
      ++frames;
    } while (frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5));
    const double g = bench::seconds_since(t0);
    auto t1 = bench::Clock::now();
    bench::PlainBattle plain;
    for (int i = 0; i < 11; ++i) plain.add(i * 80.0 - 400, i == 0 ? 0 : 300, i == 0 ? 0 : 1);
    for (int i = 0; i < frames; ++i) plain.frame();
    base_s += bench::seconds_since(t1);
    game_s += g;
    frames_total += frames;
    state.SetIterationTime(g);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = frames_total / n;
  state.counters["baseline_us"] = base_s / n * 1e6;
  state.counters["game_us"] = game_s / n * 1e6;
  state.counters["ratio"] = game_s / base_s;
  benchmark::DoNotOptimize(bench::g_plain_sink);
  date_set_clock({});
  engine_reset();
}
BENCHMARK(BM_RoundOneBattle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
