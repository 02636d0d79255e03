// The projectiles' costs, each measured side by side with a plain C++ baseline in the same run:
// every iteration times one baseline round and one game round, and the benchmark reports the
// game's time (manual time), the baseline's and their ratio.
//
// BM_ShurikensBouncing: one headless frame with 500 shurikens bouncing among 200 standing
// enemies (homing, strikes through the damage pipeline, bounces to the nearest of five random
// picks), with frames per second. The baseline is the same flight as plain structs: each star
// homes on its target, strikes inside its radius, subtracts the damage and picks the nearest of
// five random enemies other than the one struck.
// BM_WaveHitPass: one step of a travelling shockwave whose list holds 2000 fighters, none within
// its reach, so that every entry is tested each step. The baseline is the same test over a plain
// array of 2000 discs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "bench/plain_battle.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traveling_shockwave_spawn.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/shockwave.h"
#include "src/combat/projectiles/shuriken.h"
#include "src/startup/registration_table.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/ninja.h"
#include "tests/combat/combat_battlefield.h"

using namespace engine;
using namespace skirmada;

namespace {

double g_sink = 0;

void fresh_battle() {
  bench::fresh_battlefield("rm_bench_projectiles", 100000, "bench_ninja", "bench_beast");
}

// A fighter that stands where it is put (stunned) and takes every hit.
o_combatant& stand(o_combatant& f) {
  f.stun_timer = 1e12;
  f.evasion_realtime = 0;
  f.block_realtime = 0;
  f.crit_chance_realtime = 0;
  return f;
}

o_combatant& spawn_enemy(double x, double y) {
  const Value record = Value(struct_new<Animal>(Value("bench_beast")));
  NUM_ENEMIES_ACTIVE += 1;
  NUM_COMBATANTS += 1;
  o_combatant& f = stand(*combatant_instance(enemy_spawn(record["id"], x, y)));
  f.x = x;
  f.y = y;
  return f;
}

// The plain flight: stars and enemies as structs, with the game's rules.
struct PlainStar {
  double x, y, z, speed;
  int target;
};
struct PlainEnemy {
  double x, y, radius, hp;
};
struct PlainShurikens {
  std::vector<PlainStar> stars;
  std::vector<PlainEnemy> enemies;
  std::mt19937 rng{42};
  void frame(double dt) {
    std::uniform_int_distribution<int> pick(0, static_cast<int>(enemies.size()) - 1);
    for (PlainStar& s : stars) {
      PlainEnemy& t = enemies[s.target];
      const double dx = t.x - s.x, dy = t.y - s.y;
      const double gap = std::sqrt(dx * dx + dy * dy);
      const double travel = s.speed * dt;
      if (travel >= gap) {
        s.x = t.x;
        s.y = t.y;
      } else {
        s.x += dx / gap * travel;
        s.y += dy / gap * travel;
      }
      s.z += (50 - s.z) * 0.1;
      if (std::hypot(t.x - s.x, t.y - s.y) < t.radius) {
        t.hp -= 5;
        int best = -1;
        double best_d = 1e6;
        for (int i = 0; i < 5; ++i) {
          const int p = pick(rng);
          if (p == s.target) continue;
          const double d = std::hypot(enemies[p].x - s.x, enemies[p].y - s.y) - enemies[p].radius;
          if (d < best_d) {
            best_d = d;
            best = p;
          }
        }
        if (best >= 0) s.target = best;
      }
    }
    g_sink += stars.front().x;
  }
};

void BM_ShurikensBouncing(benchmark::State& state) {
  constexpr int kEnemies = 200, kShurikens = 500;
  fresh_battle();
  PlainShurikens plain;
  std::vector<o_combatant*> enemies;
  for (int i = 0; i < kEnemies; ++i) {
    const double x = 200 + 130 * (i % 20), y = -1300 + 260 * (i / 20);
    enemies.push_back(&spawn_enemy(x, y));
    plain.enemies.push_back({x, y, enemies.back()->radius, 1e9});
  }
  const Value record = Value(struct_new<Dude>(Value("bench_ninja")));
  dude_set_active(record["id"]);
  NUM_COMBATANTS += 1;
  o_combatant& ninja = stand(*combatant_instance(dude_spawn(record["id"], -1500, 0)));
  ninja.damage_realtime = 10;
  variable_instance_set(ninja.id, "shuriken_damage", 0.5);
  variable_instance_set(ninja.id, "num_shurikens", kShurikens);
  with(ninja.id.value(), [] { ninja_throw_shurikens(); });
  // Strikes without end: the shurikens never run out of bounces.
  with<o_shuriken>(o_shuriken_object(), [&](o_shuriken& s) {
    s.num_enemies = 1e12;
    plain.stars.push_back(
        {s.x, s.y, s.z, s.fly_speed,
         static_cast<int>(std::uniform_int_distribution<int>(0, kEnemies - 1)(plain.rng))});
  });
  const auto refill = [&] {
    for (o_combatant* e : enemies) combatant_hp_set(e->combatant_struct, 100000);
  };
  for (int i = 0; i < 60; ++i) {  // into the bouncing
    game_frame();
    plain.frame(1.0 / 60);
  }
  int frame = 0;
  bench::side_by_side(
      state, [&] { plain.frame(1.0 / 60); },
      [&] {
        game_frame();
        if (++frame % 60 == 0) refill();
      },
      1);
  state.counters["flying"] = instance_number(o_shuriken_object());
  engine_reset();
}
BENCHMARK(BM_ShurikensBouncing)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WaveHitPass(benchmark::State& state) {
  constexpr int kFighters = 2000;
  fresh_battle();
  struct Disc {
    double x, y, radius;
    bool alive;
    double resistance;
  };
  std::vector<Disc> plain;
  for (int i = 0; i < kFighters; ++i) {
    const double x = 1000 + 60 * (i % 50), y = -1200 + 60 * (i / 50);
    o_combatant& f = spawn_enemy(x, y);
    plain.push_back({x, y, f.radius, true, 0});
  }
  spawn_traveling_shockwave(-3000, 0, 0, 100, 0, 0, 1e9);
  auto* wave =
      instance_get<o_traveling_shockwave>(instance_find(o_traveling_shockwave_object(), 0));
  const double wx = wave->x, wy = wave->y, wr = wave->radius;
  bench::side_by_side(
      state,
      [&] {
        int hit = 0;
        for (int i = kFighters - 1; i >= 0; --i) {
          const Disc& d = plain[i];
          if (!d.alive || d.resistance >= 1) continue;
          if (std::hypot(d.x - wx, d.y - wy) - (wr + d.radius) <= 0) ++hit;
        }
        g_sink += hit;
      },
      [&] { wave->on_step(); }, kFighters);
  state.counters["in_list"] = ds_list_size(wave->instances_to_check);
  engine_reset();
}
BENCHMARK(BM_WaveHitPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
