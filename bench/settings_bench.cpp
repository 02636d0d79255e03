// The per-frame read of a setting: setting_get_value, which the battle and the input object ask
// every frame, over the game's settings table, against a plain hash map from id to number read
// with the same ids in the same order.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/world/game.h"
#include "src/core/log/echo.h"
#include "src/settings/setting_values.h"
#include "src/settings/skd_settings.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kReadsPerRound = 10000;

void BM_SettingGetValue(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "skirmada_settings_bench";
  std::filesystem::create_directories(home);
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  engine_reset();
  ECHO_ENABLED = false;
  init_skd_settings();
  // The ids the battle and the input read, and a few of the table's, as the game passes them.
  const std::vector<std::string> names = {"auto_win", "combat_sound", "fs",       "gore",
                                          "lang",     "scroll_speed", "y_invert", "kb_control"};
  std::vector<Value> ids;
  std::unordered_map<std::string, double> plain;
  for (const std::string& n : names) {
    ids.emplace_back(n);
    plain[n] = real(setting_get_value(Value(n)));
  }
  double sink = 0, game_s = 0, base_s = 0;
  for (auto _ : state) {
    auto t0 = bench::Clock::now();
    for (int i = 0; i < kReadsPerRound; ++i) {
      sink += real(setting_get_value(ids[static_cast<size_t>(i) % ids.size()]));
    }
    const double g = bench::seconds_since(t0);
    auto t1 = bench::Clock::now();
    for (int i = 0; i < kReadsPerRound; ++i) {
      auto it = plain.find(names[static_cast<size_t>(i) % names.size()]);
      sink += it == plain.end() ? 0 : it->second;
    }
    base_s += bench::seconds_since(t1);
    game_s += g;
    state.SetIterationTime(g);
  }
  benchmark::DoNotOptimize(sink);
  state.counters["read_ns"] =
      game_s / static_cast<double>(state.iterations()) / kReadsPerRound * 1e9;
  bench::report(state, game_s, base_s);
  engine_reset();
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_SettingGetValue)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
