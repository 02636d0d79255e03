// What the value layer costs: field access by name and by hash, array push and sort.
#include <benchmark/benchmark.h>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"

using namespace engine;

namespace {

Value make_record(int fields) {
  Value s = struct_create();
  for (int i = 0; i < fields; ++i) struct_set(s, "field_" + std::to_string(i), i);
  return s;
}

void BM_StructGetByName(benchmark::State& state) {
  Value s = make_record(static_cast<int>(state.range(0)));
  std::string name = "field_" + std::to_string(state.range(0) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(struct_get(s, name));
}
BENCHMARK(BM_StructGetByName)->Arg(4)->Arg(16)->Arg(64);

void BM_StructGetByHash(benchmark::State& state) {
  Value s = make_record(static_cast<int>(state.range(0)));
  int32_t h = variable_get_hash("field_" + std::to_string(state.range(0) / 2));
  for (auto _ : state) benchmark::DoNotOptimize(struct_get_from_hash(s, h));
}
BENCHMARK(BM_StructGetByHash)->Arg(4)->Arg(16)->Arg(64);

void BM_StructSetByName(benchmark::State& state) {
  Value s = make_record(static_cast<int>(state.range(0)));
  std::string name = "field_" + std::to_string(state.range(0) / 2);
  double n = 0;
  for (auto _ : state) struct_set(s, name, n++);
}
BENCHMARK(BM_StructSetByName)->Arg(4)->Arg(16)->Arg(64);

void BM_ArrayPush100k(benchmark::State& state) {
  for (auto _ : state) {
    Value a = array_create(0);
    for (int i = 0; i < 100000; ++i) array_push(a, static_cast<double>(i));
    benchmark::DoNotOptimize(a);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ArrayPush100k);

void BM_ArraySort100kReals(benchmark::State& state) {
  random_set_seed(1);
  std::vector<Value> items;
  for (int i = 0; i < 100000; ++i) items.emplace_back(random(1000000));
  for (auto _ : state) {
    state.PauseTiming();
    Value a = array_from(items);
    state.ResumeTiming();
    array_sort(a, true);
    benchmark::DoNotOptimize(a);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ArraySort100kReals);

}  // namespace
