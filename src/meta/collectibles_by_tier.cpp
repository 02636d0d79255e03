#include "src/meta/collectibles_by_tier.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/world/room.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/run/tiers.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

double tier_count() { return TIER_INFO.is_array() ? array_length(TIER_INFO) : 0; }

Value counts_new() {
  return struct_create({{"total", 0}, {"discovered", 0}, {"silver_star", 0}, {"gold_star", 0}});
}

// The names of a cache's two counts records, in the order they are recounted; the position is
// the excluding_current flag the queries get.
const char* const kSegments[] = {"totals", "excluding_current"};

// The per-tier array's struct at the tier, undefined outside it.
Value per_tier(const Value& array, const Value& tier) {
  if (!array.is_array() || !is_numeric(tier) || real(tier) < 0 ||
      real(tier) >= array_length(array)) {
    return undefined;
  }
  const Value v = array.at(tier.integer());
  return v.is_struct_value() ? v : Value();
}

// Whether the change entry marks the state new this run.
bool marked(const Value& change, const char* state) {
  return change.is_struct_value() && struct_get(change, state) == Value(true);
}

}  // namespace

Value collectible_count_cache_new(const Value& tier) {
  return struct_create({{"tier", tier},
                        {"needs_refresh", true},
                        {"excluding_current", counts_new()},
                        {"totals", counts_new()}});
}

Value collectible_count_cache_get(const Value& tier) {
  // Before start-up builds them the slots hold placeholders: a slot is given its cache when first
  // asked for. A tier past the slots has no cache: reading it is the array's index error, and the
  // saved array keeps one entry per tier.
  const int64_t i = tier.integer();
  if (!COLLECTIBLE_COUNTS_CACHED.is_array()) COLLECTIBLE_COUNTS_CACHED = array_create(0);
  Value cache = COLLECTIBLE_COUNTS_CACHED.at(i);
  if (!cache.is_struct_value()) {
    cache = collectible_count_cache_new(i);
    array_set(COLLECTIBLE_COUNTS_CACHED, i, cache);
  }
  return cache;
}

void collectible_count_cache_reset() {
  if (!COLLECTIBLE_COUNTS_CACHED.is_array()) COLLECTIBLE_COUNTS_CACHED = array_create(0);
  array_resize(COLLECTIBLE_COUNTS_CACHED, 0);
  for (double i = 0; i < tier_count(); ++i) {
    array_push(COLLECTIBLE_COUNTS_CACHED, collectible_count_cache_new(i));
  }
  // The kept total counted the records these caches replaced.
  COLLECTIBLES_TOTAL_EARNED = undefined;
}

void collectible_count_cache_invalidate(const Value& tier) {
  COLLECTIBLES_TOTAL_EARNED = undefined;
  collectible_count_cache_get(tier).set("needs_refresh", true);
}

void collectibles_by_tier_reset() {
  COLLECTIBLES_BY_TIER = array_create(0);
  for (double i = 0; i < tier_count(); ++i) array_push(COLLECTIBLES_BY_TIER, struct_create());
  collectible_count_cache_reset();
}

void collectible_count_refresh(const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  const Value cache = collectible_count_cache_get(t);
  if (!static_cast<bool>(cache["needs_refresh"])) return;
  cache.set("needs_refresh", false);
  // Both segments in one pass: each id's records (tier 1's for discovery, the tier's for stars)
  // and change entries are looked up once, and the answers are those of collectible_has_state
  // without and with excluding_current.
  const Value records_1 = per_tier(COLLECTIBLES_BY_TIER, 1);
  const Value records_t = per_tier(COLLECTIBLES_BY_TIER, t);
  const Value changes_1 = per_tier(COLLECTIBLE_CHANGES_BY_TIER, 1);
  const Value changes_t = per_tier(COLLECTIBLE_CHANGES_BY_TIER, t);
  double counts[2][3] = {{0, 0, 0}, {0, 0, 0}};
  for (const Value& id : array_items(COLLECTIBLE_IDS)) {
    if (!id.is_string()) continue;
    const std::string& key = id.str();
    if (struct_get(records_1, key).is_struct_value()) {
      counts[0][0] += 1;
      if (!marked(struct_get(changes_1, key), "discovered")) counts[1][0] += 1;
    }
    const Value record = struct_get(records_t, key);
    if (!record.is_struct_value()) continue;
    const Value change = struct_get(changes_t, key);
    if (static_cast<bool>(struct_get(record, "silver_star"))) {
      counts[0][1] += 1;
      if (!marked(change, "silver_star")) counts[1][1] += 1;
    }
    if (static_cast<bool>(struct_get(record, "gold_star"))) {
      counts[0][2] += 1;
      if (!marked(change, "gold_star")) counts[1][2] += 1;
    }
  }
  for (int i = 0; i < 2; ++i) {
    Value segment = cache[kSegments[i]];
    if (!segment.is_struct_value()) {
      segment = counts_new();
      cache.set(kSegments[i], segment);
    }
    segment.set("discovered", counts[i][0]);
    segment.set("silver_star", counts[i][1]);
    segment.set("gold_star", counts[i][2]);
    segment.set("total", counts[i][0] + counts[i][1] + counts[i][2]);
  }
}

double collectibles_get_num_earned_for_tier(const Value& tier, const Value& state,
                                            bool excluding_current) {
  collectible_count_refresh(tier);
  const Value counts = collectible_count_cache_get(tier)[kSegments[excluding_current ? 1 : 0]];
  const Value n = struct_get(counts, engine::string(state));
  return is_numeric(n) ? real(n) : 0.0;
}

double collectibles_get_num_discovered(bool excluding_current) {
  return collectibles_get_num_earned_for_tier(1, "discovered", excluding_current);
}

double collectibles_get_num_silver_stars_tier(bool excluding_current, const Value& tier) {
  return collectibles_get_num_earned_for_tier(tier.is_undefined() ? TIER : tier, "silver_star",
                                              excluding_current);
}

double collectibles_get_num_gold_stars_tier(bool excluding_current, const Value& tier) {
  return collectibles_get_num_earned_for_tier(tier.is_undefined() ? TIER : tier, "gold_star",
                                              excluding_current);
}

double collectibles_get_total_earned() {
  if (COLLECTIBLES_TOTAL_EARNED.is_undefined()) {
    double total = 0;
    for (double t = 1; t < tier_count(); ++t) {
      collectible_count_refresh(t);
      total += real(collectible_count_cache_get(t)["totals"]["total"]);
    }
    COLLECTIBLES_TOTAL_EARNED = total;
  }
  return real(COLLECTIBLES_TOTAL_EARNED);
}

namespace {

// GOLD_PAIRINGS with each type a number and what its array holds a row of flags: recording a
// roster of n distinct types costs n hashes and n * n flag tests, and rosters recorded one after
// the other share the rows.
class Pairings {
 public:
  void record(const Value& roster) {
    if (!roster.is_array()) return;
    if (!GOLD_PAIRINGS.is_struct_value()) GOLD_PAIRINGS = struct_create();
    // The roster's types, each once in the order first listed, "basic" left out: a type listed
    // twice pairs with nothing more the second time.
    // In the battle room, where the victory records its roster, a listed type with no dude on
    // the roster is neither recorded nor paired.
    const bool in_battle = room_exists(room_battle()) && room() == room_battle();
    std::vector<int> types;
    std::vector<char> listed;
    for (const Value& type : array_items(roster)) {
      if (!type.is_string() || type == Value("basic")) continue;
      if (in_battle && roster_get_num_zuvov_of_type(type) == 0) continue;
      const int t = id(type.str());
      if (listed.size() <= static_cast<size_t>(t)) listed.resize(t + 1, 0);
      if (!listed[t]) {
        listed[t] = 1;
        types.push_back(t);
      }
    }
    for (const int a : types) {
      const Value others = list(a);
      for (const int b : types) {
        if (b != a && mark(a, b)) array_push(others, Value(names_[b]));
      }
    }
  }

 private:
  int id(const std::string& type) {
    const auto [it, fresh] = ids_.try_emplace(type, static_cast<int>(names_.size()));
    if (fresh) {
      names_.push_back(type);
      lists_.emplace_back();
      held_.emplace_back();
    }
    return it->second;
  }
  // The type's array in GOLD_PAIRINGS, made when the type has none; its entries flagged.
  Value list(int a) {
    if (lists_[a].is_array()) return lists_[a];
    Value others = struct_get(GOLD_PAIRINGS, names_[a]);
    if (!others.is_array()) {
      others = array_create(0);
      struct_set(GOLD_PAIRINGS, names_[a], others);
    }
    lists_[a] = others;
    for (const Value& other : array_items(others)) {
      if (other.is_string()) mark(a, id(other.str()));
    }
    return others;
  }
  // Flags b in a's array; false when it was there already.
  bool mark(int a, int b) {
    std::vector<char>& row = held_[a];
    if (row.size() <= static_cast<size_t>(b)) row.resize(b + 1, 0);
    if (row[b]) return false;
    row[b] = 1;
    return true;
  }

  std::unordered_map<std::string, int> ids_;
  std::vector<std::string> names_;
  std::vector<Value> lists_;
  std::vector<std::vector<char>> held_;
};

}  // namespace

void gold_pairings_record_roster(const Value& dude_type_roster) {
  Pairings().record(dude_type_roster);
}

void gold_pairings_backfill_best_runs() {
  Pairings pairings;
  for (const std::string& id : struct_get_names_list(BEST_RUNS)) {
    const Value run = struct_get(BEST_RUNS, id);
    if (!run.is_struct_value()) continue;
    const Value round = run.get("best_round");
    // Best runs kept before tiers existed carry no `rank`: they were tier-1 runs, whatever tier
    // is selected while the profile loads.
    const Value rank = run.get("rank");
    const Value tier = is_numeric(rank) ? rank : Value(1);
    if (round.is_numeric() && real(round) >= real(gold_star_round(tier))) {
      pairings.record(run.get("dude_type_roster"));
    }
  }
}

}  // namespace skirmada
