// json_stringify and json_parse over a tree of about a megabyte: arrays of structs with
// numbers, strings, nested structs and arrays, as save files and replies hold them.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"

using namespace engine;

namespace {

Value make_tree() {
  std::vector<Value> units;
  for (int i = 0; i < 6000; ++i) {
    // The field values vary with i so that records differ: unit 4 gets hp 121.5, level 4, pos
    // (4.4, -4) and alive true, while unit 3 has alive false. The two-byte UTF-8 letter in the
    // name, and the quotes and newline in the last tag, bring non-ASCII text and escaping into the
    // work.
    units.push_back(struct_create({
        {"id", i},
        {"name", "unit_" + std::to_string(i) + " \xC3\xA9lite"},
        {"hp", 120.5 + i * 0.25},
        {"level", i % 17},
        {"alive", i % 3 != 0},
        {"tags", array_of({"fast", "tough", "line \"two\"\n"})},
        {"pos", struct_create({{"x", i * 1.1}, {"y", -i}})},
        {"stats", array_of({i * 0.5, 1e-3 * i, 7, -2})},
    }));
  }
  return struct_create({{"version", "1.4.2"},
                        {"seed", Value::int64(9007199254740993)},
                        {"units", array_from(std::move(units))}});
}

// Built on the first call and then shared by the benchmarks, so they all work on the same data.
const Value& tree() {
  static const Value t = make_tree();
  return t;
}

void BM_JsonStringify(benchmark::State& state) {
  const bool pretty = state.range(0) != 0;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json_stringify(tree(), pretty);
    // The tree never changes, so each pass gives the same size and the last one stands for all in
    // the totals below.
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonStringify)->Arg(0)->Arg(1)->ArgName("pretty")->Unit(benchmark::kMillisecond);

void BM_JsonParse(benchmark::State& state) {
  // Made before the loop, so that only parsing is timed, along with the release of each parsed
  // value at the end of its pass.
  const std::string text = json_stringify(tree(), state.range(0) != 0);
  for (auto _ : state) {
    Value v = json_parse(text);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParse)->Arg(0)->Arg(1)->ArgName("pretty")->Unit(benchmark::kMillisecond);

// For scale: nlohmann-json reading the same text into its own document.
void BM_NlohmannParseReference(benchmark::State& state) {
  const std::string text = json_stringify(tree());
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParseReference)->Unit(benchmark::kMillisecond);

}  // namespace
