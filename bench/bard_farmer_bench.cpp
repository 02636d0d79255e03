// The bard's song and the farmer's hand-over, which each visit every dude fighter, measured side
// by side with a plain C++ baseline in the same run, on the started game's battle room with 200
// dudes under 200 enemies:
//
// BM_BardSong: one song of the bard (every other dude a candidate, four of them gain a stack of
// the song buff, the Tuning Fork's test and the Amp's charge with both owned). The baseline
// gathers the candidates from a plain array, picks four at random and raises capped counters.
// BM_FarmerHandOver: one heal from another dude on the farmer, handed on to the most-injured of
// 198 other roster dudes, with Coffee Time's heal after it; hit points are put back between
// heals. The baseline finds the lowest fraction in a plain array and moves the amounts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/plain_battle.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/animal_type.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/zuvov/bard.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::spawn_dude;
using bench::spawn_enemy;

std::vector<o_combatant*> battlefield(const char* first_type, const Value& owned) {
  bench::started_empty_battle();
  RELICS_OWNED = owned;
  if (!animal_type_get("bench_field_brute").is_struct_value()) {
    struct_new<AnimalType>(Value("bench_field_brute"), Value("bench_field_brute"),
                           struct_create({{"hpmax", 60}, {"dps", 0.5}}));
  }
  std::vector<o_combatant*> dudes;
  for (int i = 0; i < 200; ++i) {
    const double row = i / 20, col = i % 20;
    dudes.push_back(
        &spawn_dude(i == 0 ? first_type : "basic", -400 - 120 * row, -1900 + 190 * col));
    spawn_enemy("bench_field_brute", 400 + 120 * row, -1900 + 190 * col);
  }
  return dudes;
}

struct PlainDude {
  bool alive = true, temporary = false;
  double stacks = 0, hp = 1;
};

void BM_BardSong(benchmark::State& state) {
  const std::vector<o_combatant*> dudes =
      battlefield("bard", struct_create({{"r_tuning_fork", true}, {"r_overcharged_amp", true}}));
  o_combatant& bard = *dudes.front();
  bard.dps_realtime = 20;
  with(bard.id.value(), [] { bard_play_song(); });
  if (!(real(bard.get("amp_damage")) > 0)) state.SkipWithError("the song charged nothing");
  std::vector<PlainDude> plain(200);
  std::mt19937 rng(7);
  std::vector<int> roster;
  bench::side_by_side(
      state,
      [&] {
        roster.clear();
        for (int i = 1; i < 200; ++i) {
          if (plain[i].alive && !plain[i].temporary) roster.push_back(i);
        }
        for (int k = 0; k < 4 && !roster.empty(); ++k) {
          const size_t at = std::uniform_int_distribution<size_t>(0, roster.size() - 1)(rng);
          PlainDude& d = plain[roster[at]];
          if (d.stacks >= 4) bench::g_plain_sink += 1;
          d.stacks = std::min(4.0, d.stacks + 1);
          roster.erase(roster.begin() + static_cast<long>(at));
        }
        bench::g_plain_sink += 20 * 2;
      },
      [&] {
        with(bard.id.value(), [] { bard_play_song(); });
        bard.set("amp_damage", 0);
      });
  engine_reset();
}
BENCHMARK(BM_BardSong)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FarmerHandOver(benchmark::State& state) {
  const std::vector<o_combatant*> dudes =
      battlefield("farmer", struct_create({{"r_coffee_time", true}}));
  o_combatant& farmer = *dudes.front();
  o_combatant& healer = *dudes[1];
  o_combatant& injured = *dudes[100];
  const auto reset = [&] {
    combatant_hp_set_percent(farmer.combatant_struct, 0.5);
    combatant_hp_set_percent(injured.combatant_struct, 0.3);
  };
  reset();
  const double before = injured.record_hp();
  heal(farmer.id.value(), healer.id.value(), 10);
  if (!(injured.record_hp() > before)) state.SkipWithError("nothing was handed on");
  reset();
  std::vector<PlainDude> plain(200);
  plain[100].hp = 0.3;
  bench::side_by_side(
      state,
      [&] {
        int target = -1;
        double lowest = 1;
        for (int i = 1; i < 200; ++i) {
          if (plain[i].hp > 0 && plain[i].hp < lowest) {
            lowest = plain[i].hp;
            target = i;
          }
        }
        if (target >= 0) {
          const double amount = std::min((1 - lowest) * 100, 10 * 0.5);
          plain[0].hp -= amount / 100;
          plain[target].hp += (amount + 2 * amount) / 100;
          bench::g_plain_sink += plain[target].hp;
          plain[0].hp = 0.5;
          plain[target].hp = 0.3;
        }
      },
      [&] {
        heal(farmer.id.value(), healer.id.value(), 10);
        reset();
      });
  engine_reset();
}
BENCHMARK(BM_FarmerHandOver)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
