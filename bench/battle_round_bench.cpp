// The battle with its real controller, after the real start-up, each measured side by side with
// a plain C++ baseline in the same run: every iteration times one baseline round and one game
// round, and the benchmark reports the game's time (manual time), the baseline's and their
// ratio.
//
// BM_BattleFrame: one headless frame of a battle in the battle room (the battle object's begin
// step, state machine and end step, every fighter's step), D dudes against E enemies, with frames
// per second. The baseline is the same battle as plain structs: each fighter looks for the
// nearest living foe on the same rhythm, walks toward it and strikes it when in reach.
// BM_BattleSetUp: entering the battle room: the battle object's set-up (per-battle state, bus,
// stats, D + E fighters placed and set up) and the room change, with set-ups per second. The
// baseline places D + E plain fighters at random points of a disc.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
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

double g_sink = 0;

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
                         struct_create({{"hpmax", 100}}));
  zuvov_clear();
  for (int i = 0; i < dudes; ++i) dude_generate("bench_dude");
  animals_clear();
  for (int i = 0; i < enemies; ++i) animal_generate("bench_beast");
}

struct PlainFighter {
  double x, y, hp = 10000, radius = 60, attack_timer = 0, search_timer = 0, evasion = 0;
  int team = 0, target = -1;
};

struct PlainBattle {
  std::vector<PlainFighter> f;
  std::mt19937 rng{42};
  std::uniform_real_distribution<double> unit{0, 1};
  PlainBattle(int dudes, int enemies) {
    for (int i = 0; i < dudes + enemies; ++i) {
      const double a = unit(rng) * 6.283185307179586, d = std::sqrt(unit(rng)) * 900;
      PlainFighter p;
      p.x = d * std::cos(a);
      p.y = -d * std::sin(a) * 0.53;
      p.team = i < dudes ? 0 : 1;
      f.push_back(p);
    }
  }
  void frame() {
    const double dt = 1.0 / 60;
    for (PlainFighter& a : f) {
      if (a.hp <= 0) continue;
      a.attack_timer -= dt;
      if (a.attack_timer <= 0) {
        a.search_timer -= dt;
        if (a.search_timer <= 0 || a.target < 0) {
          a.search_timer = 0.08 + 0.04 * unit(rng);
          double best = 1e6;
          a.target = -1;
          for (size_t j = 0; j < f.size(); ++j) {
            const PlainFighter& b = f[j];
            if (b.team == a.team || b.hp <= 0) continue;
            const double d = std::hypot(b.x - a.x, b.y - a.y) - (a.radius + b.radius);
            if (d < best) {
              best = d;
              a.target = static_cast<int>(j);
            }
          }
        }
      }
      if (a.target < 0) continue;
      PlainFighter& t = f[static_cast<size_t>(a.target)];
      const double gap = std::hypot(t.x - a.x, t.y - a.y) - (a.radius + t.radius);
      const double dir = std::atan2(t.y - a.y, t.x - a.x);
      const double step = std::min(2 * std::fabs(gap), 1000.0) * dt;
      a.x += std::cos(dir) * step * (gap > 0 ? 1 : -1);
      a.y += std::sin(dir) * step * (gap > 0 ? 1 : -1);
      if (a.attack_timer <= 0 && gap < 80) {
        a.attack_timer = 0.9 + 0.2 * unit(rng);
        if (unit(rng) >= t.evasion) t.hp -= 10 * (0.9 + 0.2 * unit(rng));
        a.target = -1;
      }
    }
    g_sink += f[0].x;
  }
};

template <class Base, class Game>
void side_by_side(benchmark::State& state, Base&& base, Game&& game) {
  double base_s = 0, game_s = 0;
  for (auto _ : state) {
    auto t0 = bench::Clock::now();
    base();
    auto t1 = bench::Clock::now();
    game();
    const double g = bench::seconds_since(t1);
    base_s += std::chrono::duration<double>(t1 - t0).count();
    game_s += g;
    state.SetIterationTime(g);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_us"] = base_s / n * 1e6;
  state.counters["game_us"] = game_s / n * 1e6;
  state.counters["per_second"] = n / game_s;
  state.counters["ratio"] = game_s / base_s;
  benchmark::DoNotOptimize(g_sink);
}

void BM_BattleFrame(benchmark::State& state) {
  const int dudes = static_cast<int>(state.range(0)), enemies = static_cast<int>(state.range(1));
  launch(dudes, enemies);
  room_goto(room_battle());
  PlainBattle plain(dudes, enemies);
  // Through the intro and into the thick of it before the measured frames.
  for (int i = 0; i < 150; ++i) {
    game_frame();
    plain.frame();
  }
  side_by_side(
      state, [&] { plain.frame(); }, [] { game_frame(); });
  state.counters["combat"] = GAMEPLAY_STATE == Value(1) ? 1 : 0;
  date_set_clock({});
  engine_reset();
}
BENCHMARK(BM_BattleFrame)
    ->Args({1, 10})
    ->Args({20, 200})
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
    PlainBattle plain(dudes, enemies);
    g_sink += plain.f.back().x;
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
  benchmark::DoNotOptimize(g_sink);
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
