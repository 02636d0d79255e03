#pragma once
// Difficulty tiers and their mutators. TIER_INFO holds the three TierInfo records at indices 1 to
// 3 (index 0 holds none); a rule that a tier changes reads TIER_INFO[TIER].mutators by mutator
// id and takes an absent id as 0. Each tier's `mutators` also holds every mutator of the tier
// below that it does not set itself.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TierInfo : public engine::Struct {
 public:
  engine::Value tier_number;
  engine::Value icon;
  engine::Value winning_round = 105;  // the round of the tier's gold stars
  engine::Value mutators;             // mutator id -> value; sparse

  TierInfo() : Struct(type_info()) {}
  // An undefined winning round is 105, undefined mutators an empty record. Reads the tier below
  // from TIER_INFO to inherit the mutators it does not set.
  TierInfo(const engine::Value& tier_number, const engine::Value& icon,
           const engine::Value& winning_round = engine::undefined,
           const engine::Value& mutators = engine::undefined);
  static const engine::StructType& type_info();
};

class TierMutator : public engine::Struct {
 public:
  engine::Value id;
  engine::Value text;  // the text key of the description: "tier_mutator_" + id

  TierMutator() : Struct(type_info()) {}
  // Registers the text under the sort key "tiers" (which stays set) and enters itself in
  // TIER_MUTATORS and TIER_MUTATOR_IDS.
  TierMutator(const engine::Value& id, const engine::Value& english_text);
  static const engine::StructType& type_info();
};

inline engine::Value TIER = 1;  // the run's tier, set through tier_set
inline engine::Value TIER_INFO = engine::array_create(0);
// One flag per index of TIER_INFO: whether that tier may be chosen.
inline engine::Value TIERS_UNLOCKED = engine::array_create(0);
inline engine::Value TIER_MUTATORS = engine::struct_create();     // id -> TierMutator
inline engine::Value TIER_MUTATOR_IDS = engine::array_create(0);  // in registration order

// The ten mutators, in their fixed order.
void init_tier_mutators();
// The mutators, then the three tiers (winning rounds 105, 110 and 115); echoes them and sets
// TIERS_UNLOCKED to [true, true, false, false].
void init_tiers();
// TIER = the tier (rounded down; 1 when not a number) clamped to 1 .. length of TIER_INFO - 1;
// COLLECTIBLES becomes that tier's entry of COLLECTIBLES_BY_TIER.
void tier_set(const engine::Value& tier);
// The tier's icon sprite (tiers 1 to 3).
engine::Value tier_get_icon(const engine::Value& tier);
// The TierMutator of the id, or undefined.
engine::Value tier_mutator_get(const engine::Value& id);

}  // namespace skirmada
