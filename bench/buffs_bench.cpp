// The cost of the buffs and of the dude stat recalculation, each against a plain C++ baseline
// measured in the same run:
// - one battle end step's buff work with N fighters carrying M buffs each (plus a global buff on
//   every dude): the timers of every buff advanced, and (in the "refresh" variant) every fighter
//   marked and its live values rebuilt from its buffs; the baseline keeps the same buffs as plain
//   structs in vectors, advances their timers and rebuilds 32 modifiers and live values per
//   fighter by the same styles;
// - zuvov_recalculate_stats with a full roster: 45 dude types with three dudes each, one stat push
//   per type through the callback bus and every dude on the battlefield; the baseline rebuilds 45
//   plain templates of 32 stats from multipliers, applies the pushes and refreshes 135 plain
//   fighters.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/log/tracelet.h"
#include "src/core/time/ql_delta_time.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

void enter_battle() { bench::started_empty_battle(); }

// The buffs the game holds: the fighters' records and their applied buffs in all.
struct BuffCount {
  size_t records = 0, buffs = 0;
};
BuffCount count_buffs() {
  BuffCount c;
  for (const Value& record : array_items(ENTITY_BUFFS_ARRAY)) {
    ++c.records;
    c.buffs += array_items(entity_buffs_of(record)->buffs_array).size();
  }
  return c;
}

// The number of live fighters of the roster on the battlefield.
size_t count_dude_fighters() {
  size_t n = 0;
  with<o_combatant>(o_all_zuvov_object(), [&n](o_combatant& f) {
    if (!f.knocked_out) ++n;
  });
  return n;
}

// Spawns a regular dude for each of n new roster dudes; their combatant ids.
std::vector<Value> spawn_dudes(int n, const char* type = "basic") {
  std::vector<Value> ids;
  for (int i = 0; i < n; ++i) {
    const Value dude(struct_new<Dude>(Value(type)));
    ids.push_back(dude["id"]);
    dude_spawn(dude["id"], (i % 40) * 60, (i / 40) * 60);
  }
  return ids;
}

// --- Plain counterparts ----------------------------------------------------------------------

constexpr int kStats = 32;

struct PlainBuff {
  double timer = 0, duration = 1e6, stacks = 1;
  int stat[2] = {0, 1};
  double amount[2] = {0.01, 0.01};
};

struct PlainFighter {
  std::vector<PlainBuff> buffs;
  std::array<double, kStats> base{}, mods{}, live{};
  std::array<int, kStats> style{};
};

[[gnu::noinline]] double plain_frame(std::vector<PlainFighter>& fighters,
                                     const std::vector<PlainBuff>& global, bool refresh,
                                     double dt) {
  for (PlainFighter& f : fighters) {
    for (PlainBuff& b : f.buffs) {
      if (b.duration > 0) b.timer += dt;
    }
  }
  double sum = 0;
  if (!refresh) return sum;
  for (PlainFighter& f : fighters) {
    for (int s = 0; s < kStats; ++s) f.mods[s] = f.style[s] == 2 ? 1 : 0;
    auto apply = [&f](const PlainBuff& b) {
      for (int k = 0; k < 2; ++k) {
        double& m = f.mods[b.stat[k]];
        const double v = b.amount[k] * b.stacks;
        m = f.style[b.stat[k]] == 0 ? m + v * (1 - m) : m + v;
      }
    };
    for (const PlainBuff& b : f.buffs) apply(b);
    for (const PlainBuff& b : global) apply(b);
    for (int s = 0; s < kStats; ++s) {
      const double base = f.base[s], m = f.mods[s];
      f.live[s] = f.style[s] == 0 ? base + m * (1 - base) : f.style[s] == 2 ? base * m : base + m;
      sum += f.live[s];
    }
  }
  return sum;
}

std::vector<PlainFighter> plain_fighters(int n, int m) {
  std::vector<PlainFighter> out(n);
  for (PlainFighter& f : out) {
    f.buffs.resize(m);
    for (int s = 0; s < kStats; ++s) {
      f.style[s] = s % 3 == 0 ? 0 : s % 3 == 1 ? 2 : 1;
      f.base[s] = 0.1 * s;
    }
  }
  return out;
}

// --- Buffs per frame -------------------------------------------------------------------------

void BM_BuffsPerFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int m = static_cast<int>(state.range(1));
  const bool refresh = state.range(2) != 0;
  enter_battle();
  const std::vector<Value> ids = spawn_dudes(n);
  for (const Value& id : ids) {
    for (int k = 0; k < m; ++k) {
      buff_apply(id,
                 struct_create({{"id", Value("b" + std::to_string(k))},
                                {"duration", 1e6},
                                {"independent", true},
                                {"stats", struct_create({{"evasion", 0.01}, {"speed", 0.01}})}}));
    }
  }
  global_buff_apply(struct_create(
      {{"id", "rally"}, {"global_type", "dude"}, {"stats", struct_create({{"damage", 0.1}})}}));
  // The game must hold the same work as the baseline: n records of m buffs, one global buff.
  const auto same_work = [&] {
    const BuffCount c = count_buffs();
    const Value side = global_buffs_get("dude");
    const GlobalBuffs* g = struct_cast<GlobalBuffs>(side);
    return c.records == static_cast<size_t>(n) && c.buffs == static_cast<size_t>(n * m) && g &&
           array_length(g->buffs_array) == 1 && count_dude_fighters() == static_cast<size_t>(n);
  };
  if (!same_work()) state.SkipWithError("the game's buffs differ from the baseline's");
  std::vector<PlainFighter> plain_f = plain_fighters(n, m);
  const std::vector<PlainBuff> plain_global(1);
  SLOMO_SECONDS = 1.0 / 60;
  double game = 0, plain = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    if (refresh) {
      for (const Value& id : ids) entity_mark_for_buff_refresh(id);
    }
    global_buffs_process();
    buffs_process();
    for (const std::string& type : struct_get_names_list(TYPES_NEEDING_BUFF_VALUE_REFRESH)) {
      global_buff_type_mark_entities_for_refresh(Value(type));
    }
    TYPES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
    entities_refresh_buff_values(entities_marked_for_buff_refresh());
    ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
    const double g = seconds_since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(plain_frame(plain_f, plain_global, refresh, 1.0 / 60));
    plain += seconds_since(t);
    game += g;
    ++frames;
    state.SetIterationTime(g);
  }
  if (!same_work()) state.SkipWithError("the game's buffs changed while it ran");
  state.counters["us_per_frame"] = game / static_cast<double>(frames) * 1e6;
  state.counters["plain_us_per_frame"] = plain / static_cast<double>(frames) * 1e6;
  state.counters["ratio"] = game / plain;
  engine_reset();
}
BENCHMARK(BM_BuffsPerFrame)
    ->ArgNames({"fighters", "buffs", "refresh"})
    ->Args({100, 5, 0})
    ->Args({100, 5, 1})
    ->Args({1000, 5, 0})
    ->Args({1000, 5, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// --- Recalculation with a full roster ---------------------------------------------------------

struct PlainTemplate {
  std::array<double, kStats> multipliers{}, stats{};
};

[[gnu::noinline]] double plain_recalculate(std::vector<PlainTemplate>& templates,
                                           std::vector<PlainFighter>& fighters,
                                           const std::array<double, kStats>& baseline) {
  for (PlainTemplate& t : templates) {
    for (int s = 0; s < kStats; ++s) t.stats[s] = t.multipliers[s] * baseline[s];
    t.stats[0] = static_cast<double>(static_cast<long long>(t.stats[0] + 0.999999));
  }
  for (PlainTemplate& t : templates) t.stats[1] *= 1.05;  // one push per type
  double sum = 0;
  for (size_t i = 0; i < fighters.size(); ++i) {
    const PlainTemplate& t = templates[i % templates.size()];
    for (int s = 0; s < kStats; ++s) {
      fighters[i].live[s] = t.stats[s] * (1 + fighters[i].mods[s]);
      sum += fighters[i].live[s];
    }
  }
  return sum;
}

void BM_RecalculateFullRoster(benchmark::State& state) {
  enter_battle();
  constexpr int kTypes = 45, kPerType = 3;
  std::vector<std::string> types = {"basic"};
  for (int i = 1; i < kTypes; ++i) {
    const std::string id = "bench_dude_" + std::to_string(i);
    if (!dude_type_get(Value(id)).is_struct_value()) {
      struct_new<DudeType>(Value(id), Value(id),
                           struct_create({{"hpmax", 1 + 0.01 * i}, {"dps", 1 + 0.02 * i}}));
    }
    types.push_back(id);
  }
  for (const std::string& type : types) {
    spawn_dudes(kPerType, type.c_str());
    // The hook's type id and stat name are constants of its own, as a literal of the game's
    // language is one value rather than a text made again at every call.
    const Value push =
        function_value([type_id = Value(type), stat = Value("damage")](const Value&, Args) {
          stat_template_stat_change(stat_template_get(type_id), stat, 0.05);
          return Value();
        });
    Value list = struct_get(GAMEPLAY_CALLBACKS, "on_stat_push");
    if (!list.is_array()) {
      list = array_create(0);
      struct_set(GAMEPLAY_CALLBACKS, "on_stat_push", list);
    }
    array_push(list, push);
  }
  const Value pushes = struct_get(GAMEPLAY_CALLBACKS, "on_stat_push");
  if (array_length(pushes) != kTypes || count_dude_fighters() != kTypes * kPerType) {
    state.SkipWithError("the game's roster or pushes differ from the baseline's");
  }
  std::vector<PlainTemplate> plain_t(kTypes);
  std::vector<PlainFighter> plain_f = plain_fighters(kTypes * kPerType, 0);
  std::array<double, kStats> baseline{};
  for (int s = 0; s < kStats; ++s) baseline[s] = 1 + s;
  double game = 0, plain = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    zuvov_recalculate_stats();
    const double g = seconds_since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(plain_recalculate(plain_t, plain_f, baseline));
    plain += seconds_since(t);
    game += g;
    ++rounds;
    state.SetIterationTime(g);
  }
  state.counters["us_per_call"] = game / static_cast<double>(rounds) * 1e6;
  state.counters["plain_us_per_call"] = plain / static_cast<double>(rounds) * 1e6;
  state.counters["ratio"] = game / plain;
  engine_reset();
}
BENCHMARK(BM_RecalculateFullRoster)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
