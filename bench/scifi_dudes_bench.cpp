// The per-frame work of the Quantum dudes and their echoes, against a plain C++ baseline measured
// in the same run: one combat frame of 20 Quantum dudes (their summon timers) and their 40 echoes
// (summoner check, heal timer, and a cast once a second: the most-injured of 50 roster dudes
// found and healed through the healing pipeline). The baseline counts the same timers down on
// plain structs and, for each cast, scans 50 plain hit-point fractions and adds the heal;
// - the Step and End Step of 100 Time Anomalies on 50 hosts (two each) with 200 hits of those
//   hosts banked into their anomalies; the baseline moves plain structs round plain hosts and adds
//   the banked shares.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_time_anomaly.h"
#include "src/zuvov/quantum_dude.h"
#include "src/zuvov/time_dude.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

// Both values are in seconds: the timer counts down and the interval is added back when it runs
// out.
struct PlainTimer {
  double timer, interval;
};

// Kept out of line so the baseline stays a real call inside the timed window. It returns the sum
// of the healed fractions, which the caller feeds to its sink so the work has a visible result.
// The hp list must not be empty, because entry 0 is the starting candidate.
[[gnu::noinline]] double plain_frame(std::vector<PlainTimer>& summoners,
                                     std::vector<PlainTimer>& echoes, std::vector<double>& hp,
                                     double s, double heal) {
  double sum = 0;
  for (PlainTimer& q : summoners) {
    q.timer -= s;
    // Adding the interval instead of resetting to it keeps the overshoot: 0.01 minus 1/60 is about
    // -0.0067, which becomes 4.9933 rather than 5. Only one interval is added per call, so the
    // step has to be shorter than the interval.
    if (q.timer <= 0) q.timer += q.interval;
  }
  for (PlainTimer& e : echoes) {
    e.timer -= s;
    if (e.timer > 0) continue;
    e.timer += e.interval;
    size_t low = 0;
    for (size_t i = 1; i < hp.size(); ++i) {
      // A tie goes to the later entry: with all 50 at 0.5 the first cast picks index 49, and the
      // next picks 48.
      if (hp[i] <= hp[low]) low = i;
    }
    hp[low] = std::min(1.0, hp[low] + heal);
    sum += hp[low];
  }
  return sum;
}

void BM_TwentyQuantumDudesAndFortyEchoesOneFrame(benchmark::State& state) {
  bench::started_empty_battle();
  std::vector<o_combatant*> quantums, echoes, all;
  for (int i = 0; i < 20; ++i) {
    o_combatant& q = bench::spawn_dude("quantum", 200.0 * (i % 10), 300.0 * (i / 10));
    q.set("echo_num_to_summon", 2);
    q.dps_realtime = 40;
    quantums.push_back(&q);
  }
  // Together with the 20 above these make 50 roster dudes, the same number as the fractions the
  // baseline scans.
  for (int i = 0; i < 30; ++i) bench::spawn_dude("basic", 200.0 * (i % 10), 900.0 + 300 * (i / 10));
  // Set before the first step below, and equal to the step passed to the baseline, so both sides
  // advance by the same time per frame.
  SLOMO_SECONDS = 1.0 / 60;
  // One untimed step per summoner, after which its echo list is read. The raw pointers gathered
  // here are used for the whole run, so the echoes must stay alive until the loop ends.
  for (o_combatant* q : quantums) {
    with(q->id.value(), [q] { q->on_step(); });
    const Value list = q->get("echo_instances");
    for (double k = 0; k < array_length(list); ++k) {
      echoes.push_back(instance_get<o_combatant>(list.at(k)));
    }
  }
  std::vector<PlainTimer> plain_q(20, PlainTimer{5, 5});
  std::vector<PlainTimer> plain_e;
  // Start times are staggered from 0 to 0.975 seconds, which spreads the 40 casts per second over
  // the frames instead of putting them all in one.
  for (int i = 0; i < 40; ++i) plain_e.push_back({i / 40.0, 1});
  std::vector<double> plain_hp(50, 0.5);
  double game = 0, base = 0, sink = 0;
  int frames = 0;
  for (auto _ : state) {
    // Keep the roster wounded, so every cast has work to do.
    if (++frames % 60 == 0) {
      // The wounds are restored before the first clock reading, so neither side's total includes
      // this work.
      state.PauseTiming();
      with<o_combatant>(o_roster_dude_object(), [](o_combatant& d) {
        d.record()->hp = d.record()->stats["hpmax"] * Value(0.5);
        d.record()->hp_percent = 0.5;
      });
      std::fill(plain_hp.begin(), plain_hp.end(), 0.5);
      state.ResumeTiming();
    }
    Clock::time_point t = Clock::now();
    for (o_combatant* q : quantums) with(q->id.value(), [q] { q->on_step(); });
    for (o_combatant* e : echoes) with(e->id.value(), [e] { e->on_step(); });
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_frame(plain_q, plain_e, plain_hp, 1.0 / 60, 0.01);
    base += seconds_since(t);
    game += g;
    // Only the game's side is the reported time; the baseline appears through the report after the
    // loop.
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  // Two echoes from each of 20 summoners are expected; any other count would compare different
  // loads, so the run is marked as failed.
  if (echoes.size() != 40) state.SkipWithError("setup");
  bench::report(state, game, base);
}
BENCHMARK(BM_TwentyQuantumDudesAndFortyEchoesOneFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The host is an index into the host list, while each host lists its anomalies by index; the two
// must agree or the slot search finds nothing.
struct PlainAnomaly {
  int host;
  double timer = 0, spawn_timer = 1, duration = 1e9, stored = 0, x = 0, y = 0, angle = 0;
};
struct PlainHost {
  double x, y, radius, timer;
  std::vector<int> anomalies;
};

[[gnu::noinline]] double plain_anomalies(std::vector<PlainAnomaly>& all,
                                         std::vector<PlainHost>& hosts, double s, double ratio) {
  for (PlainAnomaly& a : all) {
    a.timer = std::min(a.timer + s, a.duration);
    a.spawn_timer = std::min(a.spawn_timer + s, a.duration);
  }
  double sum = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    PlainAnomaly& a = all[i];
    const PlainHost& h = hosts[a.host];
    const auto index = std::find(h.anomalies.begin(), h.anomalies.end(), static_cast<int>(i)) -
                       h.anomalies.begin();
    // Slots are spread evenly round the host: with two anomalies and a host timer of 0 the angles
    // are 0 and 180 degrees.
    a.angle = index * (360.0 / h.anomalies.size()) + h.timer * 60;
    const double d = 40 + h.radius + 20, r = a.angle * M_PI / 180;
    a.x = h.x + d * std::cos(r);
    // The vertical offset is scaled by the ratio and halved, which flattens the circle into an
    // ellipse.
    a.y = h.y - d * std::sin(r) * ratio * 0.5;
    sum += a.x + a.y;
  }
  // With 50 hosts each takes 4 of the 200 hits, and every hit adds 2 to both of its anomalies, so
  // each one banks 8 per call.
  for (int k = 0; k < 200; ++k) {
    for (int i : hosts[k % hosts.size()].anomalies) all[i].stored += 10 * 0.2;
  }
  return sum;
}

void BM_HundredTimeAnomaliesStepEndStepAndBanking(benchmark::State& state) {
  bench::started_empty_battle();
  o_combatant& time = bench::spawn_dude("time", 0, 0);
  std::vector<o_combatant*> hosts;
  std::vector<PlainHost> plain_hosts;
  for (int i = 0; i < 50; ++i) {
    o_combatant& h = bench::spawn_dude("basic", 200.0 * (i % 10), 300.0 * (i / 10));
    hosts.push_back(&h);
    plain_hosts.push_back({h.x, h.y, h.radius, 0, {}});
  }
  time.set("anomaly_duration", 1e9);
  std::vector<o_time_anomaly*> anomalies;
  std::vector<PlainAnomaly> plain;
  for (size_t i = 0; i < hosts.size(); ++i) {
    // Two on each host, placed directly as the activation would.
    for (int k = 0; k < 2; ++k) {
      auto* a = instance_get<o_time_anomaly>(instance_create(0, 0, o_time_anomaly_object()));
      a->target_instance = hosts[i]->id.value();
      a->target_combatant_id = hosts[i]->combatant_id;
      a->caster = time.id.value();
      a->duration = 1e9;
      // The link has to run both ways: the anomaly names its host above, and the host's list names
      // the anomaly here.
      ds_list_add(instance_get<o_dude>(hosts[i]->id.value())->time_anomalies, a->id.value());
      anomalies.push_back(a);
      // The size is read before the push below, so it is the index the new entry will get: host
      // 3's second anomaly is number 7.
      plain_hosts[i].anomalies.push_back(static_cast<int>(plain.size()));
      plain.push_back({static_cast<int>(i)});
    }
  }
  SLOMO_SECONDS = 1.0 / 60;
  const double ratio = real(ARENA_RATIO);
  double game = 0, base = 0, sink = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    // Every anomaly finishes its step before the first end step runs, matching the baseline's
    // separate passes for timers and positions.
    for (o_time_anomaly* a : anomalies) a->on_step();
    for (o_time_anomaly* a : anomalies) a->on_end_step();
    for (int k = 0; k < 200; ++k) anomaly_store_damage(hosts[k % hosts.size()]->id.value(), 10);
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_anomalies(plain, plain_hosts, 1.0 / 60, ratio);
    base += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  if (anomalies.size() != 100) state.SkipWithError("setup");
  bench::report(state, game, base);
}
BENCHMARK(BM_HundredTimeAnomaliesStepEndStepAndBanking)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
