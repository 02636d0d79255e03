// The cost of the help layer's most frequent calls: the kind of a thing id once remembered and
// when every call has to ask the registries, against a plain hash-map lookup of the same ids;
// and the colour conversion of a long marked text, against copying the text once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/combat/stats.h"
#include "src/core/log/echo.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/thing_kinds.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

// The home folder is created and put in the environment before engine_reset and stats_init run, so
// whatever they read from SKIRMADA_HOME already names the temporary folder. ids() relies on the
// STATS and RELICS entries left here.
void set_up() {
  const auto home = std::filesystem::temp_directory_path() / "skirmada_glossary_bench";
  std::filesystem::create_directories(home);
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  engine_reset();
  ECHO_ENABLED = false;
  stats_init();
  for (int i = 0; i < 200; ++i) struct_set(RELICS, "r_bench_" + std::to_string(i), true);
}

// Every stat name comes first, then every tenth bench relic: r_bench_0, r_bench_10 and so on to
// r_bench_190, 20 in all.
std::vector<Value> ids() {
  std::vector<Value> out;
  const Value names = struct_get_names(STATS);
  for (size_t i = 0; i < array_length(names); ++i) out.push_back(names.at(i));
  for (int i = 0; i < 200; i += 10) out.emplace_back("r_bench_" + std::to_string(i));
  return out;
}

// Both passes go over the same ids in the same iteration and are summed by hand. The library's own
// loop time covers both passes and the reset below, so only ours and base tell them apart.
void run_kinds(benchmark::State& state, bool cached) {
  set_up();
  const std::vector<Value> all = ids();
  std::unordered_map<std::string, std::string> plain;
  for (const Value& id : all) plain[engine::string(id)] = "combatstat";
  std::vector<std::string> keys;
  // The ids are turned into std::string ahead of the loop, so the baseline pays for the hash
  // lookup alone and not for converting a Value.
  for (const Value& id : all) keys.push_back(engine::string(id));
  double ours = 0, base = 0;
  for (auto _ : state) {
    // An empty table makes this pass start with nothing remembered. The swap comes before the
    // clock is read, so its cost stays out of ours.
    if (!cached) THING_TYPES = struct_create();
    auto t = Clock::now();
    for (const Value& id : all) benchmark::DoNotOptimize(thing_id_get_type(id));
    ours += seconds_since(t);
    t = Clock::now();
    for (const std::string& k : keys) benchmark::DoNotOptimize(plain.find(k));
    base += seconds_since(t);
  }
  bench::report(state, ours, base);
}

void BM_ThingKindCached(benchmark::State& state) { run_kinds(state, true); }
void BM_ThingKindUncached(benchmark::State& state) { run_kinds(state, false); }

void BM_StringReplaceColorsLongText(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text += "Deals " + keyword_variable("25%") + " more " + keyword("Direct Damage") + " to ";
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    benchmark::DoNotOptimize(string_replace_colors(text));
    ours += seconds_since(t);
    t = Clock::now();
    // A new string is built in each iteration, so base includes its allocation. It is freed at the
    // end of the loop body, after base has been read. Passing data() on keeps the compiler from
    // dropping the copy.
    std::string copy = text;
    benchmark::DoNotOptimize(copy.data());
    base += seconds_since(t);
  }
  bench::report(state, ours, base);
}

BENCHMARK(BM_ThingKindCached);
BENCHMARK(BM_ThingKindUncached);
BENCHMARK(BM_StringReplaceColorsLongText);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
