// The run save of a late run, after the real start-up: round 100, 40 dudes, 30 relics, a full
// scoreboard, written with save_progress (run save and global save, each with its backup copy)
// and read back with load_progress (the run cleared, restored, the dudes rebuilt). The baseline
// writes the same two texts through a temporary file and a rename, reads them back and parses
// them into nlohmann-json documents: the plain file and JSON work of a save and a load.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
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
#include "src/battle/scoreboard.h"
#include "src/core/log/echo.h"
#include "src/items/relics.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

void late_run() {
  load_global_progress();
  load_progress();
  new_run_start("classic", 1);
  WEEK = 100;
  CASH = 12345;
  for (int i = 0; i < 39; ++i) dude_generate("basic");
  for (int i = 0; i < 30 && i < array_length(RELIC_IDS); ++i) relic_acquire(RELIC_IDS.at(i));
  for (const char* stat : {"damage_dealt", "damage_taken", "damage_prevented", "kills",
                           "healing_done", "crits", "dodges", "blocks"}) {
    for (int s = 0; s < 6; ++s) {
      scoreboard_stat_increment("basic", stat, 10 + s, "source_" + std::to_string(s));
    }
  }
  MATCHUPS =
      array_of({Value(struct_new<Matchup>(Value(100))), Value(struct_new<Matchup>(Value(100)))});
}

std::string plain_round_trip(const fs::path& dir, const std::string& a, const std::string& b) {
  std::string out;
  for (const auto& [name, text] : {std::pair{"run.json", &a}, std::pair{"global.json", &b}}) {
    const fs::path path = dir / name, tmp = dir / (std::string(name) + ".tmp");
    if (fs::exists(path))
      fs::copy_file(path, dir / (std::string(name) + ".bak"), fs::copy_options::overwrite_existing);
    {
      std::ofstream f(tmp, std::ios::binary);
      f << *text;
      f.flush();
    }
    fs::rename(tmp, path);
    std::ifstream in(path, std::ios::binary);
    const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out += nlohmann::json::parse(back).dump().substr(0, 1);
  }
  return out;
}

void BM_LateRunSaveAndLoad(benchmark::State& state) {
  const fs::path dir =
      fs::temp_directory_path() / ("skirmada_run_save_bench_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "plain");
  file_set_save_area((dir / "game").string());
  save_files_marks_clear();
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  ECHO_ENABLED = false;
  random_set_seed(42);
  late_run();
  save_progress();
  const std::string run_text = engine::json_stringify(json_parse([&] {
    std::ifstream in(dir / "game/Game/save_data.json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }()));
  const std::string global_text = json_stringify(Value(struct_new<GlobalSaveContents>()));
  state.counters["run_save_bytes"] = static_cast<double>(run_text.size());
  bench::side_by_side(
      state,
      [&] { bench::g_plain_sink += plain_round_trip(dir / "plain", run_text, global_text).size(); },
      [] {
        save_progress();
        load_progress();
        bench::g_plain_sink += struct_names_count(ZUVOV);
      });
  state.counters["dudes"] = struct_names_count(ZUVOV);
  engine_reset();
  file_set_save_area("");
  save_files_marks_clear();
  fs::remove_all(dir);
}
BENCHMARK(BM_LateRunSaveAndLoad)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
