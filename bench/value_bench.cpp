// What the value layer costs: field access by name and by hash, raising an engine error, array
// push and sort. The side-by-side benchmarks time the engine and a plain C++ baseline in the
// same iterations and print both, with the ratio engine / baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"

using namespace engine;

namespace {

// The thread's processor time in nanoseconds: a batch that the system interrupts is not
// charged for the time it waited.
double thread_ns() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Runs batches of the baseline and of the engine's operation in turn (which goes first
// alternates) and reports the time of one operation of each ("baseline_ns", "engine_ns") and
// their ratio, each the median over the batches, so that a batch the machine slowed down does
// not decide the figure.
template <class Baseline, class Engine>
void side_by_side(benchmark::State& state, int batch, Baseline&& baseline, Engine&& engine) {
  std::vector<double> base_ns, engine_ns, ratios;
  bool engine_first = false;
  for (auto _ : state) {
    double b = 0, e = 0;
    for (int pass = 0; pass < 2; ++pass) {
      const double t0 = thread_ns();
      if ((pass == 0) == engine_first) {
        for (int i = 0; i < batch; ++i) engine(i);
        e = thread_ns() - t0;
      } else {
        for (int i = 0; i < batch; ++i) baseline(i);
        b = thread_ns() - t0;
      }
    }
    engine_first = !engine_first;
    base_ns.push_back(b / batch);
    engine_ns.push_back(e / batch);
    ratios.push_back(e / b);
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["baseline_ns"] = median(base_ns);
  state.counters["engine_ns"] = median(engine_ns);
  state.counters["ratio"] = median(ratios);
}

std::vector<std::string> field_names(int fields) {
  std::vector<std::string> names;
  for (int i = 0; i < fields; ++i) names.push_back("field_" + std::to_string(i));
  return names;
}

Value make_record(const std::vector<std::string>& names) {
  Value s = struct_create();
  for (size_t i = 0; i < names.size(); ++i) struct_set(s, names[i], static_cast<double>(i));
  return s;
}

std::unordered_map<std::string, Value> make_map(const std::vector<std::string>& names) {
  std::unordered_map<std::string, Value> m;
  for (size_t i = 0; i < names.size(); ++i) m[names[i]] = static_cast<double>(i);
  return m;
}

// A typed record of four fields, as the game's records are.
class Fighter : public Struct {
 public:
  Value hp = 10, attack = 3, speed = 1.5, name = "fighter";
  static const StructType& type_info() {
    static const StructType& t =
        *new StructType("BenchFighter", nullptr,
                        {ENGINE_FIELD(Fighter, hp), ENGINE_FIELD(Fighter, attack),
                         ENGINE_FIELD(Fighter, speed), ENGINE_FIELD(Fighter, name)},
                        struct_factory<Fighter>);
    return t;
  }
  Fighter() : Struct(type_info()) {}
};

// A map with the record's values (a text among them, as the record has).
std::unordered_map<std::string, Value> same_map(const Value& s,
                                                const std::vector<std::string>& names) {
  std::unordered_map<std::string, Value> m;
  for (const auto& name : names) m[name] = struct_get(s, name);
  return m;
}

// Every read goes over all the fields in turn, so neither side gets one hot entry.
void BM_StructGetByName(benchmark::State& state) {
  const auto names = field_names(static_cast<int>(state.range(0)));
  const Value s = make_record(names);
  const auto m = make_map(names);
  const size_t mask = names.size() - 1;  // the sizes are powers of two
  side_by_side(
      state, 1000, [&](int i) { benchmark::DoNotOptimize(Value(m.find(names[i & mask])->second)); },
      [&](int i) { benchmark::DoNotOptimize(struct_get(s, names[i & mask])); });
}
BENCHMARK(BM_StructGetByName)->Arg(4)->Arg(16)->Arg(64);

void BM_StructSetByName(benchmark::State& state) {
  const auto names = field_names(static_cast<int>(state.range(0)));
  const Value s = make_record(names);
  auto m = make_map(names);
  const size_t mask = names.size() - 1;  // the sizes are powers of two
  side_by_side(
      state, 1000, [&](int i) { m[names[i & mask]] = static_cast<double>(i); },
      [&](int i) { struct_set(s, names[i & mask], static_cast<double>(i)); });
}
BENCHMARK(BM_StructSetByName)->Arg(4)->Arg(16)->Arg(64);

void BM_TypedRecordGetByName(benchmark::State& state) {
  const std::vector<std::string> names = {"hp", "attack", "speed", "name"};
  const Value s = Value(struct_new<Fighter>());
  const auto m = same_map(s, names);
  side_by_side(
      state, 1000, [&](int i) { benchmark::DoNotOptimize(Value(m.find(names[i & 3])->second)); },
      [&](int i) { benchmark::DoNotOptimize(struct_get(s, names[i & 3])); });
}
BENCHMARK(BM_TypedRecordGetByName);

// A hash taken once (variable_get_hash) and used for every read: target 10 ns or less.
void BM_StructGetByHash(benchmark::State& state) {
  const auto names = field_names(static_cast<int>(state.range(0)));
  const Value s = make_record(names);
  const auto m = make_map(names);
  std::vector<int32_t> hashes;
  for (const auto& name : names) hashes.push_back(variable_get_hash(name));
  const size_t mask = names.size() - 1;  // the sizes are powers of two
  side_by_side(
      state, 1000, [&](int i) { benchmark::DoNotOptimize(Value(m.find(names[i & mask])->second)); },
      [&](int i) { benchmark::DoNotOptimize(struct_get_from_hash(s, hashes[i & mask])); });
}
BENCHMARK(BM_StructGetByHash)->Arg(4)->Arg(16)->Arg(64);

void BM_TypedRecordGetByHash(benchmark::State& state) {
  const std::vector<std::string> names = {"hp", "attack", "speed", "name"};
  const Value s = Value(struct_new<Fighter>());
  const auto m = same_map(s, names);
  std::vector<int32_t> hashes;
  for (const auto& name : names) hashes.push_back(variable_get_hash(name));
  side_by_side(
      state, 1000, [&](int i) { benchmark::DoNotOptimize(Value(m.find(names[i & 3])->second)); },
      [&](int i) { benchmark::DoNotOptimize(struct_get_from_hash(s, hashes[i & 3])); });
}
BENCHMARK(BM_TypedRecordGetByHash);

// Raising an engine error and catching it, against a C++ exception with a message, both a few
// calls deep: target 5 us or less.
[[gnu::noinline]] void raise_plain(int depth) {
  if (depth < 0) return;
  if (depth == 0) throw std::runtime_error("value out of range");
  raise_plain(depth - 1);
  benchmark::ClobberMemory();
}
[[gnu::noinline]] void raise_engine(int depth) {
  if (depth < 0) return;
  if (depth == 0) runtime_error("value out of range");
  raise_engine(depth - 1);
  benchmark::ClobberMemory();
}

void BM_RaiseAndCatchAnError(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  side_by_side(
      state, 10,
      [&](int) {
        try {
          raise_plain(depth);
        } catch (const std::exception& e) {
          benchmark::DoNotOptimize(e.what());
        }
      },
      [&](int) {
        try {
          raise_engine(depth);
        } catch (const EngineThrow& e) {
          benchmark::DoNotOptimize(e.what());
        }
      });
}
BENCHMARK(BM_RaiseAndCatchAnError)->Arg(4)->Arg(16);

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
