// The real start-up (to the user transition, which loads the profile and the run save) beside
// the same start-up with an empty game folder:
// - a profile holding a best run past its tier's gold-star round whose dude-type roster has
//   2,000 names (15 KB): the shape check refuses it at once (its pairings would be 2,000 names
//   paired with each other);
// - the largest profile and run save the game itself writes: 30 best runs on each tier, each
//   with the whole roster of dude types, the gold pairings of every type with every other, and
//   a late run save (round 100, 40 dudes, 30 relics, two offers);
// the profile loader alone on the 2,000-name file and on the largest profile, and the run save's
// loader on runs of 500, 1,000 and 2,000 dudes, each beside the same loader on an empty folder.
// Each prints its ratio ("ratio") and the extra 60 Hz frames
// ("extra_frames") over its baseline.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/plain_battle.h"
#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/matchup.h"
#include "src/core/log/echo.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/online/tandry_user_key.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_files.h"
#include "src/run/save_limits.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

fs::path bench_dir(const char* name) {
  return fs::temp_directory_path() /
         ("skirmada_save_startup_" + std::string(name) + "_" + std::to_string(::getpid()));
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The real start-up in the folder, to the user transition (its loads included).
void start_up(const fs::path& home) {
  file_set_save_area(home.string());
  save_files_marks_clear();
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  ECHO_ENABLED = false;
}

std::string huge_roster_profile() {
  std::string roster = "[";
  for (int i = 0; i < 2000; ++i)
    roster += (i ? ",\"" : "\"") + ("type_" + std::to_string(i)) + "\"";
  roster += "]";
  return "{\"minutes_played\":12,\"best_runs\":{\"BCDFG\":{\"id\":\"BCDFG\",\"best_round\":120,"
         "\"rank\":1,\"dude_type_roster\":" +
         roster + "}}}";
}

// Writes the largest files the game itself makes into the folder (through the game's savers).
void write_largest(const fs::path& home, const char* user = "") {
  TANDRY_CURRENT_USER = user;
  start_up(home);
  random_set_seed(42);
  new_run_start("classic", 1);
  WEEK = 100;
  for (int i = 0; i < 39; ++i)
    dude_generate(DUDE_TYPE_IDS.at(i % static_cast<int64_t>(array_length(DUDE_TYPE_IDS))));
  for (int i = 0; i < 30 && i < array_length(RELIC_IDS); ++i) relic_acquire(RELIC_IDS.at(i));
  MATCHUPS = array_of({Value(struct_new<Matchup>(Value(100))),
                       Value(struct_new<Matchup>(Value(100), Value(true)))});
  // The whole roster of dude types: the registered ones and those a full build adds.
  const Value roster = array_create(0);
  for (const Value& id : array_items(DUDE_TYPE_IDS)) array_push(roster, id);
  for (double i = array_length(roster); i < save_roster_types_max(); ++i) {
    array_push(roster, Value("type_" + std::to_string(static_cast<int>(i))));
  }
  for (int t = 1; t <= 3; ++t) {
    for (int i = 0; i < 30; ++i) {
      const std::string id = "R" + std::to_string(t) + "_" + std::to_string(i);
      struct_set(BEST_RUNS, id,
                 struct_create({{"id", id},
                                {"best_round", 120},
                                {"rank", t},
                                {"version_string", "v1.0"},
                                {"version_sort_string", "001000"},
                                {"dude_type_roster", variable_clone(roster)},
                                {"items", variable_clone(RELIC_ACQUISITION_ORDER)}}));
    }
  }
  gold_pairings_backfill_best_runs();
  MINUTES_PLAYED = 9000;
  save_progress();
  save_progress();  // with its backups
  TANDRY_CURRENT_USER = "";
}

void BM_StartupWith2000NameRoster(benchmark::State& state) {
  const fs::path empty = bench_dir("empty"), hostile = bench_dir("roster");
  fs::remove_all(empty);
  fs::remove_all(hostile);
  write(hostile / "Game/global.json", huge_roster_profile());
  state.counters["profile_bytes"] =
      static_cast<double>(fs::file_size(hostile / "Game/global.json"));
  bench::side_by_side(
      state, [&] { start_up(empty); }, [&] { start_up(hostile); });
  state.counters["extra_frames"] =
      (state.counters["game_us"] - state.counters["baseline_us"]) / 16667.0;
  engine_reset();
  file_set_save_area("");
  fs::remove_all(empty);
  fs::remove_all(hostile);
}
BENCHMARK(BM_StartupWith2000NameRoster)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_StartupWithTheLargestSaves(benchmark::State& state) {
  const fs::path empty = bench_dir("empty"), largest = bench_dir("largest");
  fs::remove_all(empty);
  fs::remove_all(largest);
  write_largest(largest);
  state.counters["profile_bytes"] =
      static_cast<double>(fs::file_size(largest / "Game/global.json"));
  state.counters["run_save_bytes"] =
      static_cast<double>(fs::file_size(largest / "Game/save_data.json"));
  bench::side_by_side(
      state, [&] { start_up(empty); }, [&] { start_up(largest); });
  state.counters["extra_frames"] =
      (state.counters["game_us"] - state.counters["baseline_us"]) / 16667.0;
  engine_reset();
  file_set_save_area("");
  fs::remove_all(empty);
  fs::remove_all(largest);
}
BENCHMARK(BM_StartupWithTheLargestSaves)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The profile loader alone, after one start-up, for three users of one folder: one without
// files, one with the 2,000-name roster, one with the largest profile.
void BM_ProfileLoader(benchmark::State& state) {
  const fs::path home = bench_dir("loader");
  fs::remove_all(home);
  write(home / "hostile/global.json", huge_roster_profile());
  write_largest(home, "largest");
  const char* user = state.range(0) == 0 ? "hostile" : "largest";
  bench::side_by_side(
      state,
      [&] {
        TANDRY_CURRENT_USER = "nobody";
        load_global_progress();
      },
      [&] {
        TANDRY_CURRENT_USER = user;
        load_global_progress();
        bench::g_plain_sink += struct_names_count(GOLD_PAIRINGS);
      });
  state.SetLabel(state.range(0) == 0 ? "2,000-name roster" : "largest profile");
  TANDRY_CURRENT_USER = "";
  engine_reset();
  file_set_save_area("");
  fs::remove_all(home);
}
BENCHMARK(BM_ProfileLoader)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// The run save's loader on a run of N basic dudes (the rest as the largest run), for two users
// of one folder: one without files and one with that run. Rebuilding each saved dude goes through
// the roster's dude generation, which refreshes the roster order over every dude so far.
void BM_RunSaveLoaderByDudes(benchmark::State& state) {
  const fs::path home = bench_dir("dudes");
  fs::remove_all(home);
  TANDRY_CURRENT_USER = "run";
  start_up(home);
  new_run_start("classic", 1);
  WEEK = 50;
  for (int64_t i = 0; i < state.range(0); ++i) dude_generate("basic");
  save_progress();
  bench::side_by_side(
      state,
      [&] {
        TANDRY_CURRENT_USER = "nobody";
        load_progress();
      },
      [&] {
        TANDRY_CURRENT_USER = "run";
        load_progress();
        bench::g_plain_sink += struct_names_count(ZUVOV);
      });
  state.counters["dudes"] = struct_names_count(ZUVOV);
  TANDRY_CURRENT_USER = "";
  engine_reset();
  file_set_save_area("");
  fs::remove_all(home);
}
BENCHMARK(BM_RunSaveLoaderByDudes)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
