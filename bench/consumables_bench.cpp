// The cost of acquiring a relic and of the Meteor's and the Burner Phone's aiming, each against a
// plain C++ baseline measured in the same run:
// - relic_acquire of an owned relic while the 24 universal relics are owned, from the real
//   start-up with the round 1 roster: the pickup, the callback bus rebuilt from every owned
//   relic's hooks and the dudes' stats recalculated; the baseline marks the id in a hash set,
//   rebuilds a plain bus (event name -> hook list) from 24 relics' hook names and recomputes 32
//   stats of the roster's dudes from multipliers;
// - one frame of the Burner Phone's aiming among 200 dude fighters: the aim point moved (clamped
//   into the box around every dude) and the GUI overlay run (its ring capture of the living
//   dudes with their highlight and counts by type, and every dude redrawn back to front; the
//   drawing itself is nothing headless); the baseline computes the same box and clamp, the same
//   squashed circle test with the flags and counts, and walks the 200 in a depth order;
// - one frame of the Meteor's aiming among 200 fighters (100 a side, and the round's one dude): the
// aim point moved and the
//   ground hook run (its area test, the highlight of the living enemies in the circle and the
//   counts by type; the drawing itself is nothing headless); the baseline runs the same squashed
//   circle test over 200 plain fighters, flags the enemies and counts them by type in a map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

void launch() {
  date_set_clock([] { return 1740830400.0; });
  skirmada::testing::fresh_launch();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  zuvov_clear();
  dude_generate("basic");
}

// --- relic_acquire with 24 owned ------------------------------------------------------------

struct PlainRelic {
  std::string id;
  std::vector<std::string> hooks;
};

[[gnu::noinline]] double plain_acquire(std::unordered_set<std::string>& owned,
                                       const std::vector<PlainRelic>& relics,
                                       std::unordered_map<std::string, std::vector<int>>& bus,
                                       std::vector<std::array<double, 32>>& stats,
                                       const std::string& id) {
  owned.insert(id);
  bus.clear();
  for (int i = 0; i < static_cast<int>(relics.size()); ++i) {
    if (!owned.count(relics[i].id)) continue;
    for (const std::string& h : relics[i].hooks) bus[h].push_back(i);
  }
  double sum = 0;
  for (auto& dude : stats) {
    for (int s = 0; s < 32; ++s) {
      dude[s] = 1 + 0.01 * s * static_cast<double>(bus.size());
      sum += dude[s];
    }
  }
  return sum;
}

void BM_RelicAcquire(benchmark::State& state) {
  launch();
  for (int i = 0; i < 24; ++i) relic_acquire(RELIC_IDS.at(i));
  if (struct_names_count(RELICS_OWNED) != 24) state.SkipWithError("24 relics are not owned");
  std::vector<PlainRelic> plain_relics;
  std::unordered_set<std::string> plain_owned;
  for (int i = 0; i < 24; ++i) {
    const Value info = struct_get(RELICS, RELIC_IDS.at(i).str());
    PlainRelic r{RELIC_IDS.at(i).str(), {}};
    for (const Value& h : array_items(info["callback_ids"])) r.hooks.push_back(h.str());
    plain_relics.push_back(r);
    plain_owned.insert(r.id);
  }
  std::unordered_map<std::string, std::vector<int>> plain_bus;
  std::vector<std::array<double, 32>> plain_stats(array_length(DUDE_IDS));
  const Value relic = RELIC_IDS.at(0);  // owned: acquired again
  double game = 0, plain = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    relic_acquire(relic);
    const double g = seconds_since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(
        plain_acquire(plain_owned, plain_relics, plain_bus, plain_stats, relic.str()));
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  bench::report(state, game, plain);
  relics_clear();
  consumables_clear();
  engine_reset();
}
BENCHMARK(BM_RelicAcquire)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- the Meteor's aiming with 200 fighters -------------------------------------------------

struct PlainFighter {
  double x, y;
  int team, type;
  bool alive, highlighted;
};

[[gnu::noinline]] size_t plain_aim(std::vector<PlainFighter>& fighters, double cx, double cy,
                                   double r, std::map<int, double>& counts) {
  const double ry = r * 0.6;
  std::vector<size_t> inside;
  for (size_t i = 0; i < fighters.size(); ++i) {
    PlainFighter& f = fighters[i];
    const double dx = (f.x - cx) / r, dy = (f.y - cy) / ry;
    if (dx * dx + dy * dy > 1) continue;
    if (f.team == 1 && f.alive) f.highlighted = true;
    inside.push_back(i);
  }
  counts.clear();
  for (size_t i : inside) counts[fighters[i].type] += 1;
  return inside.size();
}

// 200 fighters of the battle room in a grid (every other one an enemy with two_sides), each
// also as a plain fighter in the engine's instance order.
std::vector<PlainFighter> battle_of_200(bool two_sides) {
  launch();
  room_goto(room_battle());
  game_frames(1);
  zuvov_clear();
  for (int i = 0; i < 200; ++i) {
    const Value dude(struct_new<Dude>(Value("basic")));
    const Value fighter = dude_spawn(dude["id"], (i % 20) * 150 - 1500, (i / 20) * 120 - 600);
    if (two_sides) instance_get<o_combatant>(fighter)->team = i % 2;
  }
  std::vector<PlainFighter> plain;
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    plain.push_back({f.x, f.y, static_cast<int>(f.team), 0, f.alive, false});
  });
  GAMEPLAY_STATE = Value::int64(1);
  return plain;
}

// Frames of aiming the consumable: the aim point moved, then its hook; against the plain
// frame, which may move the point as the game clamps it. The counts of the last frame must
// agree.
template <typename Plain>
void aiming_frames(benchmark::State& state, const char* consumable, const char* hook,
                   const char* counts_field, Plain plain_frame) {
  consumable_acquire(consumable);
  consumable_targeting_set(consumable);
  const Value info = consumable_get(consumable);
  const Value run = info[hook];
  std::map<int, double> plain_counts;
  double game = 0, plain = 0, step = 0;
  for (auto _ : state) {
    double cx = -400 + 40 * std::fmod(step, 20), cy = -100 + 10 * std::fmod(step, 10);
    step += 1;
    Clock::time_point t = Clock::now();
    consumable_targeting_set_pos(cx, cy);
    run();
    const double g = seconds_since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(plain_frame(cx, cy, plain_counts));
    plain += seconds_since(t);
    game += g;
    state.SetIterationTime(g);
  }
  const Value counts = info["targeting_variables"][counts_field];
  if (!(struct_get(counts, "basic") == Value(plain_counts[0]))) {
    state.SkipWithError("the game's counts differ from the baseline's");
  }
  bench::report(state, game, plain);
  consumable_targeting_clear();
  consumables_clear();
  engine_reset();
}

void BM_MeteorAiming(benchmark::State& state) {
  std::vector<PlainFighter> fighters = battle_of_200(true);
  aiming_frames(state, "meteor", "targeting_draw_ground", "num_enemies_captured",
                [&](double cx, double cy, std::map<int, double>& counts) {
                  return plain_aim(fighters, cx, cy, 1000, counts);
                });
}
BENCHMARK(BM_MeteorAiming)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- the Burner Phone's aiming with 200 dudes ----------------------------------------------

[[gnu::noinline]] size_t plain_phone_aim(std::vector<PlainFighter>& dudes,
                                         const std::vector<size_t>& depth_order, double& cx,
                                         double& cy, std::map<int, double>& counts) {
  double min_x = 1e7, min_y = 1e7, max_x = -1e7, max_y = -1e7;
  for (const PlainFighter& f : dudes) {
    min_x = std::min(min_x, f.x);
    min_y = std::min(min_y, f.y);
    max_x = std::max(max_x, f.x);
    max_y = std::max(max_y, f.y);
  }
  cx = std::clamp(cx, min_x - 3000, max_x + 3000);
  cy = std::clamp(cy, min_y - 3000, max_y + 3000);
  const size_t captured = plain_aim(dudes, cx, cy, 1300, counts);
  double drawn = 0;
  for (size_t i : depth_order) drawn += dudes[i].highlighted ? dudes[i].x : dudes[i].y;
  benchmark::DoNotOptimize(drawn);
  return captured;
}

void BM_BurnerPhoneAiming(benchmark::State& state) {
  std::vector<PlainFighter> dudes = battle_of_200(false);
  // The plain flags stand for the capture's: team 1 is "a living dude in the ring".
  std::vector<size_t> depth_order;
  for (size_t i = 0; i < dudes.size(); ++i) {
    dudes[i].team = 1;
    depth_order.push_back(i);
  }
  aiming_frames(state, "clumpy_potion", "targeting_gui_overlay", "num_zuvov_captured",
                [&](double cx, double cy, std::map<int, double>& counts) {
                  return plain_phone_aim(dudes, depth_order, cx, cy, counts);
                });
}
BENCHMARK(BM_BurnerPhoneAiming)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
