// Frame costs of the instance world, each measured side by side with a plain C++ baseline in
// the same run: every iteration times one baseline round and one engine round, and the
// benchmark reports the engine's time (manual time), the baseline's, and their ratio.
//
// The baseline is what the same game would be without the engine: a vector of heap objects of
// the same size as the engine's instances, each with a virtual step (and draw), and a depth sort
// of the draw order every frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

double g_sink = 0;  // what draw events and visits add to, so that nothing is optimised away

class o_bench_idle : public Instance {
 public:
  void on_step() override {}
};

class o_bench_drawn : public Instance {
 public:
  void on_step() override {}
  void on_draw() override { g_sink += x; }
};

class o_bench_counter : public Instance {
 public:
  double hits = 0;
};

class o_bench_counter_child : public o_bench_counter {};

// A fighter whose step visits every fighter once.
class o_bench_fighter : public Instance {
 public:
  double seen = 0;
  void on_step() override;
};

Value idle_obj() { return object_of<o_bench_idle>(); }
Value counter_obj() { return object_of<o_bench_counter>(); }
Value counter_child_obj() { return object_of<o_bench_counter_child>(); }
Value fighter_obj() { return object_of<o_bench_fighter>(); }

void o_bench_fighter::on_step() {
  double sum = 0;
  with<o_bench_fighter>(fighter_obj(), [&](o_bench_fighter& f) { sum += f.x; });
  seen = sum;
}

// The benchmark's objects, registered before its first room.
void register_objects() {
  object_register<o_bench_idle>("o_bench_idle");
  object_register<o_bench_drawn>("o_bench_drawn");
  object_register<o_bench_counter>("o_bench_counter");
  object_register<o_bench_counter_child, o_bench_counter>("o_bench_counter_child");
  object_register<o_bench_fighter>("o_bench_fighter");
}

void fresh_room() {
  engine_reset();
  register_objects();
  room_register("rm_bench", 1920, 1080);
  game_start();
}

// --- The plain baseline -----------------------------------------------------------------------

class Plain {
 public:
  virtual ~Plain() = default;
  virtual void step() {}
  virtual void draw() {}
  double x = 0, y = 0, depth = 0;
  double hits = 0;
  int64_t order = 0;
};

// As large as an engine instance, so that both walk the same amount of memory.
class PlainObject : public Plain {
 public:
  void step() override {}
  void draw() override { g_sink += x; }
  char payload[sizeof(o_bench_drawn) > sizeof(Plain) ? sizeof(o_bench_drawn) - sizeof(Plain) : 1] =
      {};
};

struct PlainWorld {
  std::vector<std::unique_ptr<Plain>> objects;
  std::vector<Plain*> draw_order;
  explicit PlainWorld(int n) {
    for (int i = 0; i < n; ++i) {
      auto o = std::make_unique<PlainObject>();
      o->x = i % 1920;
      o->y = i % 1080;
      o->depth = static_cast<double>(i % 7);
      o->order = i;
      draw_order.push_back(o.get());
      objects.push_back(std::move(o));
    }
  }
  void step() {
    for (auto& o : objects) o->step();
  }
  void sort() {
    std::sort(draw_order.begin(), draw_order.end(), [](const Plain* a, const Plain* b) {
      return a->depth != b->depth ? a->depth > b->depth : a->order < b->order;
    });
  }
  void draw() {
    for (Plain* o : draw_order) o->draw();
  }
};

// --- Side by side -----------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Runs baseline and engine once per iteration; the engine's time is the benchmark's. `per` is
// how many units (instances, visits) one round handles, for the per-unit counters.
template <class Base, class Engine>
void side_by_side(benchmark::State& state, Base&& base, Engine&& engine, double per) {
  double base_s = 0, engine_s = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    base();
    auto t1 = Clock::now();
    engine();
    auto t2 = Clock::now();
    base_s += seconds(t0, t1);
    engine_s += seconds(t1, t2);
    state.SetIterationTime(seconds(t1, t2));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_us"] = base_s / n * 1e6;
  state.counters["engine_us"] = engine_s / n * 1e6;
  state.counters["engine_ns_per_unit"] = engine_s / n / per * 1e9;
  state.counters["ratio"] = engine_s / base_s;
  benchmark::DoNotOptimize(g_sink);
}

// --- Frames -----------------------------------------------------------------------------------

// One frame of n instances of the object, against the baseline's step loop and depth sort
// (and its draw loop, when the instances draw).
template <class T>
void frame_side_by_side(benchmark::State& state, bool drawing) {
  const int n = static_cast<int>(state.range(0));
  fresh_room();
  const Value obj = object_of<T>();
  for (int i = 0; i < n; ++i) {
    instance_create_depth(i % 1920, i % 1080, static_cast<double>(i % 7), obj);
  }
  PlainWorld plain(n);
  game_frame();
  side_by_side(
      state,
      [&] {
        plain.step();
        plain.sort();
        if (drawing) plain.draw();
      },
      [] { game_frame(); }, n);
  engine_reset();
}

// 10,000 instances whose step does nothing: every pass of the frame (begin/step/end, alarms,
// motion, animation, the draw passes).
void BM_FrameEmptyStep(benchmark::State& state) { frame_side_by_side<o_bench_idle>(state, false); }
BENCHMARK(BM_FrameEmptyStep)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same instances with a Draw event.
void BM_FrameDrawing(benchmark::State& state) { frame_side_by_side<o_bench_drawn>(state, true); }
BENCHMARK(BM_FrameDrawing)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- with and queries -------------------------------------------------------------------------

// `with` over the instances of an object and its child, among as many instances of another
// object, against a loop over a vector of the same objects.
void BM_WithOverObject(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fresh_room();
  for (int i = 0; i < n; ++i) {
    instance_create_depth(0, 0, 0, i % 2 ? counter_obj() : counter_child_obj());
    instance_create_depth(0, 0, 0, idle_obj());
  }
  PlainWorld plain(n);
  const Value target = counter_obj();
  side_by_side(
      state,
      [&] {
        for (auto& o : plain.objects) o->hits += 1;
      },
      [&] { with<o_bench_counter>(target, [](o_bench_counter& c) { c.hits += 1; }); }, n);
  engine_reset();
}
BENCHMARK(BM_WithOverObject)->Arg(1000)->UseManualTime();

// The untyped form, which is what most game code writes.
void BM_WithOverObjectUntyped(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fresh_room();
  for (int i = 0; i < n; ++i) instance_create_depth(i, 0, 0, counter_obj());
  PlainWorld plain(n);
  const Value target = counter_obj();
  side_by_side(
      state,
      [&] {
        for (auto& o : plain.objects) o->x += 1;
      },
      [&] { with(target, [](Instance& i) { i.x += 1; }); }, n);
  engine_reset();
}
BENCHMARK(BM_WithOverObjectUntyped)->Arg(1000)->UseManualTime();

// instance_nearest over 1,000 instances, against the plain nearest-point loop.
void BM_InstanceNearest(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fresh_room();
  for (int i = 0; i < n; ++i) {
    instance_create_depth((i * 7919) % 1920, (i * 104729) % 1080, 0, counter_obj());
  }
  PlainWorld plain(n);
  for (int i = 0; i < n; ++i) {
    plain.objects[static_cast<size_t>(i)]->x = (i * 7919) % 1920;
    plain.objects[static_cast<size_t>(i)]->y = (i * 104729) % 1080;
  }
  const Value target = counter_obj();
  double qx = 0;
  Value found;
  const Plain* best = nullptr;
  side_by_side(
      state,
      [&] {
        qx = std::fmod(qx + 37, 1920);
        double best_d = 0;
        best = nullptr;
        for (auto& o : plain.objects) {
          double dx = o->x - qx, dy = o->y - 500;
          double d = dx * dx + dy * dy;
          if (!best || d < best_d) {
            best = o.get();
            best_d = d;
          }
        }
      },
      [&] { found = instance_nearest(qx, 500, target); }, 1);
  benchmark::DoNotOptimize(found);
  benchmark::DoNotOptimize(best);
  engine_reset();
}
BENCHMARK(BM_InstanceNearest)->Arg(1000)->UseManualTime();

// 1,000 fighters, each running one `with` over all of them in its step: one frame, against the
// baseline's virtual step whose loop visits every object.
void BM_FightersWithAll(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fresh_room();
  for (int i = 0; i < n; ++i) instance_create_depth(i, 0, 0, fighter_obj());
  PlainWorld plain(n);
  double sum = 0;
  game_frame();
  side_by_side(
      state,
      [&] {
        for (auto& me : plain.objects) {
          me->step();
          double s = 0;
          for (auto& o : plain.objects) s += o->x;
          me->hits = s;
        }
        plain.sort();
        sum += plain.objects[0]->hits;
      },
      [] { game_frame(); }, static_cast<double>(n) * n);
  benchmark::DoNotOptimize(sum);
  engine_reset();
}
BENCHMARK(BM_FightersWithAll)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
