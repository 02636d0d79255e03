// The sci-fi and employed family relics that act on every fighter or every frame, each against a
// plain C++ baseline measured in the same run:
// - one Warp Deck pulse over 200 living dudes on a grid, one of them far from the rest: the list
//   of the living, each dude's search for a neighbour within 300 pixels, the loner's move and his
//   knock-out events; the baseline runs the same search over plain points and moves the loner;
// - one Power Siphon sharing among 50 roster dudes, 25 of them with temporary health to spare: the
//   two queues, the top-ups and the timed grants; the baseline sorts plain records and moves the
//   same amounts;
// - Incident Calendar's step on a frame with no second due, through its hook; the baseline is the
//   one subtraction and comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_sets.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

struct PlainDude {
  double x, y, radius, hp;
};

[[gnu::noinline]] int plain_pulse(std::vector<PlainDude>& dudes, double& seed) {
  int moved = 0;
  for (size_t i = 0; i < dudes.size(); ++i) {
    PlainDude& me = dudes[i];
    bool alone = true;
    for (size_t j = 0; j < dudes.size() && alone; ++j) {
      if (j == i || dudes[j].hp <= 0) continue;
      const double gap =
          std::hypot(me.x - dudes[j].x, me.y - dudes[j].y) - me.radius - dudes[j].radius;
      alone = gap >= 300;
    }
    if (!alone) continue;
    seed = std::fmod(seed * 7.31 + 0.17, 1.0);
    const PlainDude& to = dudes[static_cast<size_t>(seed * (dudes.size() - 1))];
    me.x = to.x + 80 * std::cos(seed * 6.28);
    me.y = to.y - 80 * std::sin(seed * 6.28);
    ++moved;
  }
  return moved;
}

void BM_WarpDeckPulseOverTwoHundredDudes(benchmark::State& state) {
  bench::started_empty_battle();
  std::vector<o_combatant*> dudes;
  std::vector<PlainDude> plain;
  for (int i = 0; i < 200; ++i) {
    const double x = i == 199 ? 20000 : 200.0 * (i % 20), y = i == 199 ? 0 : 200.0 * (i / 20);
    dudes.push_back(&bench::spawn_dude("basic", x, y));
    dudes.back()->radius = 40;
    plain.push_back({x, y, 40, 100});
  }
  const Value vars = relic_get_variables("r_warp_deck");
  const Value step = relic_get("r_warp_deck")["effects"]["on_gameplay_step"];
  double game = 0, base = 0, seed = 0.5;
  int moved = 0;
  MATCH_TIMER_SLOMO = 100;
  for (auto _ : state) {
    dudes.back()->x = 20000;
    dudes.back()->y = 0;
    plain.back().x = 20000;
    plain.back().y = 0;
    vars.set("timestamp", -100);
    Clock::time_point t = Clock::now();
    step();
    const double g = seconds_since(t);
    t = Clock::now();
    moved += plain_pulse(plain, seed);
    base += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(moved);
  if (dudes.back()->x > 10000) state.SkipWithError("the loner was not moved");
  bench::report(state, game, base);
}
BENCHMARK(BM_WarpDeckPulseOverTwoHundredDudes)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct PlainSiphon {
  double hp, max, temp;
};

[[gnu::noinline]] double plain_siphon(std::vector<PlainSiphon>& dudes, double threshold) {
  std::vector<PlainSiphon*> receivers, givers;
  for (PlainSiphon& d : dudes) {
    if (d.hp <= 0) continue;
    (d.temp / d.max > threshold ? givers : receivers).push_back(&d);
  }
  const auto key = [](const PlainSiphon* d) { return d->temp + d->hp; };
  std::sort(receivers.begin(), receivers.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
  std::sort(givers.begin(), givers.end(), [&](auto* a, auto* b) { return key(a) > key(b); });
  size_t g = 0;
  double moved = 0;
  for (PlainSiphon* r : receivers) {
    double need = r->max * threshold - r->temp;
    while (need > 0 && g < givers.size()) {
      PlainSiphon* giver = givers[g];
      const double amount = std::min(need, giver->temp - giver->max * threshold);
      giver->temp -= amount;
      r->temp += amount;
      need -= amount;
      moved += amount;
      if (giver->temp / giver->max <= threshold) ++g;
    }
  }
  return moved;
}

void BM_PowerSiphonAmongFiftyDudes(benchmark::State& state) {
  bench::started_empty_battle();
  std::vector<o_combatant*> dudes;
  for (int i = 0; i < 50; ++i) dudes.push_back(&bench::spawn_dude("basic", 100.0 * i, 0));
  const double max = real(dudes.front()->stats["hpmax"]);
  std::vector<PlainSiphon> plain(50);
  double game = 0, base = 0, sink = 0;
  for (auto _ : state) {
    // Every even dude back up to 0.6 of his maximum, every odd one down to his own share.
    for (int i = 0; i < 50; ++i) {
      const Value id = dudes[i]->combatant_id;
      const double target = i % 2 == 0 ? 0.6 * max : 0.05 * max * (i % 5);
      const double now = combatant_get_temp_hp_value(id);
      if (now < target) buff_apply_temp_health(id, "bench_temp", target - now, 0);
      if (now > target) combatant_remove_temporary_hp(dudes[i]->combatant_struct, now - target);
      plain[i] = {real(dudes[i]->combatant_struct["hp"]), max, target};
    }
    buffs_process();  // as the battle's step ends the emptied buffs
    // The ended buffs' records wait in the pool for reuse; this battle never takes them.
    ds_list_clear(APPLIED_BUFFS_POOL);
    ds_list_clear(APPLIED_BUFFS_TO_POOL);
    Clock::time_point t = Clock::now();
    power_siphon_redistribute();
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_siphon(plain, 0.25);
    base += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  if (std::abs(combatant_get_temp_hp_value(dudes[1]->combatant_id) - 0.25 * max) > 1e-6) {
    state.SkipWithError("the first receiver was not topped up");
  }
  bench::report(state, game, base);
}
BENCHMARK(BM_PowerSiphonAmongFiftyDudes)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_IncidentCalendarQuietFrame(benchmark::State& state) {
  bench::started_empty_battle();
  const Value vars = relic_get_variables("r_incident_calendar");
  const Value step = relic_get("r_incident_calendar")["effects"]["on_gameplay_step"];
  vars.set("timestamp", 10);
  MATCH_TIMER_SLOMO = 10.5;
  double game = 0, base = 0, stamp = 10, clock = 10.5;
  int due = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    for (int i = 0; i < 1000; ++i) step();
    const double g = seconds_since(t);
    t = Clock::now();
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(clock);
      due += clock - stamp >= 1;
    }
    base += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(due);
  if (vars["timestamp"] != Value(10)) state.SkipWithError("a stack was given");
  bench::report(state, game, base);
}
BENCHMARK(BM_IncidentCalendarQuietFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
