// The recount of all three tiers' count caches with every collectible recorded in every tier
// (250 ids, a third of them changed in this run), beside the same counts over plain C++ maps:
// each id asked for its discovery and both stars, with and without this run's changes.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr int kIds = 250;

std::string id_of(int i) { return "collectible_" + std::to_string(i); }

// Replaces the global id list, records and run changes with a fixed set, so it runs once, ahead of
// the timed loop. The resets come before the loop because the loop writes its changes into the
// per-tier structs.
void fill_records() {
  init_tiers();
  TIER = 3;
  COLLECTIBLE_IDS = array_create(0);
  COLLECTIBLE_IDS_STRUCT = struct_create();
  COLLECTIBLES_BY_TIER = array_create(0);
  // Four structs for three tiers: the tier number is the index, and slot 0 stays empty.
  for (int t = 0; t < 4; ++t) array_push(COLLECTIBLES_BY_TIER, struct_create());
  collectible_changes_reset();
  collectible_count_cache_reset();
  for (int i = 0; i < kIds; ++i) {
    const std::string id = id_of(i);
    array_push(COLLECTIBLE_IDS, Value(id));
    struct_set(COLLECTIBLE_IDS_STRUCT, id, true);
    for (int t = 1; t <= 3; ++t) {
      const Value r = collectable_info_new(Value(id));
      // Of the 250 ids, the 125 even ones have silver and the 63 multiples of 4 have gold, so
      // every gold id has silver too.
      r.set("silver_star", i % 2 == 0);
      r.set("gold_star", i % 4 == 0);
      struct_set(COLLECTIBLES_BY_TIER.at(t), id, r);
      // 84 ids (0, 3, ... 249) carry a change in every tier, but it marks a discovery in tier 1
      // alone. No change has a gold star.
      if (i % 3 == 0) {
        struct_set(COLLECTIBLE_CHANGES_BY_TIER.at(t), id,
                   struct_create({{"discovered", t == 1}, {"silver_star", true}}));
      }
    }
  }
}

void BM_RecountThreeTiers(benchmark::State& state) {
  fill_records();
  for (auto _ : state) {
    for (int t = 3; t >= 1; --t) {
      collectible_count_cache_invalidate(t);
      collectible_count_refresh(t);
    }
    benchmark::DoNotOptimize(collectibles_get_total_earned());
  }
}

struct PlainRecord {
  bool silver = false, gold = false;
};
struct PlainChange {
  bool discovered = false, silver = false, gold = false;
};

// Keep the star and change patterns here equal to those in fill_records, or the two timings stop
// covering the same data.
void BM_RecountThreeTiers_Baseline(benchmark::State& state) {
  std::vector<std::string> ids;
  std::vector<std::unordered_map<std::string, PlainRecord>> records(4);
  std::vector<std::unordered_map<std::string, PlainChange>> changes(4);
  for (int i = 0; i < kIds; ++i) {
    ids.push_back(id_of(i));
    for (int t = 1; t <= 3; ++t) {
      records[t][ids.back()] = {i % 2 == 0, i % 4 == 0};
      if (i % 3 == 0) changes[t][ids.back()] = {t == 1, true, false};
    }
  }
  for (auto _ : state) {
    double total = 0;
    for (int t = 3; t >= 1; --t) {
      // Segment 0 counts everything; segment 1 leaves out what this run changed.
      for (int segment = 0; segment < 2; ++segment) {
        double d = 0, s = 0, g = 0;
        for (const std::string& id : ids) {
          const auto change = [&](int tier) -> const PlainChange* {
            auto it = changes[tier].find(id);
            return it == changes[tier].end() ? nullptr : &it->second;
          };
          // Discovery is looked up in tier 1 whichever tier is being counted, while the stars
          // below use tier t. In segment 1 this gives 250 - 84 = 166.
          if (records[1].count(id) && !(segment && change(1) && change(1)->discovered)) ++d;
          auto r = records[t].find(id);
          if (r != records[t].end()) {
            const PlainChange* c = segment ? change(t) : nullptr;
            if (r->second.silver && !(c && c->silver)) ++s;
            if (r->second.gold && !(c && c->gold)) ++g;
          }
        }
        // Each tier adds 250 + 125 + 63 = 438, so the total ends at 1314.
        if (segment == 0) total += d + s + g;
      }
    }
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(BM_RecountThreeTiers);
BENCHMARK(BM_RecountThreeTiers_Baseline);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "plain C++ maps");
}
