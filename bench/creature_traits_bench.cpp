// The creature traits that act every frame or on every hit, against a baseline measured in the
// same run.
//
// BM_CreatureTraitBattle: the first ten seconds (600 frames) of a battle of twelve creatures
// whose traits step every frame or answer every hit (two each of the elephant with Trample, the
// tiger with Pounce, the alpha wolf with Hunter, the crab with Pinch, the cassowary with
// Slashing Rampage and the snapping turtle with Snap) against thirty sturdy dudes, with frames
// per second. Its baseline is the same battle with creatures of the same stats and no traits, so
// the ratio is what the traits cost.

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
#include "src/combat/o_combatant.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "tests/combat/combat_battlefield.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr const char* kTypes[] = {"elephant", "bigcat_tiger", "wolf_alpha",
                                  "crab",     "cassowary",    "snapping_turtle"};

// The type's numbers without its traits, under "plain_" + its id.
void plain_copy(const char* type_id) {
  const Value t = animal_type_get(type_id);
  const Value s = t["stats"];
  const Value d = struct_create({{"foot_position", t["foot_position"]}, {"left", 75}});
  for (const char* stat :
       {"hpmax", "dps", "attack_speed", "speed", "cleave", "cleave_reduction", "throw_chance",
        "throw_targets", "throw_resistance", "stun_resistance", "piercing"}) {
    struct_set(d, stat, s[stat]);
  }
  struct_new<AnimalType>(Value("plain_" + std::string(type_id)), Value(type_id), d);
}

void trait_battle(bool with_traits) {
  skirmada::testing::fresh_launch();
  object_register<skirmada::testing::o_test_battle>("o_test_battle");
  game_start(room_register("rm_bench_traits", 4000, 4000));
  skirmada::testing::combat_battlefield_reset();
  random_set_seed(42);
  struct_new<DudeType>(Value("bench_dude"), Value("bench_dude"), struct_create({{"hpmax", 100}}));
  const Value ids = array_create(0);
  for (const char* t : kTypes) {
    if (with_traits) {
      array_push(ids, t);
    } else {
      plain_copy(t);
      array_push(ids, "plain_" + std::string(t));
    }
  }
  enemies_register_trait_callbacks(ids);
  instance_create_depth(0, 0, 0, object_of<skirmada::testing::o_test_battle>());
  for (int i = 0; i < 30; ++i) {
    const Value record = Value(struct_new<Dude>(Value("bench_dude")));
    dude_set_active(record["id"]);
    NUM_COMBATANTS += 1;
    dude_spawn(record["id"], -600 - 120 * (i / 10), -900 + 200 * (i % 10));
  }
  for (int i = 0; i < 12; ++i) {
    const Value record = Value(struct_new<Animal>(ids.at(i % 6)));
    NUM_ENEMIES_ACTIVE += 1;
    NUM_COMBATANTS += 1;
    enemy_spawn(record["id"], 900 + 150 * (i / 6), -1100 + 200 * (i % 6));
  }
  gameplay_callback_emit("on_round_start");
}

// Each iteration: a fresh battle (not timed), then its first ten seconds, 600 frames.
void run_frames(benchmark::State& state, bool with_traits) {
  constexpr int kFrames = 600;
  for (auto _ : state) {
    state.PauseTiming();
    trait_battle(with_traits);
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) game_frame();
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
  engine_reset();
}

void BM_CreatureTraitBattle(benchmark::State& state) { run_frames(state, true); }
BENCHMARK(BM_CreatureTraitBattle)->Unit(benchmark::kMicrosecond);

void BM_CreatureTraitBattle_Baseline(benchmark::State& state) { run_frames(state, false); }
BENCHMARK(BM_CreatureTraitBattle_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "(the same battle without traits)");
}
