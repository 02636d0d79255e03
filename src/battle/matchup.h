#pragma once
// Matchups: the battles the ranch offers each round. The difficulty curve sizes a round's enemy
// budget; a Matchup spends it on enemies of one of six kinds, avoiding the enemy types of the
// other offers of the round and the sets of the round before; the one chosen is fought as
// CURRENT_MATCHUP.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The budget of a round: round x 0.65 x 1.026^(round - 1); below round 100 also x (1 + 0.02 x
// (round - 60)) past round 60, x (1 + 0.03 x floor(round / 20)), and x 2.25 for a challenge.
double round_get_difficulty_score(const engine::Value& round,
                                  const engine::Value& challenge = engine::undefined);
// The first round from 1 whose score (same challenge flag) is not below the score; a score that
// is not a finite number gives round 1.
double difficulty_score_get_round(const engine::Value& score,
                                  const engine::Value& challenge = engine::undefined);

class Matchup : public engine::Struct {
 public:
  engine::Value week;
  engine::Value challenge = false;
  engine::Value difficulty_score = 0;  // the budget while generating, then the real difficulty
  engine::Value tier;
  engine::Value enemies;          // enemy type id -> count
  engine::Value arena_modifiers;  // arena modifier ids
  engine::Value payout = 0;
  engine::Value type_force;  // a kind generation must use, or undefined
  engine::Value type = "brawl";
  engine::Value promoter = false;

  // Sets the budget (tier mutator and a 5 % variation included) and payout, then generates up
  // to 20 enemy sets until one passes the uniqueness and repeat checks (one set when
  // avoid_repeats is false), and finally scores the enemies that stand.
  explicit Matchup(const engine::Value& week = engine::undefined,
                   const engine::Value& challenge = engine::undefined,
                   const engine::Value& avoid_repeats = engine::undefined,
                   const engine::Value& promoter = engine::undefined,
                   const engine::Value& tier = engine::undefined,
                   const engine::Value& type_force = engine::undefined);
  static const engine::StructType& type_info();

  // One candidate enemy set for the budget in difficulty_score; sets `type` (and, on a boss
  // round, the arena modifiers). Undefined for a forced kind generation does not know.
  engine::Value _generate_matchup();
  // Whether the enemy types equal those of a matchup of PRIOR_MATCHUPS.
  bool _matchup_is_repeat(const engine::Value& enemies_map) const;
  // Whether no enemy type is shared with another matchup of MATCHUPS.
  bool _matchup_is_unique(const engine::Value& enemies_map) const;
};

// This round's offers, last round's (for the repeat check) and the one being fought.
inline engine::Value MATCHUPS = engine::array_create(0);
inline engine::Value PRIOR_MATCHUPS = engine::array_create(0);
inline engine::Value CURRENT_MATCHUP;

// The names of an enemies map, sorted, so that two maps of the same types list the same names.
engine::Value matchup_enemy_names(const engine::Value& enemies_map);
// Sets the record's difficulty_score to the sum of count x difficulty_index over its enemies;
// ids that name no enemy type are logged and skipped.
void matchup_calculate_difficulty_score(const engine::Value& matchup);
// The enemy types of the tier available in the round (WEEK and TIER when undefined), from their
// starting to their ending round inclusive, in table order.
engine::Value enemies_get_available_for_round(const engine::Value& round = engine::undefined,
                                              const engine::Value& tier = engine::undefined);
// For a caller that generates many matchups of one round and tier while nothing changes the
// enemy types: while it lives, enemies_get_available_for_round for that round and tier gives
// the list taken when it was made (the same array each time, which its readers do not change).
class AvailableEnemiesKept {
 public:
  AvailableEnemiesKept(const engine::Value& round, const engine::Value& tier);
  ~AvailableEnemiesKept();
  AvailableEnemiesKept(const AvailableEnemiesKept&) = delete;
  AvailableEnemiesKept& operator=(const AvailableEnemiesKept&) = delete;

 private:
  friend engine::Value enemies_get_available_for_round(const engine::Value&, const engine::Value&);
  engine::Value round_, tier_, list_;
  AvailableEnemiesKept* outer_;
};
// Fit options {type, quantity, diff_from_budget, diff_from_range, diff_sort_key} for spending
// the budget on one type, nearest to the count range first, then nearest to the budget; past
// the first `keep` only options inside the range stay.
engine::Value matchup_get_enemies_to_fit(const engine::Value& types, const engine::Value& budget,
                                         const engine::Value& min, const engine::Value& max,
                                         const engine::Value& keep = engine::undefined);

// Replaces the contents of MATCHUPS with the round's offers: one on round 1 and boss rounds,
// else a plain one and then a challenge that avoids the first one's enemy types.
void matchups_generate_for_week(const engine::Value& week);
// Makes the matchup the coming battle: its enemy records, its arena modifiers (a copy) as the
// active ones, CURRENT_MATCHUP, the arena size of WEEK, the round's rewards rolled and saved
// once, the promoter state reset outside the promoter's rounds and fight, then the battle room.
void matchup_begin(const engine::Value& matchup);

}  // namespace skirmada
