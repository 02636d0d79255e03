#pragma once
// The plain C++ battle that the battle benchmarks measure the game against, and the side-by-side
// timing of a baseline round and a game round. Each plain fighter looks for the nearest living
// foe on the game's rhythm, walks toward it and strikes it when in reach.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_clock.h"

namespace bench {

inline double g_plain_sink = 0;

struct PlainFighter {
  double x, y, hp = 10000, radius = 60, attack_timer = 0, search_timer = 0, evasion = 0;
  int team = 0, target = -1;
};

struct PlainBattle {
  std::vector<PlainFighter> f;
  std::mt19937 rng{42};
  std::uniform_real_distribution<double> unit{0, 1};

  void add(double x, double y, int team) {
    PlainFighter p;
    p.x = x;
    p.y = y;
    p.team = team;
    f.push_back(p);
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
    g_plain_sink += f[0].x;
  }
};

// A plain battle of D + E fighters (dudes first) at random points of the round's spawn disc.
inline PlainBattle plain_battle_on_disc(int dudes, int enemies) {
  PlainBattle p;
  for (int i = 0; i < dudes + enemies; ++i) {
    const double a = p.unit(p.rng) * 6.283185307179586, d = std::sqrt(p.unit(p.rng)) * 900;
    p.add(d * std::cos(a), -d * std::sin(a) * 0.53, i < dudes ? 0 : 1);
  }
  return p;
}

// Times base() then game() each iteration; reports the game's time as the iteration time, both
// means, the ratio and `per` game units per second.
template <class Base, class Game>
void side_by_side(benchmark::State& state, Base&& base, Game&& game, double per = 1) {
  double base_s = 0, game_s = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    base();
    auto t1 = Clock::now();
    game();
    const double g = seconds_since(t1);
    base_s += std::chrono::duration<double>(t1 - t0).count();
    game_s += g;
    state.SetIterationTime(g);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_us"] = base_s / n * 1e6;
  state.counters["game_us"] = game_s / n * 1e6;
  state.counters["per_second"] = n * per / game_s;
  state.counters["ratio"] = game_s / base_s;
  benchmark::DoNotOptimize(g_plain_sink);
}

}  // namespace bench
