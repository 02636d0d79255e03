// The scripted bosses' and the matchup simulator's costs after the real start-up, each beside a
// plain C++ baseline measured in the same run:
// - BM_GoatBattleSeconds: one second of a headless battle (60 frames at the fixed frame time, as
//   fast as the machine runs them) of The G.O.A.T. against 20 dudes, its pulses, leaps and
//   charges included: simulated battle seconds per wall second, the frame's cost, and the ratio
//   to the plain battle of 1 + 20 fighters for the same frames;
// - BM_VevizodazBattleSeconds and BM_VozezerBattleSeconds: the same for the Vevizodaz (its head
//   and the 20 segments it builds; baseline 21 + 20 fighters) and the Vozezer (from its dormant
//   start through its fight and waves; baseline 1 + 20 fighters), each left at its own hit points;
// - BM_SimulatorRoundRow: one round row of the matchup simulator (1,000 generated matchups at
//   round 50 and their tallies); the baseline fits one-type crowds to the same number of budgets
//   over a plain array of type costs and tallies them in a hash map.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/plain_battle.h"
#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/o_combatant.h"
#include "src/run/tiers.h"
#include "src/screens/matchup_simulator.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

void launch() {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  random_set_seed(42);
}

// A boss against 20 dudes, into combat; false if it never got there.
bool boss_battle(const char* boss) {
  launch();
  WEEK = 105;
  zuvov_clear();
  for (int i = 0; i < 20; ++i) dude_generate("basic");
  animals_clear();
  animal_generate(boss);
  room_goto(room_battle());
  return game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600);
}

// The G.O.A.T. against 20 dudes of great toughness, into combat; false if it never got there.
bool goat_battle() {
  if (!boss_battle("the_goat")) return false;
  // The G.O.A.T. does not fall while it is measured: the fight goes on with every ability.
  with<o_combatant>(o_enemy_object(), [](o_combatant& f) {
    if (auto* r = f.record()) r->hp = 1e12;
  });
  return true;
}

// Seconds of a boss battle, fought again from the start whenever it ends.
void boss_battle_seconds(benchmark::State& state, bool (*start)(), int enemies) {
  if (!start()) {
    state.SkipWithError("the battle did not start");
    return;
  }
  bench::PlainBattle plain = bench::plain_battle_on_disc(20, enemies);
  double game = 0, base = 0;
  int frames = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    for (int k = 0; k < 60; ++k) plain.frame();
    base += seconds_since(t);
    t = Clock::now();
    for (int k = 0; k < 60 && GAMEPLAY_STATE == Value(1); ++k, ++frames) game_frames(1);
    const double g = seconds_since(t);
    game += g;
    state.SetIterationTime(g);
    // A battle that ended (the dudes fell) is fought again from the start.
    if (GAMEPLAY_STATE != Value(1)) {
      state.PauseTiming();
      const bool started = start();
      state.ResumeTiming();
      if (!started) {
        state.SkipWithError("the battle did not start again");
        break;
      }
    }
  }
  benchmark::DoNotOptimize(bench::g_plain_sink);
  bench::report(state, game, base);
  state.counters["battle_s_per_wall_s"] = frames / 60.0 / game;
  state.counters["frame_us"] = frames > 0 ? game / frames * 1e6 : 0;
}

void BM_GoatBattleSeconds(benchmark::State& state) { boss_battle_seconds(state, goat_battle, 1); }
BENCHMARK(BM_GoatBattleSeconds)->UseManualTime()->Unit(benchmark::kMillisecond);

bool vevizodaz_battle() { return boss_battle("vevizodaz"); }
void BM_VevizodazBattleSeconds(benchmark::State& state) {
  boss_battle_seconds(state, vevizodaz_battle, 21);
}
BENCHMARK(BM_VevizodazBattleSeconds)->UseManualTime()->Unit(benchmark::kMillisecond);

bool vozezer_battle() { return boss_battle("vozezer"); }
void BM_VozezerBattleSeconds(benchmark::State& state) {
  boss_battle_seconds(state, vozezer_battle, 1);
}
BENCHMARK(BM_VozezerBattleSeconds)->UseManualTime()->Unit(benchmark::kMillisecond);

// One-type crowds fitted to 1,000 budgets over plain type costs, tallied per type.
[[gnu::noinline]] double plain_round_row(const std::vector<double>& costs, std::mt19937& rng) {
  std::unordered_map<int, int> tally;
  double sum = 0;
  for (int n = 0; n < 1000; ++n) {
    const double budget = 50 * 0.65 * std::pow(1.026, 49) * (0.95 + 0.1 * (rng() % 1000) / 1000.0);
    const int pick = static_cast<int>(rng() % costs.size());
    sum += std::ceil(budget / costs[static_cast<size_t>(pick)]);
    ++tally[pick];
  }
  return sum + static_cast<double>(tally.size());
}

void BM_SimulatorRoundRow(benchmark::State& state) {
  launch();
  TIER = 1;
  matchup_simulator_frame(1);  // the colours, as the screen sets them first
  std::vector<double> costs;
  for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    costs.push_back(
        std::max(0.01, real(animal_type_get(ANIMAL_TYPE_IDS.at(i))["difficulty_index"])));
  }
  std::mt19937 rng(7);
  double sink = 0;
  bench::side_by_side(
      state, [&] { sink += plain_round_row(costs, rng); },
      [&] { sink += array_length(_matchup_simulator_round_cell(50, 1)["cells"]); });
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SimulatorRoundRow)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
