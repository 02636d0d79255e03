// Frames of a headless room full of instances, and `with` over many instances.

#include <benchmark/benchmark.h>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

class o_bench_idle : public Instance {
 public:
  void on_step() override {}
};

class o_bench_counter : public Instance {
 public:
  double hits = 0;
};

class o_bench_counter_child : public o_bench_counter {};

Value idle_obj() {
  static const Value v = object_register<o_bench_idle>("o_bench_idle");
  return v;
}
Value counter_obj() {
  static const Value v = object_register<o_bench_counter>("o_bench_counter");
  return v;
}
Value counter_child_obj() {
  counter_obj();
  static const Value v =
      object_register<o_bench_counter_child, o_bench_counter>("o_bench_counter_child");
  return v;
}

void fresh_room() {
  engine_reset();
  room_register("rm_bench", 1920, 1080);
  game_start();
}

// One frame of a room of instances whose step does nothing: every pass of the frame runs over
// all of them (begin/step/end, alarms, motion, animation, six draw passes).
void BM_FrameEmptyStep(benchmark::State& state) {
  fresh_room();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    instance_create_depth(i % 1920, i % 1080, static_cast<double>(i % 7), idle_obj());
  }
  for (auto _ : state) {
    game_frame();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  engine_reset();
}
BENCHMARK(BM_FrameEmptyStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// `with` over the instances of an object and its child, among other instances.
void BM_WithOverObject(benchmark::State& state) {
  fresh_room();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    instance_create_depth(0, 0, 0, i % 2 ? counter_obj() : counter_child_obj());
    instance_create_depth(0, 0, 0, idle_obj());
  }
  const Value target = counter_obj();
  for (auto _ : state) {
    with<o_bench_counter>(target, [](o_bench_counter& c) { c.hits += 1; });
  }
  state.SetItemsProcessed(state.iterations() * n);
  engine_reset();
}
BENCHMARK(BM_WithOverObject)->Arg(1000);

// The untyped form, which is what most game code writes.
void BM_WithOverObjectUntyped(benchmark::State& state) {
  fresh_room();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) instance_create_depth(0, 0, 0, counter_obj());
  const Value target = counter_obj();
  double sum = 0;
  for (auto _ : state) {
    with(target, [&](Instance& i) { sum += i.x + 1; });
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * n);
  engine_reset();
}
BENCHMARK(BM_WithOverObjectUntyped)->Arg(1000);

}  // namespace
