// What the cycle collector costs: one full collection over 100,000 tracked containers of which
// 10 % are garbage cycles, against a plain walk over the same containers' values; and one
// increment of the automatic collector over the same heap, against its budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/gc.h"
#include "engine/core/struct.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kContainers = 100000;

// 90,000 live containers in small trees hanging from roots held by C++ (a record with a list of
// two records, each with a few numbers and a text), and 10,000 in garbage cycles (a record and a
// list that hold each other, 5,000 pairs). all lists every container, for the baseline walk.
struct Heap {
  std::vector<Value> roots;
  std::vector<Value> all;
  void build() {
    roots.clear();
    all.clear();
    all.reserve(kContainers);
    for (int i = 0; i < 90000 / 4; ++i) {
      Value a = struct_create({{"hp", i}, {"name", "unit"}});
      Value b = struct_create({{"hp", i + 1}, {"x", 0.5}});
      Value list = array_of({a, b, i});
      Value owner = struct_create({{"children", list}, {"depth", 2}});
      roots.push_back(owner);
      all.insert(all.end(), {owner, list, a, b});
    }
    for (int i = 0; i < 10000 / 2; ++i) {
      Value r = struct_create({{"hp", i}});
      Value list = array_of({r, i});
      struct_set(r, "buffs", list);
      all.insert(all.end(), {r, list});
    }
  }
};

// A plain walk: every container's values read once.
double walk(const std::vector<Value>& all) {
  double sum = 0;
  for (const Value& v : all) {
    if (v.is_array()) {
      for (const Value& e : v.array_obj()->items) sum += static_cast<double>(e.type());
    } else {
      v.struct_obj()->for_each(
          [&](int32_t, Value& field) { sum += static_cast<double>(field.type()); });
    }
  }
  return sum;
}

void BM_CollectHundredThousandTenPercentCycles(benchmark::State& state) {
  gc_collect_all();
  Heap heap;
  double collect_us = 0, walk_us = 0;
  size_t freed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    heap.build();
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(walk(heap.all));
    const auto t1 = Clock::now();
    heap.all.clear();  // the baseline's list must not keep the garbage alive
    state.ResumeTiming();
    const auto t2 = Clock::now();
    freed = gc_collect_all().collected;
    const auto t3 = Clock::now();
    walk_us += std::chrono::duration<double, std::micro>(t1 - t0).count();
    collect_us += std::chrono::duration<double, std::micro>(t3 - t2).count();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["collect_us"] = collect_us / n;
  state.counters["walk_us"] = walk_us / n;
  state.counters["ratio"] = collect_us / walk_us;
  state.counters["freed"] = static_cast<double>(freed);
}
BENCHMARK(BM_CollectHundredThousandTenPercentCycles)->Unit(benchmark::kMillisecond);

// One increment between frames with a budget of 200 microseconds (the game's
// gc_target_frame_time): "increment_us" should stay near "budget_us".
void BM_IncrementWithinItsBudget(benchmark::State& state) {
  gc_collect_all();
  const size_t threshold = gc_get_threshold();
  gc_set_threshold(1);
  Heap heap;
  double us = 0;
  size_t examined = 0;
  int64_t increments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    heap.build();
    heap.all.clear();
    state.ResumeTiming();
    // Grown past the threshold: the increments run a pass; sixteen of them are timed.
    for (int k = 0; k < 16 && gc_collect_increment(200); ++k) {
      us += gc_last_run().traversal_us + gc_last_run().collection_us;
      examined += gc_last_run().examined;
      ++increments;
    }
    state.PauseTiming();
    heap.roots.clear();
    gc_collect_all();
    state.ResumeTiming();
  }
  gc_set_threshold(threshold);
  state.counters["budget_us"] = 200;
  state.counters["increment_us"] = us / static_cast<double>(increments);
  state.counters["examined"] = static_cast<double>(examined) / static_cast<double>(increments);
}
BENCHMARK(BM_IncrementWithinItsBudget)->Unit(benchmark::kMillisecond);

}  // namespace
