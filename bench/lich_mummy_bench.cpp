// The lich and the mummy in battle, measured side by side with a plain C++ baseline in the same
// run:
//
// BM_LichMummyBattle: one headless frame of the started game's battle room holding 10 liches, 10
// mummies, 10 thralls, 5 wizards and 5 clerics under 200 enemies, with every undead and fantasy
// relic owned (stored damage and its expulsions, Revenant, Doom and its strikes, scarabs, the
// family relics' hooks, Fireballs with their relics, the Divine Pulse with the cleric relics).
// The scarab pool is warmed by the first clashes. Reports frames per second, the heap
// allocations per measured frame (flat once the pools are warm) and the scarabs flying at the
// end. The baseline is the plain battle of the fight benchmark of the same size.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/counted_new.h"
#include "bench/plain_battle.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/items/relics.h"
#include "src/zuvov/lich.h"
#include "src/zuvov/mummy.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/undead_battle.h"

using namespace engine;
using namespace skirmada;
using bench::g_allocations;
using bench::spawn_dude;
using bench::spawn_enemy;

namespace {

void BM_LichMummyBattle(benchmark::State& state) {
  bench::started_empty_battle();
  for (const Value& id : std::vector<Value>(array_items(RELIC_IDS))) {
    const Value r = relic_get(id);
    const Value tags = r["requirements"]["dude_tags"];
    const Value types = r["requirements"]["dude_types"];
    if (tags == Value("undead") || tags == Value("fantasy") || types == Value("lich") ||
        types == Value("mummy") || types == Value("ghost") || types == Value("wizard") ||
        types == Value("cleric")) {
      relic_acquire(id);
    }
  }
  // The round start's hooks build the relics' buff records, as the battle object's creation does.
  gameplay_callback_emit("on_round_start");
  if (!animal_type_get("bench_grave_brute").is_struct_value()) {
    struct_new<AnimalType>(Value("bench_grave_brute"), Value("bench_grave_brute"),
                           struct_create({{"hpmax", 40}, {"dps", 0.3}}));
  }
  bench::PlainBattle plain;
  int n = 0;
  const auto place = [&](const char* type) {
    const double row = n / 20, col = n % 20;
    spawn_dude(type, -400 - 120 * row, -1900 + 190 * col);
    plain.add(-400 - 120 * row, -1900 + 190 * col, 0);
    ++n;
  };
  for (int i = 0; i < 10; ++i) place("lich");
  for (int i = 0; i < 10; ++i) place("basic");
  for (int i = 0; i < 10; ++i) place("mummy");
  for (int i = 0; i < 5; ++i) place("wizard");
  for (int i = 0; i < 5; ++i) place("cleric");
  for (int i = 0; i < 200; ++i) {
    const double row = i / 20, col = i % 20;
    spawn_enemy("bench_grave_brute", 400 + 120 * row, -1900 + 190 * col);
    plain.add(400 + 120 * row, -1900 + 190 * col, 1);
  }
  // The battle start's lich steps for this roster: the regular dudes are the thralls.
  ROSTER_ORDER =
      array_of({Value("lich"), Value("basic"), Value("mummy"), Value("wizard"), Value("cleric")});
  LICH_TRANSFER_TARGET = lich_get_thrall_target();
  LICH_TRANSFER_DUDE_IDS =
      array_from(std::vector<Value>(array_items(dude_type_get_dude_ids(LICH_TRANSFER_TARGET))));
  for (int i = 0; i < 300; ++i) {
    game_frames(1);
    plain.frame();
  }
  long allocations = 0;
  double frames = 0;
  bench::side_by_side(
      state, [&] { plain.frame(); },
      [&] {
        const long a = g_allocations.load(std::memory_order_relaxed);
        game_frames(1);
        allocations += g_allocations.load(std::memory_order_relaxed) - a;
        frames += 1;
      },
      1);
  double scarabs = 0;
  with<o_scarab>(o_scarab_object(), [&](o_scarab&) { scarabs += 1; });
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["scarabs_flying"] = scarabs;
  state.counters["enemies_left"] = real(NUM_ENEMIES_ACTIVE);
  state.counters["battle_state"] = real(GAMEPLAY_STATE);
  engine_reset();
}
BENCHMARK(BM_LichMummyBattle)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
