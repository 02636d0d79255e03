// The alien's tractor beam, cast on his battlefield instance, against a plain C++ baseline
// measured in the same run: one cast over 20 roster dudes of the type above him (a random
// eligible one is picked) and 200 enemies (each is visited for the destination), including the
// beam effect and the beam record. The baseline filters 20 plain fighters, picks one and
// chooses among 200 plain enemies by the same three rules with a heap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <queue>
#include <random>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/eff_tractor_beam.h"
#include "src/combat/o_combatant.h"
#include "src/zuvov/alien_dude.h"
#include "src/zuvov/dude.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

struct PlainFighter {
  double x = 0, y = 0, radius = 100, hp = 100, damage = 10;
  bool alive = true, dashing = false, invulnerable = false;
  double stun = 0;
  int dash_target = -1;
};

[[gnu::noinline]] int plain_cast(std::vector<PlainFighter>& dudes,
                                 const std::vector<PlainFighter>& enemies, std::mt19937& rng) {
  std::vector<int> candidates;
  for (int i = static_cast<int>(dudes.size()) - 1; i >= 0; --i) {
    const PlainFighter& d = dudes[i];
    if (d.alive && !d.dashing && d.hp > 0 && !d.invulnerable && d.stun <= 0) {
      candidates.push_back(i);
    }
  }
  if (candidates.empty()) return -1;
  PlainFighter& f = dudes[candidates[rng() % candidates.size()]];
  std::priority_queue<std::pair<double, int>> queue;
  int lowest = -1, nearest = -1;
  double lowest_hp = 1e7, nearest_distance = 1e6;
  for (int i = 0; i < static_cast<int>(enemies.size()); ++i) {
    const PlainFighter& e = enemies[i];
    if (!e.alive || e.hp <= 1) continue;
    const double d = std::hypot(e.x - f.x, e.y - f.y) - (e.radius - f.radius);
    if (e.hp <= f.damage) queue.emplace(-d, i);
    if (e.hp >= 2 * f.damage && e.hp < lowest_hp) {
      lowest = i;
      lowest_hp = e.hp;
    }
    if (d < nearest_distance) {
      nearest = i;
      nearest_distance = d;
    }
  }
  f.dash_target = !queue.empty() ? queue.top().second : lowest >= 0 ? lowest : nearest;
  return f.dash_target;
}

void BM_TractorBeamCast(benchmark::State& state) {
  bench::started_empty_battle();
  ROSTER_ORDER = array_of({Value("spartan"), Value("alien")});
  std::vector<o_combatant*> dudes;
  for (int i = 0; i < 20; ++i) dudes.push_back(&bench::spawn_dude("spartan", 80.0 * i, 0));
  o_combatant& alien = bench::spawn_dude("alien", -500, 0);
  alien.set("beam_target_type", "spartan");
  if (!animal_type_get("bench_beam_target").is_struct_value()) {
    struct_new<AnimalType>(Value("bench_beam_target"), Value("Target"),
                           struct_create({{"hpmax", 1}, {"dps", 0.01}}));
  }
  // Every fourth enemy low enough for one hit, the others of varied health.
  const auto enemy_hp = [](int i) { return i % 4 == 0 ? 2.0 : 100.0 + i; };
  std::vector<PlainFighter> plain_dudes(20), plain_enemies(200);
  for (int i = 0; i < 200; ++i) {
    const double x = 3000 + 40.0 * (i % 20), y = 60.0 * (i / 20);
    bench::spawn_enemy("bench_beam_target", x, y).record()->hp = enemy_hp(i);
    plain_enemies[i].x = x;
    plain_enemies[i].y = y;
    plain_enemies[i].hp = enemy_hp(i);
  }
  std::mt19937 rng(1);
  const Value self = alien.id.value();
  double game = 0, plain = 0;
  int sink = 0;
  for (auto _ : state) {
    for (o_combatant* d : dudes) {
      d->dash_target = noone;
      d->beamed = false;
    }
    alien.set("beam_targets", array_create(0));
    with<eff_tractor_beam>(eff_tractor_beam_object(),
                           [](eff_tractor_beam& b) { instance_destroy(b.id.value()); });
    Clock::time_point t = Clock::now();
    bool ok = false;
    with(self, [&] { ok = alien_dude_cast_beam(); });
    const double g = seconds_since(t);
    if (!ok) state.SkipWithError("no beam");
    for (PlainFighter& d : plain_dudes) d.dash_target = -1;
    t = Clock::now();
    sink += plain_cast(plain_dudes, plain_enemies, rng);
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, plain);
}
BENCHMARK(BM_TractorBeamCast)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
