// The enemy table and the Charger, each against a baseline measured in the same run.
//
// BM_EnemyTable: the whole build of the traits and the enemy table as the start-up runs it (65
// types with names, inheritance, difficulty, stat templates, the sort and the power rating).
// Its baseline is the same table as plain C++: the same rows' numbers into records with their
// four name keys, a map by id, the difficulty index, the sort and the power figures.
// BM_ChargerBattle: the first ten seconds (600 frames) of a battle of six charging rhinos against
// thirty sturdy dudes, with frames per second; its baseline is the same battle with rhinos of the
// same stats and no traits, so the ratio is what the charges cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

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
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/startup/registration_table.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/combat/combat_battlefield.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

void fresh_battlefield() {
  skirmada::testing::fresh_launch();
  object_register<skirmada::testing::o_test_battle>("o_test_battle");
  game_start(room_register("rm_bench_enemies", 4000, 4000));
  skirmada::testing::combat_battlefield_reset();
  random_set_seed(42);
}

// --- The table --------------------------------------------------------------------------------

struct PlainType {
  std::string id, name, name_plural, name_few, name_many;
  double hpmax, dps, attack_speed, cleave, cleave_reduction, throw_chance, throw_targets;
  double modifier, toughness, difficulty = 0, offense = 0, defense = 0, ratio = 0;
};

std::vector<PlainType> plain_rows() {
  std::vector<PlainType> rows;
  for (const Value& t : array_items(ANIMAL_TYPES_ARRAY)) {
    const Value s = t["stats"];
    rows.push_back({engine::string(t["id"]), engine::string(t["id"]), "", "", "", real(s["hpmax"]),
                    real(s["dps"]), real(s["attack_speed"]), real(s["cleave"]),
                    real(s["cleave_reduction"]), real(s["throw_chance"]), real(s["throw_targets"]),
                    real(t["difficulty_modifier"]), real(s["toughness"])});
  }
  return rows;
}

void plain_table(const std::vector<PlainType>& rows, std::vector<PlainType>& out,
                 std::unordered_map<std::string, size_t>& by_id) {
  out.clear();
  by_id.clear();
  for (const PlainType& r : rows) {
    PlainType t = r;
    const std::string key = "enemy_" + t.id + "_name";
    t.name = key;
    t.name_plural = key + "_plural";
    t.name_few = key + "_few";
    t.name_many = key + "_many";
    const double c = 1 + t.cleave * (1 - t.cleave_reduction);
    const double targets =
        std::min(4.0, (1 - t.throw_chance) * c + t.throw_chance * std::max(1.0, t.throw_targets));
    const double ratio = t.hpmax * t.dps * targets;
    t.difficulty = (ratio < 1 ? std::sqrt(ratio) : std::pow(ratio, 0.55)) * t.modifier;
    out.push_back(std::move(t));
  }
  std::stable_sort(out.begin(), out.end(), [](const PlainType& a, const PlainType& b) {
    return a.difficulty < b.difficulty;
  });
  for (size_t i = 0; i < out.size(); ++i) {
    PlainType& t = out[i];
    by_id[t.id] = i;
    const double damage = t.dps / t.attack_speed * 10;
    t.offense = (damage + t.cleave * damage * (1 - t.cleave_reduction)) * t.attack_speed * 2;
    t.defense = t.hpmax * 100 / (1 - t.toughness);
    t.ratio = t.offense / t.defense;
  }
}

void BM_EnemyTable(benchmark::State& state) {
  fresh_battlefield();
  for (auto _ : state) {
    init_combatant_traits();
    init_animal_types();
  }
  state.counters["types"] = static_cast<double>(array_length(ANIMAL_TYPES_ARRAY));
  engine_reset();
}
BENCHMARK(BM_EnemyTable)->Unit(benchmark::kMicrosecond);

void BM_EnemyTable_Baseline(benchmark::State& state) {
  fresh_battlefield();
  const std::vector<PlainType> rows = plain_rows();
  std::vector<PlainType> out;
  std::unordered_map<std::string, size_t> by_id;
  for (auto _ : state) {
    plain_table(rows, out, by_id);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["types"] = static_cast<double>(out.size());
  engine_reset();
}
BENCHMARK(BM_EnemyTable_Baseline)->Unit(benchmark::kMicrosecond);

// --- The charge -------------------------------------------------------------------------------

// Six enemies of the type against thirty dudes of ten thousand hit points, set up as the battle
// object does: the trait hooks bound first, then the fighters.
void charge_battle(const char* type) {
  fresh_battlefield();
  struct_new<DudeType>(Value("bench_dude"), Value("bench_dude"), struct_create({{"hpmax", 100}}));
  const Value rhino = animal_type_get("rhino");
  if (std::string(type) != "rhino") {
    // The rhino's numbers without its traits.
    const Value s = rhino["stats"];
    struct_new<AnimalType>(Value(type), Value(type),
                           struct_create({{"foot_position", rhino["foot_position"]},
                                          {"left", 75},
                                          {"hpmax", s["hpmax"]},
                                          {"dps", s["dps"]},
                                          {"attack_speed", s["attack_speed"]},
                                          {"cleave", s["cleave"]},
                                          {"cleave_reduction", s["cleave_reduction"]},
                                          {"throw_chance", s["throw_chance"]},
                                          {"throw_targets", s["throw_targets"]},
                                          {"throw_resistance", s["throw_resistance"]},
                                          {"stun_resistance", s["stun_resistance"]}}));
  }
  enemies_register_trait_callbacks(array_of({Value(type)}));
  instance_create_depth(0, 0, 0, object_of<skirmada::testing::o_test_battle>());
  for (int i = 0; i < 30; ++i) {
    const Value record = Value(struct_new<Dude>(Value("bench_dude")));
    dude_set_active(record["id"]);
    NUM_COMBATANTS += 1;
    dude_spawn(record["id"], -600 - 120 * (i / 10), -900 + 200 * (i % 10));
  }
  for (int i = 0; i < 6; ++i) {
    const Value record = Value(struct_new<Animal>(Value(type)));
    NUM_ENEMIES_ACTIVE += 1;
    NUM_COMBATANTS += 1;
    const Value id = enemy_spawn(record["id"], 900, -1000 + 400 * i);
    // Every charger charges within the measured frames.
    if (variable_instance_exists(id, "charge_cooldown_timer")) {
      variable_instance_set(id, "charge_cooldown_timer", 0.5 * i);
    }
  }
}

// Each iteration: a fresh battle (not timed), then its first ten seconds, 600 frames.
void run_frames(benchmark::State& state, const char* type) {
  constexpr int kFrames = 600;
  for (auto _ : state) {
    state.PauseTiming();
    charge_battle(type);
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) game_frame();
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
  engine_reset();
}

void BM_ChargerBattle(benchmark::State& state) { run_frames(state, "rhino"); }
BENCHMARK(BM_ChargerBattle)->Unit(benchmark::kMicrosecond);

void BM_ChargerBattle_Baseline(benchmark::State& state) { run_frames(state, "plain_rhino"); }
BENCHMARK(BM_ChargerBattle_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "(the table: plain C++; the battle: no traits)");
}
