// The achievement checks after the program's real start-up. The battle-end check with 45 roster
// types and a full scoreboard (every type with damage, prevention and saves, and the trinket and
// Doom sources), and the collection pass over every collectible with every first-tier gold star
// earned. Each baseline, timed in the same iterations, does the same reads and comparisons over
// plain C++ arrays and maps. "ratio" is ours over the baseline's. Each run has a game folder of
// its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/scoreboard.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievements.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

// What the baseline keeps per dude type: the scoreboard's three stats and seconds.
struct PlainType {
  // PlainType keeps its numbers as doubles, so the timed loop works on plain values without
  // looking anything up in the game's structs.
  std::string id;
  double dudes, damage, prevented, saves, seconds;
};

// The benchmark library may call this function several times while it settles on an iteration
// count, so the roster and the scoreboard are emptied and refilled on each call, before the timed
// loop. Inside the loop nothing resets progress on either side, unlike in BM_CollectionPass.
void BM_BattleEndCheck(benchmark::State& state) {
  bench::start_game_once("achievements");
  DUDE_TALLY = struct_create();
  ROSTER_ORDER = array_create(0);
  DUDE_IDS_BY_TYPE = struct_create();
  scoreboard_data_reset();
  std::vector<PlainType> plain;
  // With fewer than 45 types in the game the roster shrinks to what there is, so the index below
  // stays within DUDE_TYPE_IDS.
  const int64_t types = std::min<int64_t>(45, static_cast<int64_t>(array_length(DUDE_TYPE_IDS)));
  for (int64_t i = 0; i < types; ++i) {
    const Value id = DUDE_TYPE_IDS.at(i);
    const std::string s = string(id);
    // The figures vary with i so that sums and maxima have something to tell apart: for i = 5 the
    // tally is 2, the damage 1005, the prevention 25 and the saves 2.
    struct_set(DUDE_TALLY, s, 1 + i % 4);
    array_push(ROSTER_ORDER, id);
    struct_set(DUDE_IDS_BY_TYPE, s, array_of({i}));
    scoreboard_stat_increment(id, "damage_dealt", 1000 + i, "tr_shock_boots");
    scoreboard_stat_increment(id, "damage_prevented", 20 + i);
    scoreboard_stat_increment(id, "saves", i % 3);
    scoreboard_stat_increment(id, "healing_done", 10, "tr_medical_license");
    struct_set(SCOREBOARD_DUDE_SECONDS, s, 30);
    // These must stay equal to the figures recorded above, or the two sides work on different
    // data. The 1.0 terms turn the int64_t arithmetic into double, since braces refuse a narrowing
    // conversion.
    plain.push_back({s, 1.0 + i % 4, 1000.0 + i, 20.0 + i, i % 3 * 1.0, 30});
  }
  // Declared outside the loop, so the entries are inserted in the first iteration and only looked
  // up and compared in later ones.
  std::unordered_map<std::string, double> plain_progress;
  double ours = 0, base = 0, sink = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    combat_ending_check_achievements(true);
    const auto t1 = Clock::now();
    // The baseline: the same sums and maxima over the roster, and one raise per achievement.
    double prevented = 0, saves = 0, dps = 0, most = 0;
    // With 45 types the prevention adds up to 1890 and the saves to 45, the best damage per second
    // is 1044 / 30 = 34.8 and the largest tally is 4.
    for (const PlainType& t : plain) {
      prevented += t.prevented;
      saves += t.saves;
      // A type with no seconds counts its whole damage, which avoids a division by zero.
      dps = std::max(dps, t.seconds > 0 ? t.damage / t.seconds : t.damage);
      most = std::max(most, t.dudes);
    }
    // Static, so the table is not rebuilt in each timed pass. The lookups still build a
    // std::string from each id, and that is part of the baseline's cost.
    static const char* const kIds[] = {"toddlers",
                                       "all_you_can_eat",
                                       "actuary",
                                       "yoink",
                                       "who_needs_healing",
                                       "try_to_hit_me",
                                       "de_boned",
                                       "juggler",
                                       "dont_tase_me",
                                       "alternative_medicine",
                                       "doomer",
                                       "necrodudicon",
                                       "its_over_3_000",
                                       "no_thanks",
                                       "i_wasnt_worried",
                                       "anonymous",
                                       "overdue_charges",
                                       "liches_get_stitches",
                                       "dancing_shoes",
                                       "cleavin_steven",
                                       "crit_damage",
                                       "self_help",
                                       "the_perfect_crit",
                                       "way_of_the_fist",
                                       "absolute_unit",
                                       "big_bunga",
                                       "anger_management",
                                       "cant_touch_this",
                                       "never_felt_better",
                                       "boss_win",
                                       "silver_star_dude",
                                       "thirsty_dude"};
    for (const char* id : kIds) {
      // A missing id starts at 0, and the maximum never lowers a stored value. Every id gets the
      // same rounded sum, 1974 with 45 types, because only the work matters here, not the rule
      // behind each achievement.
      double& p = plain_progress[id];
      p = std::max(p, std::round(prevented + saves + dps + most));
    }
    const auto t2 = Clock::now();
    // Read after the last clock reading, so it costs the baseline nothing. Together with
    // DoNotOptimize below it keeps the compiler from dropping the sums.
    sink += plain_progress["toddlers"];
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  benchmark::DoNotOptimize(sink);
  report(state, ours, base);
}
BENCHMARK(BM_BattleEndCheck)->Unit(benchmark::kMicrosecond);

void BM_CollectionPass(benchmark::State& state) {
  bench::start_game_once("achievements");
  // Every collectible discovered with its first-tier gold star.
  const Value map = COLLECTIBLES_BY_TIER.at(1);
  std::unordered_map<std::string, bool> plain_gold;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(COLLECTIBLE_IDS)); ++i) {
    const std::string id = string(COLLECTIBLE_IDS.at(i));
    struct_set(map, id, struct_create({{"id", id}, {"silver_star", true}, {"gold_star", true}}));
    plain_gold[id] = true;
  }
  // Comes after the last star is written, and for the same tier 1 as the map filled above.
  collectible_count_cache_invalidate(1);
  // The baseline's lists: the universal relics, trinkets, dude types, and per family its types
  // and per type its class relics, as plain strings.
  auto strings = [](const Value& a) {
    std::vector<std::string> out;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(a)); ++i)
      out.push_back(string(a.at(i)));
    return out;
  };
  // An id without a relic group gives an empty list, which the "all gold" loops below count as
  // complete.
  auto relics_of = [&](const Value& group) {
    const Value g = relic_group_get(group);
    return g.is_struct_value() ? strings(g.get("relic_ids")) : std::vector<std::string>();
  };
  const std::vector<std::string> universal = relics_of("universal");
  const std::vector<std::string> trinkets = strings(TRINKET_IDS);
  const std::vector<std::string> dude_types = strings(DUDE_TYPE_IDS);
  std::vector<std::vector<std::string>> family_types, family_relics;
  // Both lists are filled in the same order, so index f means the same family in each; the last
  // loop of the baseline relies on this.
  for (int64_t f = 0; f < static_cast<int64_t>(array_length(DUDE_TAG_IDS)); ++f) {
    family_types.push_back(strings(dude_tag_get(DUDE_TAG_IDS.at(f)).get("dude_types")));
    family_relics.push_back(relics_of(DUDE_TAG_IDS.at(f)));
  }
  std::unordered_map<std::string, std::vector<std::string>> class_relics;
  for (const std::string& t : dude_types) class_relics[t] = relics_of(Value(t));
  double ours = 0, base = 0, sink = 0;
  for (auto _ : state) {
    // Each pass from incomplete progress, as on the first menu entry of a new player.
    ACHIEVEMENT_PROGRESS = struct_create();
    // The clock starts after the progress is emptied, so the reset is not charged to the game's
    // side.
    const auto t0 = Clock::now();
    collectibles_check_achievements();
    const auto t1 = Clock::now();
    // Uses find rather than operator[], so asking about an unknown id does not add it to the map.
    auto gold = [&](const std::string& id) {
      const auto it = plain_gold.find(id);
      return it != plain_gold.end() && it->second;
    };
    double n = 0;
    for (const std::string& r : universal) n += gold(r);
    // Presence alone is enough here, as every entry of plain_gold was stored as true.
    for (const std::string& t : trinkets) n += plain_gold.count(t);
    for (const std::string& t : dude_types) n += plain_gold.count(t);
    // Counts the families with at least one gold type; the break keeps a family from counting
    // twice.
    for (const auto& types : family_types) {
      for (const std::string& t : types) {
        if (gold(t)) {
          n += 1;
          break;
        }
      }
    }
    // Adds at most 1: the search ends at the first gold type whose class relics are all gold.
    for (const std::string& t : dude_types) {
      if (!gold(t)) continue;
      bool all = true;
      for (const std::string& r : class_relics[t]) all = all && gold(r);
      if (all) {
        n += 1;
        break;
      }
    }
    // A family is complete when its own relics, its types and each type's class relics are all
    // gold. With 3 family relics and 2 types of 4 class relics each, that takes 3 + 2 + 8 = 13
    // lookups. The first complete family ends the search.
    for (size_t f = 0; f < family_types.size(); ++f) {
      bool all = true;
      for (const std::string& r : family_relics[f]) all = all && gold(r);
      for (const std::string& t : family_types[f]) {
        all = all && gold(t);
        for (const std::string& r : class_relics[t]) all = all && gold(r);
      }
      if (all) {
        n += 1;
        break;
      }
    }
    const auto t2 = Clock::now();
    sink += n;
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  benchmark::DoNotOptimize(sink);
  report(state, ours, base);
}
BENCHMARK(BM_CollectionPass)->Unit(benchmark::kMicrosecond);

}  // namespace

// The BENCHMARK lines register both functions during static initialisation, before main runs.
int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
