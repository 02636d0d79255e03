// The trinkets after the real start-up, each measured side by side with a plain C++ baseline in
// the same run.
//
// BM_TrinketAcquire: one acquisition while twelve dude types on the roster each wield a base
// trinket (the binding, the acquisition order, the callback bus rebuilt and every dude's stats
// recalculated), with acquisitions per second. The baseline rebinds the same pairs in plain maps
// and rebuilds a plain event map of the same hooks, each list shuffled.
// BM_TrinketBattleFrame: one headless battle frame, 20 dudes of four types wielding Medical
// License, Baseball Bat, Neckbrace and Bag of Nuts (or Team Jersey, Cutoff Jorts, Therapy and
// Taser) against 200 enemies, with frames per second.
// The baseline is the plain battle of bench/plain_battle.h with the same fighters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/plain_battle.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/item_acquisition_order.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// The real start-up, then `types` sturdy dude types with `per_type` dudes each and E sturdy
// enemy records, at the ranch's doorstep.
void launch(int types, int per_type, int enemies) {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  random_set_seed(42);
  WEEK = 1;
  zuvov_clear();
  for (int t = 0; t < types; ++t) {
    const std::string id = "bench_wielder_" + std::to_string(t);
    struct_remove(STAT_TEMPLATES, id);
    struct_new<DudeType>(Value(id), Value(id), struct_create({{"hpmax", 10000}}));
    for (int i = 0; i < per_type; ++i) dude_generate(Value(id));
  }
  struct_remove(STAT_TEMPLATES, "bench_beast");
  struct_new<AnimalType>(Value("bench_beast"), Value("bench_beast"),
                         struct_create({{"hpmax", 100}}));
  animals_clear();
  for (int i = 0; i < enemies; ++i) animal_generate("bench_beast");
  trinkets_clear();
  ITEM_ACQUISITION_ORDER = array_create(0);
}

// The binding and bus of the baseline: trinket -> type, type -> trinket, and event name -> the
// hooks, rebuilt from the bound trinkets' hook names.
struct PlainBinding {
  std::map<std::string, std::string> equipped, by_type;
  std::unordered_map<std::string, std::vector<std::function<void()>>> bus;
  std::map<std::string, std::vector<std::string>> hooks;
  std::mt19937 rng{42};
  void acquire(const std::string& t, const std::string& d) {
    auto held = by_type.find(d);
    if (held != by_type.end()) equipped.erase(held->second);
    equipped[t] = d;
    by_type[d] = t;
    bus.clear();
    for (const auto& [trinket, wielder] : equipped) {
      for (const std::string& h : hooks[trinket]) {
        std::string key = h;
        const size_t at = key.find("wearer");
        if (at != std::string::npos) key.replace(at, 6, wielder);
        bus[key].push_back([] { bench::g_plain_sink += 1; });
      }
    }
    for (auto& [name, list] : bus) std::shuffle(list.begin(), list.end(), rng);
  }
};

void BM_TrinketAcquire(benchmark::State& state) {
  launch(12, 1, 0);
  PlainBinding plain;
  for (int t = 0; t < 12; ++t) {
    const Value id = TRINKET_IDS.at(t);
    const Value ids = trinket_get_info(id)["callback_ids"];
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      plain.hooks[engine::string(id)].push_back(engine::string(ids.at(i)));
    }
    const std::string type = "bench_wielder_" + std::to_string(t);
    trinket_acquire(id, Value(type));
    plain.acquire(engine::string(id), type);
  }
  // The same pair again: its entry moves to the end, so the acquisition order keeps its length.
  bench::side_by_side(
      state, [&] { plain.acquire("tr_neckbrace", "bench_wielder_2"); },
      [] { trinket_acquire("tr_neckbrace", "bench_wielder_2"); });
  state.counters["bound"] = static_cast<double>(array_length(TRINKET_IDS_OWNED));
  trinkets_clear();
  date_set_clock({});
  engine_reset();
}
BENCHMARK(BM_TrinketAcquire)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TrinketBattleFrame(benchmark::State& state) {
  launch(4, 5, 200);
  const char* sets[][4] = {
      {"tr_medical_license", "tr_kinetic_shield", "tr_neckbrace", "tr_bag_of_nuts"},
      {"r_team_jersey", "tr_tank_treads", "tr_therapy", "tr_shock_boots"}};
  if (state.range(0) != 0) {
    for (int t = 0; t < 4; ++t) {
      trinket_acquire(sets[state.range(0) - 1][t], Value("bench_wielder_" + std::to_string(t)));
    }
  }
  room_goto(room_battle());
  bench::PlainBattle plain = bench::plain_battle_on_disc(20, 200);
  for (int i = 0; i < 150; ++i) {
    game_frame();
    plain.frame();
  }
  bench::side_by_side(
      state, [&] { plain.frame(); }, [] { game_frame(); });
  state.counters["combat"] = GAMEPLAY_STATE == Value(1) ? 1 : 0;
  trinkets_clear();
  date_set_clock({});
  engine_reset();
}
// 1: the four trinkets bound; 2: four trinkets whose hooks walk their type's fighters or count
// distance every frame; 0: the same battle without them, for comparison.
BENCHMARK(BM_TrinketBattleFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
