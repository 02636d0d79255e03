// The druid, ranger, vampire, frankendude and zombie classes in battle with all their class
// relics, measured side by side with a plain C++ baseline in the same run:
//
// BM_ClassRelicsBattle: one headless frame of the started game's battle room holding 8 druids,
// 8 rangers, 8 vampires, 8 frankendudes, 8 zombies and 8 regular dudes under 200 enemies, with
// the 35 class relics of those five classes owned (bear form and Bear Down's dash scan, Magic
// Arrow volleys with their relics, Bat Wings' clocks and Soul Reliquary's bank on every dude's
// step, Blood Pump with its relics, Loose Tooth refreshes and Expired Skin Cream releases on every
// zombie's step). Reports the heap allocations per measured frame and the arrows flying at the
// end. The baseline is the plain battle of the fight benchmark of the same size.

#include <benchmark/benchmark.h>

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
#include "src/combat/projectiles/arrow.h"
#include "src/items/relics.h"

using namespace engine;
using namespace skirmada;
using bench::g_allocations;
using bench::spawn_dude;
using bench::spawn_enemy;

namespace {

void BM_ClassRelicsBattle(benchmark::State& state) {
  bench::started_empty_battle();
  const std::vector<Value> classes = {Value("druid"), Value("ranger"), Value("vampire"),
                                      Value("frankendude"), Value("zombie")};
  for (const Value& id : std::vector<Value>(array_items(RELIC_IDS))) {
    const Value types = relic_get(id)["requirements"]["dude_types"];
    for (const Value& c : classes) {
      if (types == c) relic_acquire(id);
    }
  }
  // The round start's hooks build the relics' buff records, as the battle object's creation does.
  gameplay_callback_emit("on_round_start");
  if (!animal_type_get("bench_class_brute").is_struct_value()) {
    struct_new<AnimalType>(Value("bench_class_brute"), Value("bench_class_brute"),
                           struct_create({{"hpmax", 40}, {"dps", 0.3}}));
  }
  bench::PlainBattle plain;
  int n = 0;
  const auto place = [&](const Value& type) {
    const double row = n / 20, col = n % 20;
    spawn_dude(engine::string(type).c_str(), -400 - 120 * row, -1900 + 190 * col);
    plain.add(-400 - 120 * row, -1900 + 190 * col, 0);
    ++n;
  };
  for (int i = 0; i < 8; ++i) {
    for (const Value& c : classes) place(c);
    place(Value("basic"));
  }
  for (int i = 0; i < 200; ++i) {
    const double row = i / 20, col = i % 20;
    spawn_enemy("bench_class_brute", 400 + 120 * row, -1900 + 190 * col);
    plain.add(400 + 120 * row, -1900 + 190 * col, 1);
  }
  // The classes now on the roster bring their own hooks (Blood Pump) to the bus.
  gameplay_callbacks_refresh();
  gameplay_callback_emit("on_round_start");
  gameplay_callback_emit("on_combat_start");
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
  double arrows = 0;
  with<o_ranger_arrow>(o_ranger_arrow_object(), [&](o_ranger_arrow& a) { arrows += !a.finished; });
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["arrows_flying"] = arrows;
  state.counters["enemies_left"] = real(NUM_ENEMIES_ACTIVE);
  state.counters["battle_state"] = real(GAMEPLAY_STATE);
  engine_reset();
}
BENCHMARK(BM_ClassRelicsBattle)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
