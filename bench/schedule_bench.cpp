// The round schedule's costs: the first act of a classic tier-1 run played headless from the
// start-up (rounds 1 to 20, each matchup begun, fought and finished) against a plain C++ battle
// of the same fighters for the same frames, and the round-end reward pre-roll of round 20 (a
// boss round with the relic and trinket chains) against a plain record of the same shape.

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/plain_battle.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/log/echo.h"
#include "src/startup/game_globals.h"
#include "tests/run/first_act.h"

using namespace engine;
using namespace skirmada;

namespace {

void BM_FirstAct(benchmark::State& state) {
  double game_s = 0, base_s = 0, frames = 0, rounds = 0;
  for (auto _ : state) {
    auto t0 = bench::Clock::now();
    const auto act = skirmada::testing::first_act_play(3, 40);
    const double g = bench::seconds_since(t0);
    auto t1 = bench::Clock::now();
    for (size_t r = 0; r < act.round_frames.size(); ++r) {
      double enemies = 0;
      const Value e = json_parse(act.enemies[r]);
      for (const std::string& type : struct_get_names_list(e)) enemies += real(struct_get(e, type));
      bench::PlainBattle plain;
      for (int i = 0; i < 30; ++i) plain.add(i * 40.0 - 600, (i % 6) * 60.0, 0);
      for (int i = 0; i < static_cast<int>(enemies); ++i)
        plain.add(600 + i % 5 * 60.0, i * 30.0, 1);
      for (double f = 0; f < act.round_frames[r]; ++f) plain.frame();
      for (const auto& p : plain.f) bench::g_plain_sink += p.hp;
    }
    base_s += bench::seconds_since(t1);
    game_s += g;
    frames += act.frames;
    rounds += static_cast<double>(act.round_frames.size());
    state.SetIterationTime(g);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rounds"] = rounds / n;
  state.counters["frames"] = frames / n;
  state.counters["game_us"] = game_s / n * 1e6;
  bench::report(state, game_s, base_s);
  benchmark::DoNotOptimize(bench::g_plain_sink);
  engine_reset();
}
BENCHMARK(BM_FirstAct)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// A record of the pre-roll's shape in plain C++: two draws, recruits, two chains of 20 offers
// each drawn leaving out the one before, written out as text.
std::string plain_rewards(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::map<std::string, std::vector<std::vector<int>>> chains;
  const bool dude = unit(rng) < 0.15;
  std::vector<int> consumables;
  if (unit(rng) < 0.2) consumables.push_back(static_cast<int>(unit(rng) * 10));
  for (const char* key : {"relics", "trinkets"}) {
    std::vector<int> previous;
    for (int i = 0; i < 20; ++i) {
      std::vector<int> offer;
      for (int k = 0; k < 3; ++k) {
        int id = static_cast<int>(unit(rng) * 20);
        for (int p : previous) id += p == id;
        offer.push_back(id);
      }
      previous = offer;
      chains[key].push_back(offer);
    }
  }
  std::string text = dude ? "{\"regular_dude\":true" : "{\"regular_dude\":false";
  text += ",\"consumables\":[";
  for (int c : consumables) text += std::to_string(c) + ",";
  text += "],\"zuvov\":[\"basic\"]";
  for (const auto& [key, chain] : chains) {
    text += ",\"" + key + "\":[";
    for (const auto& offer : chain) {
      text += "[";
      for (int id : offer) text += std::to_string(id) + ",";
      text += "],";
    }
    text += "]";
  }
  return text + "}";
}

void BM_RoundEndRewardsRoundTwenty(benchmark::State& state) {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  echo_disable();
  WEEK = 20;
  std::mt19937 rng(42);
  bench::side_by_side(
      state, [&] { bench::g_plain_sink += static_cast<double>(plain_rewards(rng).size()); },
      [] {
        round_end_rewards_populate();
        benchmark::DoNotOptimize(ROUND_END_REWARDS);
      });
  date_set_clock({});
  engine_reset();
}
BENCHMARK(BM_RoundEndRewardsRoundTwenty)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
