// The trooper's and the Floofball's battle hot paths, each against a plain C++ baseline measured
// in the same run:
// - one Orbital Strike among 1,000 living enemies, 40 of them inside the blast: the pick, the
//   range test of every enemy on the squashed ground, ten targets drawn at random and their hits
//   through the damage pipeline; the baseline picks, tests 1,000 plain points against the same
//   ellipse, draws ten and subtracts the damage;
// - the Step and End Step of 200 Floofballs on 50 hosts (four each): timers, the pending healing
//   recomputed every 0.2 seconds into FLOOFBALL_HEALING, each ball's place on its host's circle;
//   the baseline does the same arithmetic on plain structs with a hash map of totals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_map>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"
#include "src/zuvov/trooper_dude.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

o_combatant& spawn_dude(const char* type, double x, double y) {
  const Value record(struct_new<Dude>(Value(type)));
  dude_set_active(record["id"]);
  NUM_COMBATANTS += 1;
  return *combatant_instance(dude_spawn(record["id"], x, y));
}

o_combatant& spawn_enemy(double x, double y) {
  if (!animal_type_get("bench_wall").is_struct_value()) {
    struct_new<AnimalType>(Value("bench_wall"), Value("Wall"),
                           struct_create({{"hpmax", 1e7}, {"dps", 0.01}}));
  }
  const Value record(struct_new<Animal>(Value("bench_wall")));
  NUM_ENEMIES_ACTIVE += 1;
  NUM_COMBATANTS += 1;
  return *combatant_instance(enemy_spawn(record["id"], x, y));
}

struct PlainEnemy {
  double x, y, radius, hp;
};

[[gnu::noinline]] double plain_strike(std::vector<PlainEnemy>& enemies, std::mt19937& rng,
                                      double radius, double ratio, double damage) {
  const PlainEnemy& pick = enemies[rng() % enemies.size()];
  const double cx = pick.x, cy = pick.y;
  std::vector<int> in_range;
  for (int i = 0; i < static_cast<int>(enemies.size()); ++i) {
    const PlainEnemy& e = enemies[i];
    const double r = radius + e.radius;
    const double dx = (e.x - cx) / r, dy = (e.y - cy) / (r * ratio);
    if (e.hp > 0 && dx * dx + dy * dy <= 1) in_range.push_back(i);
  }
  const int n = std::min<int>(10, static_cast<int>(in_range.size()));
  for (int k = 0; k < n; ++k) {
    std::swap(in_range[k], in_range[k + rng() % (in_range.size() - k)]);
    enemies[in_range[k]].hp -= damage;
  }
  return cx + n;
}

void BM_OrbitalStrikeOverAThousandEnemies(benchmark::State& state) {
  bench::started_empty_battle();
  o_combatant& trooper = spawn_dude("trooper", -3000, 0);
  std::vector<PlainEnemy> plain;
  std::vector<Value> near;
  // 40 in a tight cluster (every pick lands in it), 960 spread far and wide.
  for (int i = 0; i < 1000; ++i) {
    const double x = i < 40 ? 20.0 * (i % 8) : 2000 + 150.0 * (i % 40);
    const double y = i < 40 ? 20.0 * (i / 8) : 150.0 * (i / 40);
    o_combatant& e = spawn_enemy(x, y);
    plain.push_back({x, y, e.radius, 1e7});
    if (i < 40) near.push_back(e.id.value());
  }
  const Value self = trooper.id.value();
  const double radius = real(trooper.get("orbital_radius"));
  const double ratio = real(ARENA_RATIO);
  std::mt19937 rng(1);
  double game = 0, base = 0, sink = 0;
  int strikes = 0;
  for (auto _ : state) {
    // Picks inside the cluster, so that every strike tests all 1,000 and hits ten.
    ds_list_clear(LIVING_ENEMY_INSTANCES);
    ds_list_add(LIVING_ENEMY_INSTANCES, near[rng() % near.size()]);
    Clock::time_point t = Clock::now();
    with(self, [] { trooper_cast_orbital_strike(); });
    const double g = seconds_since(t);
    std::mt19937 plain_rng(rng());
    t = Clock::now();
    sink += plain_strike(plain, plain_rng, radius, ratio, 1);
    base += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
    // The strikes' effects end with a frame now and then, as in a battle.
    if (++strikes % 32 == 0) {
      state.PauseTiming();
      game_frames(1);
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(sink);
  bench::report(state, game, base);
}
BENCHMARK(BM_OrbitalStrikeOverAThousandEnemies)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct PlainBall {
  int host;
  double timer = 0, spawn_timer = 0, cooldown = 0, current = 0, offset = 0, x = 0, y = 0;
  double xstart = 0, ystart = 0;
};
struct PlainHost {
  double x, y, radius, timer, surge, resistance;
  std::vector<int> balls;
};

[[gnu::noinline]] double plain_balls(std::vector<PlainBall>& balls, std::vector<PlainHost>& hosts,
                                     std::unordered_map<int, double>& totals, double s,
                                     double heal) {
  for (PlainBall& b : balls) {
    b.timer += s;
    b.spawn_timer += s;
    b.cooldown -= s;
    if (b.cooldown <= 0) {
      b.cooldown += 0.2;
      const PlainHost& h = hosts[b.host];
      const double amount = heal * h.surge * (1 - h.resistance);
      const double diff = amount - b.current;
      if (diff != 0) {
        double& total = totals[b.host];
        total += diff;
        if (std::abs(total) <= 1e-5) totals.erase(b.host);
        b.current = amount;
      }
    }
  }
  double sum = 0;
  for (PlainBall& b : balls) {
    const PlainHost& h = hosts[b.host];
    const auto index =
        std::find(h.balls.begin(), h.balls.end(), &b - balls.data()) - h.balls.begin();
    b.offset = index * (360.0 / h.balls.size()) + h.timer * 60;
    double tx = h.x, ty = h.y;
    if (b.spawn_timer < 0.4) {
      const double t = b.spawn_timer / 0.4;
      const double e = t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
      tx = b.xstart + (h.x - b.xstart) * e;
      ty = b.ystart + (h.y - b.ystart) * e;
    }
    const double r = 30 + h.radius, a = b.offset * M_PI / 180;
    b.x = tx + r * std::cos(a);
    b.y = ty - r * std::sin(a) * 0.5 * 0.5;
    sum += b.x + b.y;
  }
  return sum;
}

void BM_TwoHundredFloofballsStepAndEndStep(benchmark::State& state) {
  bench::started_empty_battle();
  o_combatant& caster = spawn_dude("basic", 0, 0);
  caster.set("mutant_ball_healing", 1);
  caster.set("mutant_ball_max", 4);
  caster.set("mutant_balls_burst", 0);
  caster.damage_realtime = 50;
  std::vector<PlainHost> hosts;
  for (int i = 0; i < 50; ++i) {
    o_combatant& h = spawn_dude("basic", 200.0 * (i % 10), 300.0 * (i / 10));
    hosts.push_back({h.x, h.y, h.radius, 0, 1, 0, {}});
  }
  caster.record()->hp = 0;  // the caster keeps none for himself
  for (int i = 0; i < 200; ++i) with(caster.id.value(), [] { mutant_create_ball(); });
  std::vector<o_mutant_ball*> balls;
  with<o_mutant_ball>(o_mutant_ball_object(), [&](o_mutant_ball& b) { balls.push_back(&b); });
  std::vector<PlainBall> plain(200);
  for (int i = 0; i < 200; ++i) {
    plain[i].host = i % 50;
    hosts[i % 50].balls.push_back(i);
  }
  std::unordered_map<int, double> totals;
  SLOMO_SECONDS = 1.0 / 60;
  double game = 0, base = 0, sink = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    for (o_mutant_ball* b : balls) b->on_step();
    for (o_mutant_ball* b : balls) b->on_end_step();
    const double g = seconds_since(t);
    t = Clock::now();
    sink += plain_balls(plain, hosts, totals, 1.0 / 60, 50);
    base += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  if (balls.size() != 200 || !ds_exists(FLOOFBALL_HEALING, ds_type_map))
    state.SkipWithError("setup");
  bench::report(state, game, base);
}
BENCHMARK(BM_TwoHundredFloofballsStepAndEndStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
