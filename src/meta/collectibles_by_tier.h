#pragma once
// The cached collectible counts per tier and the gold pairings (the records per tier and this
// run's changes are in collectibles.h). The collectible states themselves (stars earned, rounds
// played) come with the meta-progression; until then the records are what the profile holds.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Indexed by tier number: CollectibleCountCache {tier, needs_refresh, excluding_current, totals},
// each counts record {total, discovered, silver_star, gold_star}.
inline engine::Value COLLECTIBLE_COUNTS_CACHED = engine::array_of({0, 0, 0, 0});
// The sum of every tier's totals.total, kept until a cache is invalidated; undefined until then.
inline engine::Value COLLECTIBLES_TOTAL_EARNED = engine::undefined;
// Dude type id -> the other dude type ids that shared a roster with it in a run that reached its
// tier's gold-star round ("basic" is neither a key nor a value).
inline engine::Value GOLD_PAIRINGS = engine::struct_create();

// A new CollectibleCountCache of the tier, marked as needing a refresh, all counts 0.
engine::Value collectible_count_cache_new(const engine::Value& tier);
// The tier's cache, as it stands (no refresh).
engine::Value collectible_count_cache_get(const engine::Value& tier);
// A new cache at every index of TIER_INFO; the kept grand total is dropped as well.
void collectible_count_cache_reset();
// Marks the tier's cache stale and drops the kept grand total.
void collectible_count_cache_invalidate(const engine::Value& tier);
// COLLECTIBLES_BY_TIER becomes a new array of one new empty struct per entry of TIER_INFO
// (entry 0 included), and the count caches are reset.
void collectibles_by_tier_reset();
// When the tier's cache (TIER when undefined) is stale: recounts over COLLECTIBLE_IDS the
// discoveries (judged in tier 1) and the tier's silver and gold stars into `totals`, and the same
// without this run's changes into `excluding_current`.
void collectible_count_refresh(const engine::Value& tier = engine::undefined);
// The state's count ("discovered", "silver_star", "gold_star" or "total") of the tier, refreshed
// first; without this run's changes when excluding_current.
double collectibles_get_num_earned_for_tier(const engine::Value& tier, const engine::Value& state,
                                            bool excluding_current = false);
// The number of collectibles discovered (tier 1's count).
double collectibles_get_num_discovered(bool excluding_current = false);
double collectibles_get_num_silver_stars_tier(bool excluding_current = false,
                                              const engine::Value& tier = engine::undefined);
double collectibles_get_num_gold_stars_tier(bool excluding_current = false,
                                            const engine::Value& tier = engine::undefined);
// The sum of totals.total over tiers 1 and up, kept in COLLECTIBLES_TOTAL_EARNED.
double collectibles_get_total_earned();
// Records every pairing of the roster's dude types ("basic" left out) in GOLD_PAIRINGS, each
// once. Each type becomes a number once, its pairings a row of flags: the cost is the roster's
// length plus its distinct types squared (each pairs with each).
void gold_pairings_record_roster(const engine::Value& dude_type_roster);
// Every best run whose best_round reached its tier's (`rank`, tier 1 without one) gold-star round
// records its roster.
void gold_pairings_backfill_best_runs();

}  // namespace skirmada
