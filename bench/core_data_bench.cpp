// Benchmarks of the core data helpers on save-sized data.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/counted_new.h"
#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/core/data/clone.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/deep_equality.h"
#include "src/core/data/json_helpers.h"
#include "src/core/data/struct_fields.h"

using namespace engine;
using namespace skirmada;

namespace {

// A tree shaped like a run save: a roster of records with stats, buffs and item lists, about
// 1 MB of JSON text.
Value save_tree() {
  // The fixed seed gives the same tree on every run, so times from separate runs compare the same
  // data.
  random_set_seed(42);
  std::vector<Value> roster;
  for (int i = 0; i < 2300; ++i) {
    std::vector<Value> buffs;
    for (int b = 0; b < 4; ++b) {
      buffs.push_back(struct_create(
          {{"id", "buff_" + std::to_string(b)}, {"stacks", irandom(5)}, {"duration", random(10)}}));
    }
    roster.push_back(struct_create({{"id", "dude_" + std::to_string(i)},
                                    {"type", "warrior"},
                                    {"level", irandom(20)},
                                    {"stats", struct_create({{"hp", random(100)},
                                                             {"attack", random(30)},
                                                             {"speed", random(5)},
                                                             {"armor", random(10)}})},
                                    {"buffs", array_from(buffs)},
                                    {"items", array_of({"relic_a", "relic_b", irandom(99), true})},
                                    {"alive", true}}));
  }
  return struct_create({{"version", "1.0.0"},
                        {"week", 12},
                        {"cash", 1234.5},
                        {"roster", array_from(roster)},
                        {"flags", struct_create({{"tutorial_done", true}})}});
}

// The tree is built once, on the first call, and shared by the benchmarks below. They call this
// before their timed loop, so the build is not measured. A const Value does not protect the
// contents (struct_set takes one in BM_StructIsEmpty), so a benchmark that changes its data must
// work on a copy.
const Value& tree() {
  static const Value t = save_tree();
  return t;
}

void BM_JsonRoundTrip(benchmark::State& state) {
  const Value& t = tree();
  size_t bytes = 0;
  for (auto _ : state) {
    // Writing and parsing are timed together. The tree never changes, so the size kept from the
    // last iteration holds for them all.
    std::string text = json_stringify(t);
    bytes = text.size();
    benchmark::DoNotOptimize(json_parse_safe(Value(text)));
  }
  state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonRoundTrip)->Unit(benchmark::kMillisecond);

void BM_DeepEquals(benchmark::State& state) {
  const Value& t = tree();
  // The copy is made outside the timed loop. Comparing equal trees is the long case, as no
  // difference can end the walk early.
  Value copy = variable_clone(t);
  for (auto _ : state) benchmark::DoNotOptimize(deep_equals(t, copy));
}
BENCHMARK(BM_DeepEquals)->Unit(benchmark::kMillisecond);

void BM_Clone(benchmark::State& state) {
  const Value& t = tree();
  for (auto _ : state) benchmark::DoNotOptimize(clone(t));
}
BENCHMARK(BM_Clone)->Unit(benchmark::kMillisecond);

void BM_SortBy(benchmark::State& state) {
  // The seed fixes both the scores and the sequence of shuffles. With 10000 records and scores
  // drawn from a range of about a thousand, many keys are equal, so the sort also meets long runs
  // of ties.
  random_set_seed(7);
  std::vector<Value> items;
  for (int i = 0; i < 10000; ++i) items.push_back(struct_create({{"score", irandom(1000)}}));
  for (auto _ : state) {
    // The sort works in place, so each iteration needs a newly shuffled array; without it, later
    // iterations would sort sorted data. Building and shuffling happen while the timer is paused.
    state.PauseTiming();
    Value a = array_from(items);
    array_shuffle_ext(a);
    state.ResumeTiming();
    sort_by(a, "score");
  }
}
BENCHMARK(BM_SortBy)->Unit(benchmark::kMillisecond);

// The emptiness test of the buff and count maps on hot paths: the fields are counted, so the
// call allocates nothing whatever the names are (listing twelve long names costs about a hundred
// times as much).
void BM_StructIsEmpty(benchmark::State& state) {
  const Value s = struct_create();
  for (int i = 0; i < 12; ++i) struct_set(s, "a_buff_callback_event_name_" + std::to_string(i), i);
  // Read after the fields are set, so the allocations of the set-up stay out of the difference.
  // Relaxed order is enough for a plain count.
  const long before = bench::g_allocations.load(std::memory_order_relaxed);
  for (auto _ : state) benchmark::DoNotOptimize(struct_is_empty(s));
  // kAvgIterations divides the difference by the number of iterations: 3000 allocations over 1000
  // calls would show as 3.
  state.counters["allocations_per_call"] = benchmark::Counter(
      static_cast<double>(bench::g_allocations.load(std::memory_order_relaxed) - before),
      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StructIsEmpty);

}  // namespace
