#pragma once
// The collectible records beyond the registry: the record type, the star rules' constants, this
// run's change record, the record queries, the setters under the credit rule and the earning of
// rounds played, best rounds and stars.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One collectible's record in one tier.
class CollectableInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value silver_star = false;
  engine::Value gold_star = false;
  engine::Value best_round = 0;
  engine::Value rounds_played = 0;

  CollectableInfo() : Struct(type_info()) {}
  explicit CollectableInfo(const engine::Value& collectible_id);
  static const engine::StructType& type_info();
};

// The kind of a collectible id.
enum CollectibleType { DUDE_TYPE = 0, TRINKET = 1, RELIC = 2 };

// The round from which a collectible in play earns its silver star.
inline const engine::Value SILVER_STAR_ROUND = 60;
// Dudes of a type needed on the roster for the type's silver star and its gold star.
inline const engine::Value DUDE_SILVER_ROSTER_REQUIREMENT = 10;
inline const engine::Value DUDE_MASTERY_ROSTER_REQUIREMENT = 15;

// Every collectible id, key -> true: the one lookup that tells whether an id is a collectible.
inline engine::Value COLLECTIBLE_IDS_STRUCT = engine::struct_create();
// Display rows of the run-end changes: a dude type id -> [[id]]; a relic group that is the first
// group of a collectible relic -> rows of at most 8 relic ids in RELIC_IDS order.
inline engine::Value COLLECTIBLE_CHANGE_ROWS = engine::struct_create();

// A new CollectableInfo of the id, as a value.
engine::Value collectable_info_new(const engine::Value& id);
// The icon of the trinket, dude type or relic with the id (looked up in that order); undefined
// for any other id.
engine::Value collectible_get_sprite(const engine::Value& id);

// --- This run's change record -----------------------------------------------------------------
// The tier's element of COLLECTIBLE_CHANGES_BY_TIER (the live struct; TIER when undefined).
engine::Value collectible_changes_get(const engine::Value& tier = engine::undefined);
// Notes that the state is new in the tier this run; marks the tier's count cache stale.
void collectible_change_set_new(const engine::Value& id, const engine::Value& state,
                                const engine::Value& tier);
// Whether the tier's change record (tier 1's for "discovered") marks the state new for the id.
bool collectible_has_new_state_this_run(const engine::Value& id, const engine::Value& state,
                                        const engine::Value& tier = engine::undefined);
bool collectible_is_newly_discovered(const engine::Value& id);
bool collectible_has_new_silver_star(const engine::Value& id);
bool collectible_has_new_gold_star(const engine::Value& id);

// --- Queries ----------------------------------------------------------------------------------
// "gold_star", "silver_star", "discovered" or "none": the highest state held in the tier
// (discovery judged in tier 1).
engine::Value collectible_get_state(const engine::Value& id, bool excluding_current = false,
                                    const engine::Value& tier = engine::undefined);
// The id's record in the tier (TIER when undefined), created when missing; creating it marks the
// count caches of the tier and every lower tier stale.
engine::Value collectible_get(const engine::Value& id,
                              const engine::Value& tier = engine::undefined);
// best_round and rounds_played of the id's record in COLLECTIBLES, 0 without one.
engine::Value collectible_get_best_round(const engine::Value& id);
engine::Value collectible_get_rounds_played(const engine::Value& id);
double collectibles_get_num_ids();

// --- Setters ----------------------------------------------------------------------------------
// In the battle or ranch room: whether WEEK is at most the tier's gold-star round; else true.
bool collectibles_can_earn_credit();
// Awards the star in the tier (TIER when undefined) and, unless propagated, in every lower tier;
// the gold star then awards the silver star too. Notes each newly earned star.
void collectible_set_silver_star(const engine::Value& id,
                                 const engine::Value& tier = engine::undefined,
                                 bool propagated = false);
void collectible_set_gold_star(const engine::Value& id,
                               const engine::Value& tier = engine::undefined,
                               bool propagated = false);

// --- Earning ----------------------------------------------------------------------------------
// One more round played for the id in COLLECTIBLES (no credit check, no change, no cache).
void collectible_increment_rounds_played(const engine::Value& id);
// Roster types, then equipped trinkets, then owned relics.
void collectibles_increment_rounds_played();
// Raises the id's best round to the round and awards the stars the round and roster allow.
void collectible_set_best_round(const engine::Value& id, const engine::Value& round);

}  // namespace skirmada
