// The fight and the hit, each measured side by side with a plain C++ baseline in the same run:
// every iteration times one baseline round and one game round, and the benchmark reports the
// game's time (manual time), the baseline's and their ratio.
//
// BM_Fight: one headless frame of a battle of N fighters a side on the arena (every fighter's
// step: targeting, engagement, walking, separation, attacks through the damage pipeline), with
// frames per second. The baseline is the same battle as plain structs: each fighter looks for the
// nearest living foe on the same rhythm, walks toward it and strikes it when in reach.
// BM_HitWarmPools: hits through take_damage with its records recycled every 64 hits, with hits
// per second, the time of one hit and of one plain hit, the heap allocations per hit (none once
// the pools are warm) and the number of records and heap objects alive before and after (flat).
// The baseline is a plain hit: an evasion roll, a subtraction and a record taken from a free
// list.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "bench/counted_new.h"
#include "bench/plain_battle.h"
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
  bench::fresh_battlefield("rm_bench_battle", 100, "bench_dude", "bench_beast");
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

// The plain battle: the same two armies.
bench::PlainBattle plain_battle(int per_side) {
  bench::PlainBattle p;
  for (int i = 0; i < per_side; ++i) {
    const double row = i / 20, col = i % 20;
    for (const int team : {0, 1})
      p.add(team == 0 ? -400 - 120 * row : 400 + 120 * row, -1900 + 190 * col, team);
  }
  return p;
}

using bench::side_by_side;

// One frame of the battle; per_second is frames per second.
void BM_Fight(benchmark::State& state) {
  const int per_side = static_cast<int>(state.range(0));
  fresh_battle();
  deploy(per_side);
  bench::PlainBattle plain = plain_battle(per_side);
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
  long allocations = 0;
  const auto hits = [&] {
    const long before = bench::g_allocations.load(std::memory_order_relaxed);
    for (int i = 0; i < kHits; ++i) take_damage(target, source, 1, false, Value(), true);
    combat_event_pools_resolve();
    combatant_hp_set(beast.combatant_struct, 10000);
    allocations += bench::g_allocations.load(std::memory_order_relaxed) - before;
  };
  hits();  // warm
  allocations = 0;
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
  const double hits_done = static_cast<double>(state.iterations()) * kHits;
  state.counters["hit_us"] = state.counters["game_us"] / kHits;
  state.counters["plain_hit_us"] = state.counters["baseline_us"] / kHits;
  state.counters["allocs_per_hit"] = static_cast<double>(allocations) / hits_done;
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
