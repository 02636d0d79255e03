// The fantasy family's interceptors on the hot path, measured side by side with a plain C++
// baseline in the same run:
//
// BM_BlessedHitThroughInterceptors: one hit on a blessed regular dude through the whole damage
// pipeline with the Evil Quill owned (its roll always wins, so every hit is intercepted, flashed
// and booked into the warlock's Pact before the Blessing reduces and moves the rest), on a
// battlefield of 200 dudes (a paladin and a warlock among them) under 200 enemies that attack
// them. The hit points are put back between hits so that the dude never falls. Reports the heap
// allocations per hit. The baseline is the same arithmetic on plain numbers: the quill's share
// into a store, the reduction, the transfer and the credit.
// BM_BlessedBattleFrame: one headless frame of that battle, enemies attacking blessed dudes with
// every interceptor in play; the baseline is the plain battle of the fight benchmark of the same
// size.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/bench_battlefield.h"
#include "bench/counted_new.h"
#include "bench/plain_battle.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/paladin.h"

using bench::g_allocations;

using namespace engine;
using namespace skirmada;

namespace {

double g_sink = 0;

using bench::spawn_dude;
using bench::spawn_enemy;

// A relic the started game does not register yet, as data with the values its hooks read. A
// fresh launch keeps the relics of an earlier run but not their variables: those are made again.
void relic_data(const char* id, const Value& variables) {
  if (relic_get(id).is_struct_value() && relic_get_variables(id).is_struct_value()) return;
  struct_new<RelicInfo>(Value(id), Value(id), Value("Does a thing."),
                        struct_create({{"effects", struct_create({{"variables", variables}})}}));
}

struct Field {
  o_combatant* paladin = nullptr;
  o_combatant* warlock = nullptr;
  o_combatant* blessed = nullptr;
};

// The started game's battle room: 200 dudes (a paladin, a warlock, 198 regular) under 200
// sturdy enemies, the quill owned and sure to strike, and every regular dude blessed by the
// paladin.
Field blessed_battlefield(bench::PlainBattle* plain) {
  bench::started_empty_battle();
  relic_data("r_evil_quill", struct_create({{"chance", 1}, {"damage_intercept", 0.9}}));
  struct_set(relic_get_variables("r_evil_quill"), "chance", 1);
  RELICS_OWNED = struct_create({{"r_evil_quill", true}});
  if (!animal_type_get("bench_brute").is_struct_value()) {
    struct_new<AnimalType>(Value("bench_brute"), Value("bench_brute"),
                           struct_create({{"hpmax", 60}, {"dps", 0.5}}));
  }
  Field f;
  for (int i = 0; i < 200; ++i) {
    const double row = i / 20, col = i % 20;
    const char* type = i == 0 ? "paladin" : i == 1 ? "warlock" : "basic";
    o_combatant& d = spawn_dude(type, -400 - 120 * row, -1900 + 190 * col);
    if (i == 0) f.paladin = &d;
    if (i == 1) f.warlock = &d;
    if (i == 2) f.blessed = &d;
    spawn_enemy("bench_brute", 400 + 120 * row, -1900 + 190 * col);
    if (plain) {
      plain->add(-400 - 120 * row, -1900 + 190 * col, 0);
      plain->add(400 + 120 * row, -1900 + 190 * col, 1);
    }
  }
  with(f.paladin->id.value(), [] { paladin_cast_bless(198); });
  game_frames(1);
  return f;
}

void BM_BlessedHitThroughInterceptors(benchmark::State& state) {
  const Field f = blessed_battlefield(nullptr);
  o_combatant& dude = *f.blessed;
  const Value target = dude.id.value();
  Value source = noone;
  with(o_enemy_object(), [&] {
    if (source == noone) source = self_value();
  });
  const double hp = dude.record()->hp.number();
  if (!entity_has_buff(dude.combatant_id, "bless")) state.SkipWithError("the dude is not blessed");
  double plain_store = 0, plain_collected = 0, plain_credit = 0, plain_hp = hp;
  long allocations = 0;
  double hits = 0;
  const auto hit = [&] {
    take_damage(target, source, 10, false, undefined, true);
    dude.record()->hp = hp;
  };
  for (int i = 0; i < 50; ++i) hit();
  bench::side_by_side(
      state,
      [&] {
        double damage = 10;
        const double share = damage * 0.9;
        plain_store += share;
        damage -= share;
        const double reduced = damage * (1 - 0.1);
        const double moved = reduced * 0.2;
        plain_credit += damage - reduced;
        plain_collected += moved;
        plain_hp -= reduced - moved;
        plain_hp = hp;
        bench::g_plain_sink += plain_store + plain_collected + plain_credit;
      },
      [&] {
        const long a = g_allocations.load(std::memory_order_relaxed);
        hit();
        allocations += g_allocations.load(std::memory_order_relaxed) - a;
        hits += 1;
      });
  state.counters["allocs_per_hit"] = hits ? static_cast<double>(allocations) / hits : 0;
  g_sink += plain_hp;
  engine_reset();
}
BENCHMARK(BM_BlessedHitThroughInterceptors)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BlessedBattleFrame(benchmark::State& state) {
  bench::PlainBattle plain;
  const Field f = blessed_battlefield(&plain);
  for (int i = 0; i < 120; ++i) {
    game_frames(1);
    plain.frame();
  }
  if (!instance_exists(f.blessed->id.value())) state.SkipWithError("the blessed dude fell early");
  bench::side_by_side(
      state, [&] { plain.frame(); }, [&] { game_frames(1); }, 1);
  engine_reset();
}
BENCHMARK(BM_BlessedBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
