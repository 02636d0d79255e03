// The cost of a flyer round's pre-roll: 20 chained flyer offers (each leaving out the offer
// before it) over 45 dude types in six families, 5 of them posted, 2 temporary and 1
// developer-only, in the third round (offers of three). The baseline runs the same steps on plain
// C++ records: the available pool filtered from a vector, the exclusions erased, the offer drawn
// with the family rule from a std::mt19937, the family looked up by index.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::seconds_since;

constexpr int kTypes = 45, kFamilies = 6, kOffers = 20;

struct PlainType {
  std::string id;
  int family;
  bool temporary, developer;
  double best_run_required;
};

// Family numbers go round robin, so type 8 falls in family 2. Besides the two temporary types and
// the developer one, type 43 asks for a best run of 30, which takes it out of the pool as well:
// with five posted, 45 - 5 - 2 - 1 - 1 leaves 36 types to draw from.
std::vector<PlainType> plain_types() {
  std::vector<PlainType> types;
  for (int i = 0; i < kTypes; ++i) {
    types.push_back({"type_" + std::to_string(i), i % kFamilies, i == 40 || i == 41, i == 42,
                     i == 43 ? 30.0 : 0.0});
  }
  return types;
}

bool contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// The generator comes in by reference, so its sequence runs on from one round to the next instead
// of repeating the same offers. The returned total gives the caller a result to keep alive, so the
// work can't be optimised away.
[[gnu::noinline]] size_t plain_preroll(const std::vector<PlainType>& types,
                                       const std::vector<int>& posted, std::mt19937& rng) {
  std::vector<int> previous;
  size_t total = 0;
  for (int k = 0; k < kOffers; ++k) {
    std::vector<int> pool;
    for (int i = 0; i < kTypes; ++i) {
      const PlainType& t = types[i];
      if (contains(posted, i) || t.temporary || t.developer) continue;
      // The literal 0 stands for the player's best run and matches the BEST_RUN the benchmark
      // sets; change both together, or the two sides filter different pools.
      if (t.best_run_required > 1 && 0 < t.best_run_required) continue;
      pool.push_back(i);
    }
    for (int x : previous) {
      // The size is tested before each removal, so exclusions can never shrink the pool below
      // three. Here 36 types drop to 33.
      if (pool.size() > 3) pool.erase(std::remove(pool.begin(), pool.end(), x), pool.end());
    }
    std::vector<int> offer, families, candidates;
    for (int draw = 0; draw < 3; ++draw) {
      candidates.clear();
      for (int i : pool) {
        if (contains(offer, i)) continue;
        // Only the second draw is held to a new family: by the third, the offer already has two
        // entries and a family may repeat.
        if (offer.size() < 2 && contains(families, types[i].family)) continue;
        candidates.push_back(i);
      }
      // When the family rule rules out everything, any type not yet in this offer will do.
      if (candidates.empty()) {
        for (int i : pool) {
          if (!contains(offer, i)) candidates.push_back(i);
        }
      }
      if (candidates.empty()) continue;
      // Both bounds are inclusive, hence the minus one; the empty check above keeps it from
      // wrapping round.
      const int pick =
          candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(rng)];
      offer.push_back(pick);
      families.push_back(types[pick].family);
    }
    total += offer.size();
    previous = offer;
  }
  return total;
}

void BM_FlyerPreroll(benchmark::State& state) {
  const std::vector<PlainType> plain = plain_types();
  DUDE_TYPES = struct_create();
  DUDE_TYPE_IDS = array_create(0);
  const char* families[kFamilies] = {"warrior", "undead", "fantasy", "employed", "scifi", "action"};
  // The game's registry is filled from the plain records, so both sides filter the same types.
  for (const PlainType& t : plain) {
    struct_set(DUDE_TYPES, t.id,
               struct_create({{"id", t.id},
                              {"temporary", t.temporary},
                              {"developer", t.developer},
                              {"best_run_required", t.best_run_required},
                              {"tags", array_of({families[t.family]})}}));
    array_push(DUDE_TYPE_IDS, Value(t.id));
  }
  const std::vector<int> posted = {0, 7, 14, 21, 28};
  FLYERS_POSTED = array_create(0);
  for (int i : posted) array_push(FLYERS_POSTED, Value(plain[i].id));
  TIER = 1;
  WEEK = 3;
  BEST_RUN = 0;
  DEVELOPER_MODE = false;
  random_set_seed(5);
  std::mt19937 rng(5);
  double game = 0, base = 0, offered = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    Value previous = array_create(0);
    for (int k = 0; k < kOffers; ++k) {
      previous = flyers_get_dude_type_ids(previous);
      offered += array_length(previous);
    }
    const double g = seconds_since(t);
    game += g;
    state.SetIterationTime(g);
    t = Clock::now();
    benchmark::DoNotOptimize(plain_preroll(plain, posted, rng));
    base += seconds_since(t);
  }
  // Each round must offer 3 * 20 = 60 types; fewer would mean the game did less work than the
  // baseline it is compared with.
  if (offered != 3.0 * kOffers * static_cast<double>(state.iterations())) {
    state.SkipWithError("an offer was short");
  }
  bench::report(state, game, base);
  DUDE_TYPES = struct_create();
  DUDE_TYPE_IDS = array_create(0);
  FLYERS_POSTED = array_create(0);
}
BENCHMARK(BM_FlyerPreroll)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
