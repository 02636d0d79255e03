#pragma once
// The collectible records per tier, their cached counts, this run's collectible changes per tier
// and the gold pairings. The collectible states themselves (stars earned, rounds played) come
// with the meta-progression; until then the records are what the profile holds.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Indexed by tier number (entry 0 belongs to no tier): thing id -> CollectableInfo {id,
// silver_star, gold_star, best_round, rounds_played}. An id with a record is discovered there.
inline engine::Value COLLECTIBLES_BY_TIER = engine::array_create(0);
// Indexed by tier number: CollectibleCountCache {tier, needs_refresh, excluding_current, totals}.
inline engine::Value COLLECTIBLE_COUNTS_CACHED = engine::array_create(0);
// Indexed by tier number: this run's collectible-change record of that tier.
inline engine::Value COLLECTIBLE_CHANGES_BY_TIER = engine::array_create(0);
// Dude type id -> the other dude type ids that shared a roster with it in a run that reached its
// tier's gold-star round ("basic" is neither a key nor a value).
inline engine::Value GOLD_PAIRINGS = engine::struct_create();

// A new CollectibleCountCache of the tier, marked as needing a refresh.
engine::Value collectible_count_cache_new(const engine::Value& tier);
// COLLECTIBLES_BY_TIER becomes a new array of one new empty struct per entry of TIER_INFO
// (entry 0 included), and every tier index gets a new count cache.
void collectibles_by_tier_reset();
// Empties COLLECTIBLE_CHANGES_BY_TIER (in place) and refills it with one new empty record per
// entry of TIER_INFO.
void collectible_changes_reset();
// When the tier's cache (TIER when undefined) needs a refresh: counts the tier's records that are
// discovered, hold the silver star and hold the gold star, into `totals` (and the same without
// this run's changes into `excluding_current`), and marks the cache refreshed.
void collectible_count_refresh(const engine::Value& tier = engine::undefined);
// True when the collectible's record in the tier (TIER when undefined) holds its gold star; with
// exclude_this_run, a star first gained in this run does not count.
bool collectible_has_gold_star(const engine::Value& id,
                               const engine::Value& exclude_this_run = engine::undefined,
                               const engine::Value& tier = engine::undefined);
// Records every pairing of the roster's dude types ("basic" left out) in GOLD_PAIRINGS, each
// once.
void gold_pairings_record_roster(const engine::Value& dude_type_roster);
// Every best run whose best_round reached its tier's (`rank`) gold-star round records its roster.
void gold_pairings_backfill_best_runs();

}  // namespace skirmada
