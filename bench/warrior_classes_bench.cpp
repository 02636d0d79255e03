// The per-fighter hot paths of the medic's Triage and the zombies' Loose Tooth, each against a
// plain C++ baseline measured in the same run:
// - one Triage trigger of a medic among 40 roster dudes (the survey into a priority queue and
//   three heals through the heal pipeline); the baseline fills a heap of 40 fractions and heals
//   the three lowest;
// - the Loose Tooth refresh of each of 40 zombies, as the relic's step does once a second for
//   every zombie; the baseline counts, for each of 40 plain points, the others within 500 up to
//   five and sets a stack count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/undead_zuvov.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

o_combatant& spawn(const char* type, double x, double y = 0) {
  const Value dude(struct_new<Dude>(Value(type)));
  return *combatant_instance(dude_spawn(dude["id"], x, y));
}

void wound(o_combatant& f, double fraction) {
  Combatant& r = *f.record();
  r.hp = fraction * real(r.stats["hpmax"]);
  r.hp_percent = fraction;
}

struct PlainDude {
  double hp = 50, hpmax = 100;
};

[[gnu::noinline]] double plain_triage(std::vector<PlainDude>& side, double amount) {
  std::priority_queue<std::pair<double, int>> queue;
  for (int i = 0; i < static_cast<int>(side.size()); ++i) {
    if (side[i].hp > 0) queue.emplace(-side[i].hp / side[i].hpmax, i);
  }
  double healed = 0;
  for (int n = 0; n < 3 && !queue.empty(); ++n) {
    PlainDude& d = side[queue.top().second];
    queue.pop();
    const double gain = std::min(amount, d.hpmax - d.hp);
    d.hp += gain;
    healed += gain;
  }
  return healed;
}

void BM_TriageTriggerAmongFortyDudes(benchmark::State& state) {
  bench::started_empty_battle();
  o_combatant& medic = spawn("medic", 0);
  std::vector<o_combatant*> side = {&medic};
  for (int i = 0; i < 39; ++i) side.push_back(&spawn("basic", 60.0 * (i + 1)));
  std::vector<PlainDude> plain_side(40);
  double game = 0, plain = 0, sink = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < side.size(); ++i) {
      wound(*side[i], 0.2 + 0.015 * static_cast<double>(i));
      plain_side[i].hp = 20 + 1.5 * static_cast<double>(i);
    }
    medic.set("medic_damage_dealt", 50);
    Clock::time_point t = Clock::now();
    medic.on_step(Args());
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_triage(plain_side, 10);
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, plain);
}
BENCHMARK(BM_TriageTriggerAmongFortyDudes)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct PlainZombie {
  double x, y, stacks = 0;
};

[[gnu::noinline]] double plain_refresh(std::vector<PlainZombie>& zombies) {
  double total = 0;
  for (PlainZombie& z : zombies) {
    double count = 0;
    for (const PlainZombie& o : zombies) {
      if (&o == &z) continue;
      if (std::hypot(o.x - z.x, o.y - z.y) <= 500) count += 1;
      if (count >= 5) break;
    }
    z.stacks = std::min(count, 5.0);
    total += z.stacks;
  }
  return total;
}

void BM_LooseToothRefreshOfFortyZombies(benchmark::State& state) {
  bench::started_empty_battle();
  relic_acquire("r_old_tooth");
  relic_trigger_effect_type("r_old_tooth", "on_round_start");
  std::vector<Value> zombies;
  std::vector<PlainZombie> plain_zombies;
  for (int i = 0; i < 40; ++i) {
    const double x = 150.0 * (i % 8), y = 150.0 * (i / 8);
    o_combatant& z = spawn("zombie", x, y);
    z.set("old_tooth_variables", relic_get_variables("r_old_tooth"));
    zombies.push_back(z.id.value());
    plain_zombies.push_back({x, y});
  }
  double game = 0, plain = 0, sink = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    for (const Value& z : zombies) zombie_refresh_loose_tooth(z);
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_refresh(plain_zombies);
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, plain);
}
BENCHMARK(BM_LooseToothRefreshOfFortyZombies)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
