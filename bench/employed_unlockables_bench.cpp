// The per-frame paths of the manager and the construction relics, each against a plain C++
// baseline measured in the same run:
// - one frame of a manager with four interns, the Pizza Party and the Deadline owned: his own
//   step (target upkeep, expel tick, Pizza Party tick) and the Deadline's step callback over his
//   interns; the baseline advances the same timers on a plain record and scans four plain
//   interns' health fractions;
// - one frame of the Hard Hat's rescue dash among 100 enemies, none of them touched yet: the
//   callback's pass over every enemy; the baseline measures the same distances on plain points
//   and looks each one up in a hash set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <unordered_set>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/zuvov/manager_dude.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

struct PlainManager {
  double selection = 0, timer = 0.05, stored = 1, pizza_timer = 0.5, pizza = 0;
  double deadline_stamp = -1000;
};

[[gnu::noinline]] double plain_manager_frame(PlainManager& m, const std::vector<double>& interns,
                                             double target_hp, double dt, double clock) {
  m.selection -= dt;
  m.timer -= dt;
  if (m.timer <= 0) {
    m.timer += 0.1;
    const double d = std::min(m.stored, target_hp);
    m.stored -= d;
    m.pizza += d;
  }
  m.pizza_timer += dt;
  if (m.pizza_timer >= 1) m.pizza_timer -= 1;
  double low = 0;
  if (clock - m.deadline_stamp >= 2) {
    for (auto it = interns.rbegin(); it != interns.rend(); ++it) low += *it <= 0.4;
  }
  return m.stored + m.pizza + low;
}

void BM_ManagerFrameWithPizzaPartyAndDeadline(benchmark::State& state) {
  bench::started_empty_battle();
  relic_acquire("r_pizza_party");
  relic_acquire("r_deadline");
  o_combatant& manager = bench::spawn_dude("manager", 0, 0);
  for (int i = 0; i < 4; ++i) bench::spawn_dude("basic", 100.0 * (i + 1), 0);
  o_combatant& enemy = bench::spawn_enemy("toddler", 800, 0);
  enemy.record_hp();
  const Value self = manager.id.value();
  with(self, [] { manager_cast_employee(4); });
  manager.set("micromanage_target", enemy.id.value());
  SLOMO_SECONDS = 1.0 / 60;
  PlainManager plain_manager;
  const std::vector<double> interns = {0.9, 0.8, 0.7, 0.95};
  double game = 0, plain = 0, sink = 0, clock = 0;
  for (auto _ : state) {
    clock += 1.0 / 60;
    MATCH_TIMER_SLOMO = clock;
    manager.set("micromanage_damage_stored", 0);  // the tick itself, without a hit
    Clock::time_point t = Clock::now();
    with(self, [&] { method_call(manager.on_step, {}); });
    manager.run_step_callbacks();
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_manager_frame(plain_manager, interns, 50, 1.0 / 60, clock);
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, plain);
}
BENCHMARK(BM_ManagerFrameWithPizzaPartyAndDeadline)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct PlainPoint {
  double x, y, radius;
  int id;
};

[[gnu::noinline]] int plain_dash_frame(const std::vector<PlainPoint>& enemies,
                                       std::unordered_set<int>& touched, double x, double y,
                                       double radius) {
  int stunned = 0;
  for (const PlainPoint& e : enemies) {
    if (touched.count(e.id)) continue;
    if (std::hypot(e.x - x, e.y - y) < e.radius + radius) {
      touched.insert(e.id);
      ++stunned;
    }
  }
  return stunned;
}

void BM_HardHatDashFrameAmongAHundredEnemies(benchmark::State& state) {
  bench::started_empty_battle();
  relic_acquire("r_hard_hat");
  o_combatant& builder = bench::spawn_dude("construction", 0, 0);
  o_combatant& ally = bench::spawn_dude("basic", 3000, 0);
  std::vector<PlainPoint> points;
  for (int i = 0; i < 100; ++i) {
    o_combatant& e = bench::spawn_enemy("toddler", 1000 + 40.0 * (i % 10), 1000 + 40.0 * (i / 10));
    points.push_back({e.x, e.y, e.radius, i});
  }
  builder.dash_target = ally.id.value();
  builder.set("hard_hatting", true);
  const Value self = builder.id.value();
  std::unordered_set<int> touched;
  double game = 0, plain = 0, sink = 0;
  for (auto _ : state) {
    builder.set("hardhat_enemies_damaged", struct_create());
    touched.clear();
    Clock::time_point t = Clock::now();
    gameplay_callback_emit("on_step_construction", self);
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_dash_frame(points, touched, builder.x, builder.y, builder.radius);
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, plain);
}
BENCHMARK(BM_HardHatDashFrameAmongAHundredEnemies)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
