// The per-frame relic hooks of the warrior and action families, against a plain C++ baseline
// measured in the same run: one battle frame of the Ticking Clock's step over 40 dude fighters
// (each counts down and, when due, rolls for his bomb) and of Loki's Arm's step over the same
// fighters (each checks for his berserk buff and drops the stacks when it is gone). The baseline
// counts 40 plain cooldowns down and tests 40 plain flags.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

struct PlainDude {
  double cooldown = 5, maxcool = 5, chance = 0.2;
  bool berserk = false;
  int lokis = 0;
};

[[gnu::noinline]] int plain_frame(std::vector<PlainDude>& dudes, std::mt19937& rng, double dt) {
  int bombs = 0;
  std::uniform_real_distribution<double> roll(0, 1);
  for (PlainDude& d : dudes) {
    d.cooldown -= dt;
    if (d.cooldown <= 0) {
      d.cooldown += d.maxcool;
      if (roll(rng) <= d.chance) ++bombs;
    }
    if (!d.berserk) d.lokis = 0;
  }
  return bombs;
}

void BM_TickingClockAndLokisArmStepsOverFortyDudes(benchmark::State& state) {
  bench::started_empty_battle();
  relic_acquire("r_ticking_clock");
  relic_acquire("lokis_arm");
  relic_get_variables("r_ticking_clock").set("chance", 0);  // no bombs: the step alone
  std::vector<Value> dudes;
  for (int i = 0; i < 40; ++i) {
    o_combatant& f = bench::spawn_dude("viking", 60.0 * i, 0);
    dudes.push_back(f.id.value());
  }
  const Value clock = RELICS["r_ticking_clock"]["effects"]["on_step_dude"];
  const Value lokis = RELICS["lokis_arm"]["effects"]["on_step_viking"];
  std::vector<PlainDude> plain_dudes(40);
  std::mt19937 rng(1);
  SLOMO_SECONDS = 1.0 / 60;
  double game = 0, plain = 0;
  int sink = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    for (const Value& d : dudes) {
      clock(d);
      lokis(d);
    }
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_frame(plain_dudes, rng, 1.0 / 60);
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, plain);
}
BENCHMARK(BM_TickingClockAndLokisArmStepsOverFortyDudes)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
