// The agent's and the cave dude's hot paths over every fighter, each against a plain C++
// baseline measured in the same run:
// - the agent's choice of the dude most in danger among 200 roster dudes (half of them Assets,
//   some with temporary health): every fighter's hit points, temporary health and Asset buff
//   read, the lowest score dashed to; the baseline scans 200 plain records for the same score;
// - one Bunga among 500 living enemies with the Spare Rock owned (its chance 0) and 200 dudes
//   around the thrower: the priority queue of the enemies by hit points, three taken, one drawn,
//   the rock set up from the pool, then every dude's reach tested and its chance rolled; the
//   baseline keeps the three highest of 500 plain values with a heap, draws one, and tests 200
//   plain points with a roll each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <queue>
#include <random>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/items/relics.h"
#include "src/zuvov/agent.h"
#include "src/zuvov/cave.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

struct PlainDude {
  double hp, temp;
  bool asset;
  int id;
};

[[gnu::noinline]] int plain_choice(const std::vector<PlainDude>& dudes, int me) {
  int best = -4;
  double lowest = 1000000;
  for (const PlainDude& d : dudes) {
    if (d.hp <= 0 || d.id == me) continue;
    double score = d.hp + d.temp;
    if (!d.asset) score *= 0.25;
    if (score < lowest) {
      best = d.id;
      lowest = score;
    }
  }
  return best;
}

void BM_AgentChoiceAmongTwoHundredDudes(benchmark::State& state) {
  bench::started_empty_battle();
  o_combatant& agent = bench::spawn_dude("agent", 0, 0);
  std::vector<PlainDude> plain;
  for (int i = 0; i < 200; ++i) {
    o_combatant& d = bench::spawn_dude("basic", 100.0 * (i % 20), 100.0 * (i / 20));
    const double hp = 20 + (i * 37) % 180;
    combatant_hp_set(d.combatant_struct, hp);
    const bool asset = i % 2 == 0;
    const double temp = i % 3 == 0 ? 15 : 0;
    if (asset) buff_apply(d.combatant_id, AGENT_ASSET_BUFF);
    if (temp > 0) buff_apply_temp_health(d.combatant_id, "bench_temp", temp, 0);
    plain.push_back({hp, temp, asset, i});
  }
  const Value self = agent.id.value();
  double game = 0, base = 0;
  int sink = 0;
  for (auto _ : state) {
    agent.dash_target = noone;
    agent.set("pending_dash", true);
    Clock::time_point t = Clock::now();
    with(self, [] { agent_dude_dash(); });
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_choice(plain, -1);
    base += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, base);
}
BENCHMARK(BM_AgentChoiceAmongTwoHundredDudes)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct PlainPoint {
  double x, y, radius;
};

[[gnu::noinline]] double plain_bunga(const std::vector<double>& enemy_hp,
                                     const std::vector<PlainPoint>& dudes, std::mt19937& rng,
                                     double tx, double ty, double tr) {
  std::priority_queue<std::pair<double, int>> queue;
  for (int i = 0; i < static_cast<int>(enemy_hp.size()); ++i) {
    if (enemy_hp[i] > 0) queue.push({enemy_hp[i], i});
  }
  std::vector<int> top;
  while (!queue.empty() && top.size() < 3) {
    top.push_back(queue.top().second);
    queue.pop();
  }
  const int pick = top[rng() % top.size()];
  std::uniform_real_distribution<double> roll(0, 1);
  int throws = 0;
  for (const PlainPoint& d : dudes) {
    const double dx = d.x - tx, dy = d.y - ty;
    if (std::sqrt(dx * dx + dy * dy) < d.radius + tr + 500 && roll(rng) <= 0) ++throws;
  }
  return pick + throws;
}

void BM_BungaAmongFiveHundredEnemiesWithTheSpareRock(benchmark::State& state) {
  bench::started_empty_battle();
  if (!animal_type_get("bench_rock_target").is_struct_value()) {
    struct_new<AnimalType>(Value("bench_rock_target"), Value("Target"),
                           struct_create({{"hpmax", 1e6}, {"dps", 0.01}}));
  }
  o_combatant& cave = bench::spawn_dude("cave", 0, 0);
  std::vector<PlainPoint> dudes;
  for (int i = 0; i < 200; ++i) {
    o_combatant& d = bench::spawn_dude("basic", 60.0 * (i % 20) - 600, 60.0 * (i / 20) - 300);
    dudes.push_back({d.x, d.y, d.radius});
  }
  std::vector<double> enemy_hp;
  for (int i = 0; i < 500; ++i) {
    o_combatant& e =
        bench::spawn_enemy("bench_rock_target", 3000 + 40.0 * (i % 25), 40.0 * (i / 25));
    const double hp = 1000 + (i * 7919) % 100000;
    combatant_hp_set(e.combatant_struct, hp);
    enemy_hp.push_back(hp);
  }
  struct_set(RELICS_OWNED, "r_spare_rock", true);
  relic_get_variables("r_spare_rock").set("chance", 0);
  const Value self = cave.id.value();
  cave.damage_realtime = 10;
  std::mt19937 rng(3);
  double game = 0, base = 0, sink = 0;
  int thrown = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    with(self, [] { bunga_perform(); });
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_bunga(enemy_hp, dudes, rng, cave.x, cave.y, cave.radius);
    base += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
    // The rocks go back to their pool at the end of a frame now and then, as in a battle.
    if (++thrown % 32 == 0) {
      state.PauseTiming();
      with<o_bunga>(o_bunga_object(), [](o_bunga& b) { b.finished = true; });
      game_frames(1);
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, base);
}
BENCHMARK(BM_BungaAmongFiveHundredEnemiesWithTheSpareRock)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
