// The dentist's and chef's battle hot paths, each against a plain C++ baseline measured in the
// same run:
// - one hit on a roster dude carrying five Novocaine stacks through the whole damage pipeline,
//   with Laughing Gas owned and a chef holding burgers, so that both interceptors and the
//   chef's damage response run; the baseline cuts a plain hit by the same shares, spreads the
//   Laughing Gas part and picks a chef from a plain vector;
// - dentist_apply_novocaine(5) over 40 roster dudes (one survey, five injections); the baseline
//   surveys 40 plain fighters into two vectors and a heap and adds five stacks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <queue>
#include <random>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dentist_dude.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

void enter_battle() { bench::started_empty_battle(); }

o_combatant& spawn(const char* type, double x) {
  const Value dude(struct_new<Dude>(Value(type)));
  return *combatant_instance(dude_spawn(dude["id"], x, 0));
}

// Below half of its hit points, so that a chef serves it after the hit.
void wound(o_combatant& f) {
  Combatant& r = *f.record();
  r.hp = 0.4 * real(r.stats["hpmax"]);
  r.hp_percent = 0.4;
}

struct PlainDude {
  double hp = 100, hpmax = 100, stacks = 5, pending = 0;
};

[[gnu::noinline]] double plain_hit(PlainDude& d, std::vector<double>& chef_burgers,
                                   std::mt19937& rng, double damage) {
  const double prevented = d.stacks * damage * 0.03;
  damage -= prevented;
  const double spread = damage * 0.1 * d.stacks;
  d.pending += spread;
  damage -= spread;
  d.hp = std::max(0.0, d.hp - damage);
  if (d.hp / d.hpmax <= 0.5) {
    std::vector<int> ready;
    for (int i = 0; i < static_cast<int>(chef_burgers.size()); ++i) {
      if (chef_burgers[i] > 0) ready.push_back(i);
    }
    if (!ready.empty()) chef_burgers[ready[rng() % ready.size()]] -= 1;
  }
  return d.hp + prevented;
}

void BM_HitThroughTheInterceptors(benchmark::State& state) {
  enter_battle();
  relic_acquire("r_laughing_gas");
  o_combatant& dentist = spawn("dentist", 0);
  o_combatant& chef = spawn("chef", 100);
  o_combatant& dude = spawn("basic", 200);
  for (int i = 0; i < 5; ++i) buff_apply(dude.combatant_id, dentist.get("novocaine_buff_struct"));
  const Value target = dude.id.value(), source = dentist.id.value();
  PlainDude plain_dude;
  std::vector<double> burgers = {3, 3};
  std::mt19937 rng(1);
  double game = 0, plain = 0, sink = 0;
  for (auto _ : state) {
    wound(dude);
    chef.set("burgers", 4);
    CHEF_BURGERS_TOTAL = 4;
    Clock::time_point t = Clock::now();
    deal_damage(target, source, 1, -1, "", undefined, false, undefined, false);
    const double g = seconds_since(t);
    plain_dude.hp = 40;
    burgers = {3, 3};
    t = Clock::now();
    sink += plain_hit(plain_dude, burgers, rng, 1);
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, plain);
}
BENCHMARK(BM_HitThroughTheInterceptors)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct PlainFighter {
  double hp_percent = 1, stacks = 0;
};

[[gnu::noinline]] double plain_inject(std::vector<PlainFighter>& roster, std::mt19937& rng,
                                      int num) {
  std::vector<int> living, injured;
  std::priority_queue<std::pair<double, int>> health;
  for (int i = 0; i < static_cast<int>(roster.size()); ++i) {
    living.push_back(i);
    if (roster[i].hp_percent < 1) injured.push_back(i);
    health.emplace(-roster[i].hp_percent, i);
  }
  for (int k = 0; k < num; ++k) {
    PlainFighter& f = roster[living[rng() % living.size()]];
    f.stacks = std::min(5.0, f.stacks + 1);
  }
  return static_cast<double>(injured.size()) + health.top().first;
}

void BM_FiveInjectionsOverFortyDudes(benchmark::State& state) {
  enter_battle();
  o_combatant& dentist = spawn("dentist", 0);
  for (int i = 0; i < 39; ++i) spawn("basic", 60.0 * (i + 1));
  const Value self = dentist.id.value();
  std::vector<PlainFighter> roster(40);
  std::mt19937 rng(1);
  double game = 0, plain = 0, sink = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    with(self, [] { dentist_apply_novocaine(5); });
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_inject(roster, rng, 5);
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, plain);
}
BENCHMARK(BM_FiveInjectionsOverFortyDudes)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
