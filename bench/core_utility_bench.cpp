// The core library's hot paths: the keyed binary container, random identifiers and the pools.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/buffers/keybuffer.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/text/generate_consonumeric_string.h"

using namespace engine;
using namespace skirmada;

namespace {

// Writes `keys` keys of `per_key` u32 values each, saves, loads, checks and reads everything.
void keybuffer_round_trip(benchmark::State& state, int keys, int per_key) {
  // The whole life of a container is timed, including its creation and the cleanup at the end of
  // the iteration.
  for (auto _ : state) {
    const Value kb = Value(struct_new<Keybuffer>());
    for (int k = 0; k < keys; ++k) {
      keybuffer_write_key(kb, k);
      // Key k holds k, k + 1, k + 2 and so on, so key 3 starts with 3, 4, 5.
      for (int i = 0; i < per_key; ++i) keybuffer_write(kb, buffer_u32, k + i);
    }
    // The save yields a buffer of its own, which this function must delete once the loaded
    // container is finished with.
    const double saved = keybuffer_save_to_buffer(kb);
    const Value loaded = keybuffer_load_from_buffer(saved);
    if (!keybuffer_is_valid(loaded)) state.SkipWithError("invalid container");
    int64_t sum = 0;
    for (int k = 0; k < keys; ++k) {
      // Each key is selected before its values are read, in the order and with the type they were
      // written.
      keybuffer_go_to_key(loaded, k);
      for (int i = 0; i < per_key; ++i) sum += keybuffer_read(loaded, buffer_u32).integer();
    }
    benchmark::DoNotOptimize(sum);
    keybuffer_cleanup(loaded);
    buffer_delete(saved);
  }
  // Each key counts as its values plus one more four-byte unit: 20 keys of 200 values make 20 *
  // 201 * 4 = 16080 bytes per iteration.
  state.SetBytesProcessed(state.iterations() * keys * (per_key + 1) * 4);
}

void BM_KeybufferTwentyKeys(benchmark::State& state) { keybuffer_round_trip(state, 20, 200); }
BENCHMARK(BM_KeybufferTwentyKeys);

// About 1 MB of data: 16 keys of 16384 u32 values.
void BM_KeybufferOneMegabyte(benchmark::State& state) { keybuffer_round_trip(state, 16, 16384); }
BENCHMARK(BM_KeybufferOneMegabyte)->Unit(benchmark::kMillisecond);

void BM_GenerateConsonumericString6(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(generate_consonumeric_string(6));
}
BENCHMARK(BM_GenerateConsonumericString6);

class BenchRecord : public Struct {
 public:
  Value amount = 0;
  BenchRecord() : Struct(type_info()) {}
  static const StructType& type_info() {
    // Built once, on first use, so the constructor can pass it to Struct whenever the first record
    // is made.
    static const StructType t("BenchRecord", nullptr, {ENGINE_FIELD(BenchRecord, amount)},
                              struct_factory<BenchRecord>);
    return t;
  }
};

// One battle frame's worth of frame-lived records: state.range(0) takes, then the resolve.
void BM_StructPoolTakeAndResolve(benchmark::State& state) {
  // Both lists outlive the iterations, so what one iteration's resolve leaves in them is there for
  // the next one's takes.
  const Value pool = ds_list_create();
  const Value returns = ds_list_create();
  const int64_t takes = state.range(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < takes; ++i) {
      benchmark::DoNotOptimize(constructor_get_pooled<BenchRecord>(pool, returns));
    }
    constructor_pool_resolve(pool, returns);
  }
  // Counting takes rather than frames makes the rates for 64 and 512 comparable.
  state.SetItemsProcessed(state.iterations() * takes);
  ds_list_destroy(pool);
  ds_list_destroy(returns);
}
BENCHMARK(BM_StructPoolTakeAndResolve)->Arg(64)->Arg(512);

class bench_fx : public Instance {};

// Effects taken from their pool, returned, and made available again at the resolve.
void BM_InstancePoolTakeReturnResolve(benchmark::State& state) {
  // The benchmark library may call this function several times, and each call ends with
  // engine_reset, so the object is registered anew here.
  object_register<bench_fx>("bench_fx");
  const Value obj = object_of<bench_fx>();
  const int64_t count = state.range(0);
  // Sized before the timing, so the loop only assigns. Keeping the handles means all the effects
  // are out at once before the first goes back.
  std::vector<Value> taken(static_cast<size_t>(count));
  for (auto _ : state) {
    for (int64_t i = 0; i < count; ++i) {
      taken[static_cast<size_t>(i)] = instance_create_pooled(0, 0, obj, "bench_fx");
    }
    for (const Value& t : taken) instance_add_to_pool(t, "bench_fx", true);
    instance_pools_resolve();
  }
  state.SetItemsProcessed(state.iterations() * count);
  // Clearing the pools and resetting the engine keeps this call's instances from reaching the next
  // call or benchmark.
  instance_pools_clear();
  engine_reset();
}
BENCHMARK(BM_InstancePoolTakeReturnResolve)->Arg(64);

}  // namespace
