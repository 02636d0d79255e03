// The fantasy abilities and relics that go over every dude or run every frame, measured side by
// side with a plain C++ baseline in the same run:
//
// BM_DivinePulseOverTwoHundredDudes: one Divine Pulse of a cleric among 200 wounded dudes packed
// within its radius, with Holy Water, Incense Holder, Thoughts and Prayers and the Divining Rod
// owned: the centre's choice over every roster dude, the range test over every dude, the heal of
// each with the relics' shares on the scoreboard. The hit points are put back between pulses.
// The baseline is the same choice, range test and share arithmetic over plain structs.
// BM_WarlockRelicStepHooks: one frame's worth of the warlock relics' per-frame hooks (the Velvet
// Robe's levelling and, for each of 20 warlocks, the Shadowy Funnel's and Pocket Obelisk's step
// hooks) on a battlefield of 200 dudes; the baseline levels 20 plain stores and tests 40 plain
// timers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_battlefield.h"
#include "bench/plain_battle.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/zuvov/fantasy_zuvov.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::spawn_dude;

struct PlainDude {
  double x, y, hp, hpmax;
  bool temporary;
};

void BM_DivinePulseOverTwoHundredDudes(benchmark::State& state) {
  bench::started_empty_battle();
  RELICS_OWNED = struct_create({{"r_holy_water", true},
                                {"r_incense_holder", true},
                                {"r_thoughts_and_prayers", true},
                                {"r_divining_rod", true}});
  relic_get("r_thoughts_and_prayers")["effects"]["on_round_start"]();
  o_combatant& cleric = spawn_dude("cleric", 0, 0);
  cleric.dps_realtime = 100;
  std::vector<o_combatant*> dudes;
  std::vector<PlainDude> plain;
  for (int i = 0; i < 199; ++i) {
    const double x = -250 + 25 * (i % 20), y = -120 + 25 * (i / 20);
    o_combatant& d = spawn_dude("basic", x, y);
    dudes.push_back(&d);
    plain.push_back({x, y, 50, 100, false});
  }
  const auto wound = [&] {
    for (size_t i = 0; i < dudes.size(); ++i) {
      dudes[i]->record()->hp = 10 + static_cast<double>(i % 50);
    }
  };
  wound();
  bench::side_by_side(
      state,
      [&] {
        double lowest = 1;
        std::vector<const PlainDude*> candidates;
        for (const PlainDude& d : plain) {
          const double f = d.hp / d.hpmax;
          if (f < lowest) {
            lowest = f;
            candidates.assign(1, &d);
          } else if (f == lowest) {
            candidates.push_back(&d);
          }
        }
        const PlainDude* c = candidates.empty() ? &plain[0] : candidates[0];
        std::vector<PlainDude*> heal;
        for (PlainDude& d : plain) {
          const double dx = d.x - c->x, dy = (d.y - c->y) / 0.5;
          if (dx * dx + dy * dy <= 550.0 * 550.0) heal.push_back(&d);
        }
        const double share = 100 * (1 + 0.05 * static_cast<double>(heal.size())) /
                             static_cast<double>(std::max<size_t>(heal.size(), 1));
        for (PlainDude* d : heal) {
          const double amount = share * 1.1 * (2 - d->hp / d->hpmax);
          bench::g_plain_sink += std::min(amount, d->hpmax - d->hp);
        }
      },
      [&] {
        with(cleric.id.value(), [] { cleric_cast_divine_pulse(); });
        wound();
      },
      1);
  engine_reset();
}
BENCHMARK(BM_DivinePulseOverTwoHundredDudes)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WarlockRelicStepHooks(benchmark::State& state) {
  bench::started_empty_battle();
  RELICS_OWNED = struct_create(
      {{"r_velvet_robe", true}, {"r_shadowy_funnel", true}, {"r_pocket_obelisk", true}});
  for (const char* r : {"r_velvet_robe", "r_pocket_obelisk"}) {
    relic_get(r)["effects"]["on_round_start"]();
  }
  const Value funnel_setup = relic_get("r_shadowy_funnel")["effects"]["on_setup_warlock"];
  const Value obelisk_setup = relic_get("r_pocket_obelisk")["effects"]["on_setup_warlock"];
  const Value funnel_step = relic_get("r_shadowy_funnel")["effects"]["on_step_warlock"];
  const Value obelisk_step = relic_get("r_pocket_obelisk")["effects"]["on_step_warlock"];
  const Value robe_step = relic_get("r_velvet_robe")["effects"]["on_gameplay_step"];
  std::vector<Value> warlocks;
  for (int i = 0; i < 200; ++i) {
    const double x = -400 - 120 * (i / 20), y = -1900 + 190 * (i % 20);
    o_combatant& d = spawn_dude(i < 20 ? "warlock" : "basic", x, y);
    if (i < 20) {
      warlocks.push_back(d.id.value());
      funnel_setup(d.id.value());
      obelisk_setup(d.id.value());
      // Far in the future: the teleports stay waiting, as on most frames.
      variable_instance_set(d.id.value(), "pocket_obelisk_timestamp", 1e9);
    }
  }
  MATCH_TIMER_SLOMO = 0;
  std::vector<double> plain_stores(20, 10), plain_timers(40, 1e9);
  double clock = 0;
  bench::side_by_side(
      state,
      [&] {
        clock += 1.0 / 60;
        double total = 0;
        for (double s : plain_stores) total += s;
        const double share = total / 20;
        for (double& s : plain_stores) s += share - s;
        for (double t : plain_timers) bench::g_plain_sink += clock - t < 5 ? 0 : 1;
      },
      [&] {
        MATCH_TIMER_SLOMO = real(MATCH_TIMER_SLOMO) + 1.0 / 60;
        robe_step();
        for (const Value& w : warlocks) {
          funnel_step(w);
          obelisk_step(w);
        }
      },
      1);
  engine_reset();
}
BENCHMARK(BM_WarlockRelicStepHooks)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
