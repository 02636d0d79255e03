// The trait behaviours that work every frame, each against the same battle without the trait,
// measured in the same run.
//
// BM_PanicBattle: four seconds (240 frames) of six horses at a quarter of their hit points, all
// panicking (the step hook, trampling every 0.05 s), against thirty sturdy dudes; baseline the
// same horses' numbers without the trait. BM_SwarmBattle: the same frames with thirty feral hogs
// recounting their swarm every 1.5 s; baseline hogs without the trait.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/combat/combat_battlefield.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kFrames = 240;

// A copy of the game type's numbers under a new id, without its traits.
void plain_copy(const char* of, const std::string& id) {
  const Value type = animal_type_get(of);
  const Value s = type["stats"];
  struct_new<AnimalType>(Value(id), Value(id),
                         struct_create({{"foot_position", type["foot_position"]},
                                        {"left", 75},
                                        {"hpmax", s["hpmax"]},
                                        {"dps", s["dps"]},
                                        {"attack_speed", s["attack_speed"]},
                                        {"throw_resistance", s["throw_resistance"]}}));
}

// Thirty dudes of ten thousand hit points against the enemies, set up as the battle object does:
// the trait hooks bound and the round started, then the fighters.
void battle(const char* of, bool traits, int enemies, double hp_fraction) {
  skirmada::testing::fresh_launch();
  object_register<skirmada::testing::o_test_battle>("o_test_battle");
  game_start(room_register("rm_bench_traits", 4000, 4000));
  skirmada::testing::combat_battlefield_reset();
  // The battle room's particle master, which a fighter's death bursts its blood into.
  instance_create_depth(0, 0, 0, o_ql_particle_master_object());
  random_set_seed(42);
  struct_new<DudeType>(Value("bench_dude"), Value("bench_dude"), struct_create({{"hpmax", 100}}));
  const std::string type = traits ? std::string(of) : std::string("plain_") + of;
  if (!traits) plain_copy(of, type);
  enemies_register_trait_callbacks(array_of({Value(type)}));
  instance_create_depth(0, 0, 0, object_of<skirmada::testing::o_test_battle>());
  for (int i = 0; i < 30; ++i) {
    const Value record = Value(struct_new<Dude>(Value("bench_dude")));
    dude_set_active(record["id"]);
    NUM_COMBATANTS += 1;
    dude_spawn(record["id"], -600 - 120 * (i / 10), -900 + 200 * (i % 10));
  }
  for (int i = 0; i < enemies; ++i) {
    const Value record = Value(struct_new<Animal>(Value(type)));
    NUM_ENEMIES_ACTIVE += 1;
    NUM_COMBATANTS += 1;
    const Value id = enemy_spawn(record["id"], 600 + 80 * (i % 6), -1000 + 300 * (i / 6));
    combatant_hp_set_percent(combatant_instance(id)->combatant_struct, hp_fraction);
  }
  gameplay_callback_emit("on_round_start");
}

void run(benchmark::State& state, const char* of, bool traits, int enemies, double hp) {
  for (auto _ : state) {
    state.PauseTiming();
    battle(of, traits, enemies, hp);
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) game_frame();
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
  engine_reset();
}

void BM_PanicBattle(benchmark::State& state) { run(state, "horse", true, 6, 0.25); }
BENCHMARK(BM_PanicBattle)->Unit(benchmark::kMicrosecond);
void BM_PanicBattle_Baseline(benchmark::State& state) { run(state, "horse", false, 6, 0.25); }
BENCHMARK(BM_PanicBattle_Baseline)->Unit(benchmark::kMicrosecond);

void BM_SwarmBattle(benchmark::State& state) { run(state, "feral_hog", true, 30, 1); }
BENCHMARK(BM_SwarmBattle)->Unit(benchmark::kMicrosecond);
void BM_SwarmBattle_Baseline(benchmark::State& state) { run(state, "feral_hog", false, 30, 1); }
BENCHMARK(BM_SwarmBattle_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "(the same battle without the trait)");
}
