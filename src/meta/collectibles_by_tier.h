#pragma once
// The cached collectible counts per tier and the gold pairings (the records per tier and this
// run's changes are in collectibles.h). The collectible states themselves (stars earned, rounds
// played) come with the meta-progression; until then the records are what the profile holds.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Indexed by tier number: CollectibleCountCache {tier, needs_refresh, excluding_current, totals}.
inline engine::Value COLLECTIBLE_COUNTS_CACHED = engine::array_create(0);
// Dude type id -> the other dude type ids that shared a roster with it in a run that reached its
// tier's gold-star round ("basic" is neither a key nor a value).
inline engine::Value GOLD_PAIRINGS = engine::struct_create();

// A new CollectibleCountCache of the tier, marked as needing a refresh.
engine::Value collectible_count_cache_new(const engine::Value& tier);
// COLLECTIBLES_BY_TIER becomes a new array of one new empty struct per entry of TIER_INFO
// (entry 0 included), and every tier index gets a new count cache.
void collectibles_by_tier_reset();
// When the tier's cache (TIER when undefined) needs a refresh: counts the tier's records that are
// discovered, hold the silver star and hold the gold star, into `totals` (and the same without
// this run's changes into `excluding_current`), and marks the cache refreshed.
void collectible_count_refresh(const engine::Value& tier = engine::undefined);
// Records every pairing of the roster's dude types ("basic" left out) in GOLD_PAIRINGS, each
// once. Each type becomes a number once, its pairings a row of flags: the cost is the roster's
// length plus its distinct types squared (each pairs with each).
void gold_pairings_record_roster(const engine::Value& dude_type_roster);
// Every best run whose best_round reached its tier's (`rank`) gold-star round records its roster.
void gold_pairings_backfill_best_runs();

}  // namespace skirmada
