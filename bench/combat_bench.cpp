// The fight and the hit, each measured side by side with a plain C++ baseline in the same run:
// every iteration times one baseline round and one game round, and the benchmark reports the
// game's time (manual time), the baseline's and their ratio.
//
// BM_Fight: one headless frame of a battle of N fighters a side on the arena (every fighter's
// step: targeting, engagement, walking, separation, attacks through the damage pipeline), with
// frames per second. The baseline is the same battle as plain structs: each fighter looks for the
// nearest living foe on the same rhythm, walks toward it and strikes it when in reach.
// BM_HitWarmPools: hits through take_damage with its records recycled every 64 hits, with hits
// per second and the number of records and heap objects alive before and after (flat once the
// pools are warm). The baseline is a plain hit: an evasion roll, a subtraction and a record
// taken from a free list.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/startup/registration_table.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/combat/combat_battlefield.h"

using namespace engine;
using namespace skirmada;

namespace {

double g_sink = 0;

// The fighter tests' battlefield with one dude type and one enemy type of a hundred times the
// baseline's hit points.
void fresh_battle() {
  engine_reset();
  registration_table_run();
  object_register<skirmada::testing::o_test_battle>("o_test_battle");
  game_start(room_register("rm_bench_battle", 4000, 4000));
  skirmada::testing::combat_battlefield_reset();
  random_set_seed(42);
  const Value sturdy = struct_create({{"hpmax", 100}});
  struct_new<DudeType>(Value("bench_dude"), Value("bench_dude"), sturdy);
  struct_new<AnimalType>(Value("bench_beast"), Value("bench_beast"), sturdy);
  instance_create_depth(0, 0, 0, object_of<skirmada::testing::o_test_battle>());
}

o_combatant& spawn_dude(double x, double y) {
  const Value record = Value(struct_new<Dude>(Value("bench_dude")));
  dude_set_active(record["id"]);
  NUM_COMBATANTS += 1;
  return *combatant_instance(dude_spawn(record["id"], x, y));
}

o_combatant& spawn_enemy(double x, double y) {
  const Value record = Value(struct_new<Animal>(Value("bench_beast")));
  NUM_ENEMIES_ACTIVE += 1;
  NUM_COMBATANTS += 1;
  return *combatant_instance(enemy_spawn(record["id"], x, y));
}

// Two armies facing each other in ranks of 20.
void deploy(int per_side) {
  for (int i = 0; i < per_side; ++i) {
    const double row = i / 20, col = i % 20;
    spawn_dude(-400 - 120 * row, -1900 + 190 * col);
    spawn_enemy(400 + 120 * row, -1900 + 190 * col);
  }
}

// --- The plain battle -------------------------------------------------------------------------

struct PlainFighter {
  double x, y, hp = 10000, radius = 60, attack_timer = 0, search_timer = 0, evasion = 0;
  int team = 0, target = -1;
};

struct PlainBattle {
  std::vector<PlainFighter> f;
  std::mt19937 rng{42};
  std::uniform_real_distribution<double> unit{0, 1};
  explicit PlainBattle(int per_side) {
    for (int i = 0; i < per_side; ++i) {
      const double row = i / 20, col = i % 20;
      for (const int team : {0, 1}) {
        PlainFighter p;
        p.x = team == 0 ? -400 - 120 * row : 400 + 120 * row;
        p.y = -1900 + 190 * col;
        p.team = team;
        f.push_back(p);
      }
    }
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
    g_sink += f[0].x;
  }
};

// --- Side by side -----------------------------------------------------------------------------

template <class Base, class Game>
void side_by_side(benchmark::State& state, Base&& base, Game&& game, double per) {
  double base_s = 0, game_s = 0;
  for (auto _ : state) {
    auto t0 = bench::Clock::now();
    base();
    auto t1 = bench::Clock::now();
    game();
    const double g = bench::seconds_since(t1);
    base_s += std::chrono::duration<double>(t1 - t0).count();
    game_s += g;
    state.SetIterationTime(g);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_us"] = base_s / n * 1e6;
  state.counters["game_us"] = game_s / n * 1e6;
  state.counters["per_second"] = n * per / game_s;
  state.counters["ratio"] = game_s / base_s;
  benchmark::DoNotOptimize(g_sink);
}

// One frame of the battle; per_second is frames per second.
void BM_Fight(benchmark::State& state) {
  const int per_side = static_cast<int>(state.range(0));
  fresh_battle();
  deploy(per_side);
  PlainBattle plain(per_side);
  // Into the thick of it: the armies meet before the measured frames.
  for (int i = 0; i < 120; ++i) {
    game_frame();
    plain.frame();
  }
  side_by_side(
      state, [&] { plain.frame(); }, [] { game_frame(); }, 1);
  state.counters["combat"] = GAMEPLAY_STATE == Value(1) ? 1 : 0;
  engine_reset();
}
BENCHMARK(BM_Fight)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 64 hits a round, then the recycling the battle object does every frame; per_second is hits per
// second.
void BM_HitWarmPools(benchmark::State& state) {
  constexpr int kHits = 64;
  fresh_battle();
  o_combatant& dude = spawn_dude(-200, 0);
  o_combatant& beast = spawn_enemy(200, 0);
  const Value source = dude.id.value(), target = beast.id.value();
  beast.evasion_realtime = 0.1;
  // The plain hit's records and their free list.
  struct PlainRecord {
    double amount = 0, prior = 0, now = 0;
    int source = 0, target = 0;
  };
  std::vector<PlainRecord> records(kHits), free_list, handed;
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> unit(0, 1);
  double plain_hp = 1e12;
  const auto hits = [&] {
    for (int i = 0; i < kHits; ++i) take_damage(target, source, 1, false, Value(), true);
    combat_event_pools_resolve();
    combatant_hp_set(beast.combatant_struct, 10000);
  };
  hits();  // warm
  gc_collect();
  const double records_before = ds_list_size(DAMAGE_INFO_POOL) + ds_list_size(EVASION_INFO_POOL);
  const double alive_before = gc_get_stats()["objects_alive"].number();
  side_by_side(
      state,
      [&] {
        for (int i = 0; i < kHits; ++i) {
          if (unit(rng) < 0.1) continue;
          PlainRecord r;
          if (!free_list.empty()) {
            r = free_list.back();
            free_list.pop_back();
          }
          r.prior = plain_hp;
          plain_hp -= 1;
          r.now = plain_hp;
          r.amount = 1;
          handed.push_back(r);
        }
        free_list.insert(free_list.end(), handed.begin(), handed.end());
        handed.clear();
        g_sink += plain_hp;
      },
      hits, kHits);
  gc_collect();
  state.counters["records_before"] = records_before;
  state.counters["records_after"] =
      ds_list_size(DAMAGE_INFO_POOL) + ds_list_size(EVASION_INFO_POOL);
  state.counters["alive_before"] = alive_before;
  state.counters["alive_after"] = gc_get_stats()["objects_alive"].number();
  engine_reset();
}
BENCHMARK(BM_HitWarmPools)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
