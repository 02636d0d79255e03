#include "src/meta/collectibles_by_tier.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/run/tiers.h"

namespace skirmada {

using namespace engine;

namespace {

double tier_count() { return TIER_INFO.is_array() ? array_length(TIER_INFO) : 0; }

Value tier_records(const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  if (!t.is_numeric() || !COLLECTIBLES_BY_TIER.is_array()) return undefined;
  const double i = real(t);
  if (i < 0 || i >= array_length(COLLECTIBLES_BY_TIER)) return undefined;
  const Value records = COLLECTIBLES_BY_TIER.at(static_cast<int64_t>(i));
  return records.is_struct_value() ? records : Value();
}

// Whether the run's changes of the tier first gave the collectible the state.
bool changed_this_run(const Value& id, const Value& tier, std::string_view state) {
  const Value t = tier.is_undefined() ? TIER : tier;
  if (!t.is_numeric() || !COLLECTIBLE_CHANGES_BY_TIER.is_array()) return false;
  const double i = real(t);
  if (i < 0 || i >= array_length(COLLECTIBLE_CHANGES_BY_TIER)) return false;
  const Value changes = COLLECTIBLE_CHANGES_BY_TIER.at(static_cast<int64_t>(i));
  if (!changes.is_struct_value() || !id.is_string()) return false;
  const Value change = struct_get(changes, id.str());
  return change.is_struct_value() && static_cast<bool>(change.get(state));
}

}  // namespace

Value collectible_count_cache_new(const Value& tier) {
  return struct_create({{"tier", tier},
                        {"needs_refresh", true},
                        {"excluding_current", struct_create()},
                        {"totals", struct_create()}});
}

void collectibles_by_tier_reset() {
  COLLECTIBLES_BY_TIER = array_create(0);
  COLLECTIBLE_COUNTS_CACHED = array_create(0);
  for (double i = 0; i < tier_count(); ++i) {
    array_push(COLLECTIBLES_BY_TIER, struct_create());
    array_push(COLLECTIBLE_COUNTS_CACHED, collectible_count_cache_new(i));
  }
}

void collectible_count_refresh(const Value& tier) {
  const Value t = tier.is_undefined() ? TIER : tier;
  if (!t.is_numeric() || real(t) < 0) return;
  const int64_t i = static_cast<int64_t>(real(t));
  if (!COLLECTIBLE_COUNTS_CACHED.is_array()) COLLECTIBLE_COUNTS_CACHED = array_create(0);
  while (static_cast<int64_t>(array_length(COLLECTIBLE_COUNTS_CACHED)) <= i) {
    array_push(COLLECTIBLE_COUNTS_CACHED,
               collectible_count_cache_new(array_length(COLLECTIBLE_COUNTS_CACHED)));
  }
  Value cache = COLLECTIBLE_COUNTS_CACHED.at(i);
  if (!cache.is_struct_value()) {
    cache = collectible_count_cache_new(t);
    array_set(COLLECTIBLE_COUNTS_CACHED, i, cache);
  }
  if (!static_cast<bool>(cache["needs_refresh"])) return;
  double all[3] = {0, 0, 0}, before[3] = {0, 0, 0};
  const Value records = tier_records(t);
  for (const std::string& id : struct_get_names_list(records)) {
    const Value r = struct_get(records, id);
    const bool states[3] = {true, r.is_struct_value() && static_cast<bool>(r.get("silver_star")),
                            r.is_struct_value() && static_cast<bool>(r.get("gold_star"))};
    static constexpr std::string_view kNames[3] = {"discovered", "silver_star", "gold_star"};
    for (int k = 0; k < 3; ++k) {
      if (!states[k]) continue;
      all[k] += 1;
      if (!changed_this_run(Value(id), t, kNames[k])) before[k] += 1;
    }
  }
  cache.set(
      "totals",
      struct_create({{"discovered", all[0]}, {"silver_star", all[1]}, {"gold_star", all[2]}}));
  cache.set("excluding_current",
            struct_create(
                {{"discovered", before[0]}, {"silver_star", before[1]}, {"gold_star", before[2]}}));
  cache.set("needs_refresh", false);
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
    std::vector<int> types;
    std::vector<char> listed;
    for (const Value& type : array_items(roster)) {
      if (!type.is_string() || type == Value("basic")) continue;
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
    if (round.is_numeric() && real(round) >= real(gold_star_round(run.get("rank")))) {
      pairings.record(run.get("dude_type_roster"));
    }
  }
}

}  // namespace skirmada
