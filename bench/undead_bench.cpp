// The undead family's hot paths, each measured side by side with a plain C++ baseline in the
// same run:
//
// BM_LifestealFight/1: one headless frame of a battle of 200 fighters a side in which every
// fighter, dude and enemy, steals life on every direct hit, the lifesteal records recycled once
// a frame as the battle object does; /0 is the same battle without lifesteal, for the heap
// allocations the battle makes by itself. Reports frames per second, the lifesteals per frame, the
// heap allocations per measured frame and the free lifesteal records before and after the
// measured frames (flat once the pool is warm). The baseline is the plain battle of the fight
// benchmark with, for every strike, a heal of the striker and a record from a free list.
// BM_LifestealPerform: lifesteal_perform on a wounded dude with warm pools, the records recycled
// after each; reports the heap allocations per steal and those of the heal alone that it makes
// (the same heal through heal), so that what the step adds shows. The baseline heals a plain
// fighter and takes a record from a free list.
// BM_BloodPumpTick: one Blood Pump tick of a frankendude over 40 roster dudes, 39 of them
// injured (the injured list, his queue, two donations), the hit points put back between rounds.
// The baseline surveys 40 plain fighters into a vector and a heap and makes two donations.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <queue>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "bench/counted_new.h"
#include "bench/plain_battle.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/patterns/struct_pool.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/frankendude.h"
#include "src/zuvov/undead_zuvov.h"

using bench::g_allocations;

using namespace engine;
using namespace skirmada;

namespace {

double g_sink = 0;

using bench::spawn_dude;
using bench::spawn_enemy;

// The plain battle with a lifesteal on every strike: a striker's attack timer restarts when he
// strikes, and he then heals by the strike and takes a record from the free list.
struct PlainLifesteal {
  struct Record {
    int attacker = -1;
    double amount = 0;
  };
  bench::PlainBattle battle;
  std::vector<double> timers;
  std::vector<Record> free_list, handed;
  void frame() {
    timers.clear();
    for (const bench::PlainFighter& f : battle.f) timers.push_back(f.attack_timer);
    battle.frame();
    for (size_t i = 0; i < battle.f.size(); ++i) {
      bench::PlainFighter& f = battle.f[i];
      if (f.attack_timer <= timers[i]) continue;
      f.hp = std::min(10000.0, f.hp + 10);
      Record r;
      if (!free_list.empty()) {
        r = free_list.back();
        free_list.pop_back();
      }
      r.attacker = static_cast<int>(i);
      r.amount = 10;
      handed.push_back(r);
    }
    free_list.insert(free_list.end(), handed.begin(), handed.end());
    handed.clear();
  }
};

void BM_LifestealFight(benchmark::State& state) {
  constexpr int kPerSide = 200;
  bench::fresh_battlefield("rm_bench_lifesteal", 100, "bench_dude", "bench_beast");
  const double chance = static_cast<double>(state.range(0));
  const Value leech = struct_create({{"hpmax", 100}, {"lifesteal", chance}});
  struct_new<DudeType>(Value("bench_leech"), Value("bench_leech"), leech);
  struct_new<AnimalType>(Value("bench_leech_beast"), Value("bench_leech_beast"), leech);
  PlainLifesteal plain;
  for (int i = 0; i < kPerSide; ++i) {
    const double row = i / 20, col = i % 20;
    spawn_dude("bench_leech", -400 - 120 * row, -1900 + 190 * col);
    spawn_enemy("bench_leech_beast", 400 + 120 * row, -1900 + 190 * col);
    for (const int team : {0, 1}) {
      plain.battle.add(team == 0 ? -400 - 120 * row : 400 + 120 * row, -1900 + 190 * col, team);
    }
  }
  double steals = 0, frames = 0;
  long allocations = 0;
  const auto game_frame = [&] {
    engine::game_frames(1);
    steals += ds_list_size(LIFESTEAL_TO_POOL);
    constructor_pool_resolve(LIFESTEAL_POOL, LIFESTEAL_TO_POOL);
  };
  // Into the thick of it, with the pool warmed by the first clashes.
  for (int i = 0; i < 240; ++i) {
    game_frame();
    plain.frame();
  }
  steals = 0;
  const double free_before = ds_list_size(LIFESTEAL_POOL);
  bench::side_by_side(
      state, [&] { plain.frame(); },
      [&] {
        const long a = g_allocations.load(std::memory_order_relaxed);
        game_frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - a;
        frames += 1;
      },
      1);
  state.counters["steals_per_frame"] = frames ? steals / frames : 0;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["free_records_before"] = free_before;
  state.counters["free_records_after"] = ds_list_size(LIFESTEAL_POOL);
  g_sink += plain.free_list.size();
  engine_reset();
}
BENCHMARK(BM_LifestealFight)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LifestealPerform(benchmark::State& state) {
  bench::fresh_battlefield("rm_bench_lifesteal_perform", 100, "bench_dude", "bench_beast");
  o_combatant& dude = spawn_dude("bench_dude", 0, 0);
  const Value id = dude.id.value();
  const auto wound = [&] {
    dude.record()->hp = 10;
    dude.record()->hp_percent = 0.001;
  };
  const auto steal = [&] {
    lifesteal_perform(id, 5);
    constructor_pool_resolve(LIFESTEAL_POOL, LIFESTEAL_TO_POOL);
  };
  for (int i = 0; i < 50; ++i) {
    wound();
    steal();
    engine::game_frames(1);
  }
  long a = g_allocations.load();
  for (int i = 0; i < 100; ++i) {
    wound();
    heal(id, id, 5, undefined, undefined, undefined, LIFESTEAL_SCOREBOARD_SOURCE);
  }
  const double heal_allocs = static_cast<double>(g_allocations.load() - a) / 100;
  engine::game_frames(1);
  struct PlainRecord {
    int attacker = 0;
    double amount = 0;
  };
  std::vector<PlainRecord> free_list(4), handed;
  double plain_hp = 10, steals = 0;
  long allocations = 0;
  bench::side_by_side(
      state,
      [&] {
        plain_hp = std::min(100.0, plain_hp + 5);
        PlainRecord r = free_list.back();
        free_list.pop_back();
        r.amount = 5;
        handed.push_back(r);
        free_list.insert(free_list.end(), handed.begin(), handed.end());
        handed.clear();
        g_sink += plain_hp;
      },
      [&] {
        wound();
        const long before = g_allocations.load(std::memory_order_relaxed);
        steal();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        steals += 1;
      },
      1);
  state.counters["allocs_per_steal"] = steals ? static_cast<double>(allocations) / steals : 0;
  state.counters["allocs_per_heal"] = heal_allocs;
  engine_reset();
}
BENCHMARK(BM_LifestealPerform)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct PlainDude {
  double hp = 100, hpmax = 100;
};

[[gnu::noinline]] double plain_pump(std::vector<PlainDude>& roster, size_t donor, double leak,
                                    int recipients) {
  std::vector<size_t> injured;
  for (size_t i = 0; i < roster.size(); ++i) {
    if (roster[i].hp > 0 && roster[i].hp < roster[i].hpmax) injured.push_back(i);
  }
  using Entry = std::pair<double, size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  for (size_t i : injured) {
    if (i != donor) queue.emplace(roster[i].hp / roster[i].hpmax, i);
  }
  const double amount = leak * roster[donor].hp;
  const int count = std::min<int>(recipients, static_cast<int>(queue.size()));
  double total = 0;
  for (int k = 0; k < count; ++k) {
    PlainDude& r = roster[queue.top().second];
    queue.pop();
    const double given = std::min(amount / count, r.hp);
    r.hp = std::min(r.hpmax, r.hp + given);
    total += given;
  }
  roster[donor].hp -= total;
  return total;
}

void BM_BloodPumpTick(benchmark::State& state) {
  bench::started_empty_battle();
  std::vector<o_combatant*> roster = {&spawn_dude("frankendude", 0, 0)};
  for (int i = 0; i < 39; ++i) roster.push_back(&spawn_dude("basic", 60.0 * (i + 1), 0));
  const auto wound_all = [&] {
    for (size_t i = 0; i < roster.size(); ++i) {
      Combatant& r = *roster[i]->record();
      const double fraction = 0.3 + 0.015 * static_cast<double>(i);
      r.hp = fraction * real(r.stats["hpmax"]);
      r.hp_percent = fraction;
    }
  };
  std::vector<PlainDude> plain(40);
  double game = 0, base = 0;
  for (auto _ : state) {
    wound_all();
    for (size_t i = 0; i < plain.size(); ++i) plain[i].hp = 30 + 1.5 * static_cast<double>(i);
    bench::Clock::time_point t = bench::Clock::now();
    frankendude_blood_pump_tick(0.1, 2);
    const double g = bench::seconds_since(t);
    t = bench::Clock::now();
    g_sink += plain_pump(plain, 0, 0.1, 2);
    base += bench::seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(g_sink);
  bench::report(state, game, base);
}
BENCHMARK(BM_BloodPumpTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
