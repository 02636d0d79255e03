// The cost of the start-up and of putting fighters on the battlefield:
// - the 31 registry calls of the start-up, against a plain C++ build of the same data (three
//   tables of 32000 random numbers and the 32 combat stats with their texts, in hash maps);
// - the whole first frame of the real start-up (common start-up, registries, persistent objects);
// - spawning and setting up N fighters, against plain C++ records of the same size created,
//   seeded with the same nine random draws, given their stats and put into a cell hash.
// Each benchmark prints its ratio to its baseline, both measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/log/tracelet.h"
#include "src/startup/o_init.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

// --- Registries ---------------------------------------------------------------------------------

struct PlainStat {
  std::string id, name, description, name_text, description_text, name_note, description_note;
  double minimum, baseline;
  int style;
  bool relative;
  std::vector<std::string> glossary;
};

// The plain counterpart of the registry calls: three generators' tables, and 32 stats whose
// texts are built and filed by key.
[[gnu::noinline]] size_t plain_registries() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::vector<double>> tables(3, std::vector<double>(32000));
  for (auto& t : tables) {
    for (double& d : t) d = u(rng);
  }
  std::unordered_map<std::string, PlainStat> stats;
  std::vector<std::string> ids;
  std::unordered_map<std::string, std::string> texts;
  for (int i = 0; i < 32; ++i) {
    PlainStat s;
    s.id = "stat_" + std::to_string(i);
    s.name = "stat_name_" + s.id;
    s.description = "stat_desc_" + s.id;
    s.name_text = "Stat number " + std::to_string(i);
    s.description_text = "How much the [c:g]stat[/c] of number " + std::to_string(i) +
                         " does for you when you [c:v]Attack[/c].";
    s.name_note = "The name of the stat which has the description: " + s.description_text;
    s.description_note = "The description for the stat called: " + s.name_text;
    s.minimum = 0;
    s.baseline = i;
    s.style = i % 4;
    s.relative = i < 5;
    s.glossary = {"gt_heal", "gt_block"};
    texts[s.name] = s.name_text;
    texts[s.description] = s.description_text;
    ids.push_back(s.id);
    stats.emplace(s.id, std::move(s));
  }
  benchmark::DoNotOptimize(tables.data());
  return stats.size() + texts.size() + ids.size();
}

void BM_StartupRegistries(benchmark::State& state) {
  // The real start-up once, so that what the registry calls read (the sound library among it)
  // exists; then the calls again, each round.
  skirmada::testing::fresh_launch();
  game_frame();
  double registries = 0, plain = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    STAT_TEMPLATES = struct_create();
    Clock::time_point t = Clock::now();
    for (const StartupRegistryCall& c : startup_registry_calls()) c.call();
    const double r = seconds_since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(plain_registries());
    plain += seconds_since(t);
    registries += r;
    ++rounds;
    state.SetIterationTime(r);
  }
  state.counters["ms_registries"] = registries / static_cast<double>(rounds) * 1e3;
  state.counters["ms_plain"] = plain / static_cast<double>(rounds) * 1e3;
  state.counters["ratio"] = registries / plain;
}
BENCHMARK(BM_StartupRegistries)->UseManualTime()->Unit(benchmark::kMillisecond);

// The real start-up: the first frame, in which o_init runs everything, then the change to the
// user-transition room. Reported against the registry calls alone, measured in the same round.
void BM_StartupFirstFrame(benchmark::State& state) {
  double first_frame = 0, registries = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    skirmada::testing::fresh_launch();
    STAT_TEMPLATES = struct_create();
    Clock::time_point t = Clock::now();
    game_frame();
    const double f = seconds_since(t);
    if (room() != room_user_transition()) state.SkipWithError("the start-up did not finish");
    STAT_TEMPLATES = struct_create();
    t = Clock::now();
    for (const StartupRegistryCall& c : startup_registry_calls()) c.call();
    registries += seconds_since(t);
    first_frame += f;
    ++rounds;
    state.SetIterationTime(f);
  }
  state.counters["ms_first_frame"] = first_frame / static_cast<double>(rounds) * 1e3;
  state.counters["registries_share"] = registries / first_frame;
}
BENCHMARK(BM_StartupFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- Fighter set-up -----------------------------------------------------------------------------

// A plain record of the fighter's size: 120 reals, 15 flags and a few handles.
struct PlainFighter {
  double x, y, team, scale, radius, spin, flight, flight_speed, regen, leg, nearby, bounce;
  double reals[108];
  bool flags[15];
  int64_t cell;
  std::vector<int64_t>* neighbours;
};

// Creates n plain fighters with the same random draws, their stats from a name-keyed table and
// their cells in a hash of cell lists.
[[gnu::noinline]] size_t plain_setup(int n, std::mt19937_64& rng,
                                     const std::unordered_map<std::string, double>& stats) {
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::unique_ptr<PlainFighter>> fighters;
  std::unordered_map<int64_t, std::vector<int64_t>> cells;
  for (int i = 0; i < n; ++i) {
    auto f = std::make_unique<PlainFighter>();
    f->x = -100 - (i % 40) * 60;
    f->y = (i / 40) * 60;
    f->bounce = u(rng);
    f->spin = (1000 + 300 * u(rng)) * (u(rng) < 0.5 ? -1 : 1);
    f->flight = 10 * u(rng);
    f->flight_speed = 0.8 + 0.4 * u(rng);
    f->scale = 0.7 + 0.6 * u(rng) - 0.3;
    f->regen = u(rng);
    f->leg = u(rng) < 0.5 ? 0 : 1;
    f->nearby = 0.5 * u(rng);
    for (int k = 0; k < 108; ++k) f->reals[k] = stats.at(k % 2 ? "damage" : "hpmax") * k;
    for (bool& b : f->flags) b = false;
    const int64_t cx = std::llround(f->x / 250), cy = std::llround(f->y / 250);
    f->cell = (cx << 16) ^ cy;
    f->neighbours = &cells[f->cell];
    f->neighbours->push_back(i);
    fighters.push_back(std::move(f));
  }
  return fighters.size() + cells.size();
}

void BM_FighterSetup(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The real start-up builds the registries; the fighters are spawned in the room it ends in,
  // once the user transition has loaded the player's files (a later load would empty the roster
  // under the spawned dudes).
  skirmada::testing::fresh_launch();
  game_frame();
  skirmada::testing::user_transition_done_in_room();
  STAT_TEMPLATES = struct_create();  // the type of an earlier run of this benchmark goes
  Value(struct_new<DudeType>(Value("brawler"), Value("Brawler"), struct_create()));
  std::vector<Value> ids;
  for (int i = 0; i < n; ++i) ids.push_back(Value(struct_new<Dude>(Value("brawler")))["id"]);
  VIEW_CENTER_X = 0;
  std::mt19937_64 rng(11);
  const std::unordered_map<std::string, double> plain_stats = {{"hpmax", 100}, {"damage", 10}};
  double spawning = 0, plain = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    for (int i = 0; i < n; ++i) dude_spawn(ids[i], -100 - (i % 40) * 60, (i / 40) * 60);
    const double s = seconds_since(t);
    state.PauseTiming();
    with(o_combatant_object(), [] { instance_destroy(); });
    game_frame();  // frees the destroyed fighters
    grid_clear();
    state.ResumeTiming();
    t = Clock::now();
    benchmark::DoNotOptimize(plain_setup(n, rng, plain_stats));
    plain += seconds_since(t);
    spawning += s;
    ++rounds;
    state.SetIterationTime(s);
  }
  state.counters["us_per_fighter"] = spawning / static_cast<double>(rounds * n) * 1e6;
  state.counters["plain_us_per_fighter"] = plain / static_cast<double>(rounds * n) * 1e6;
  state.counters["ratio"] = spawning / plain;
}
BENCHMARK(BM_FighterSetup)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
