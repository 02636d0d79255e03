#pragma once
// The run save "save_data.json": the snapshot of the run in progress. GameplaySaveContents holds
// the file's 48 keys, taken from the run globals at construction; matchups are kept as
// MatchupSaveData, dudes as their type, health fraction and knock-out rounds.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class MatchupSaveData : public engine::Struct {
 public:
  engine::Value week, enemies, challenge, arena_modifiers;

  MatchupSaveData() : Struct(type_info()) {}
  // The matchup's round and challenge flag, and deep copies of its enemies and arena modifiers
  // (an empty array when it has none).
  explicit MatchupSaveData(const engine::Value& matchup);
  static const engine::StructType& type_info();
};

class GameplaySaveContents : public engine::Struct {
 public:
  engine::Value current_run_id, version, week, rank, ranch_shop_items, dude_juice_used_this_run,
      consumables_used_in_boss_fight, smuggler_family, smuggler_relics_chosen,
      free_dude_juice_acquired, custom_flyers_posted, scoreboard_stats, scoreboard_dude_seconds,
      scoreboard_enemy_counts, scoreboard_dude_states, trinkets_equipped, promoter_matchup,
      promoter_prior_dude_states, promoter_state, promoter_fighting, promoter_relics,
      food_dude_options, food_dude_option_selected, food_consumed, food, cash, run_stats,
      flyers_posted, relics_owned, relic_order, consumables_owned, scavenger_offers,
      scavenger_offers_accepted, game_mode, boss_fights_for_rounds, collectible_changes_by_tier,
      roster_order, round_end_rewards, shop_rerolls_used, shop_next_reroll_free,
      ranch_popup_showing, coupon_relics, dude_training_types_available, item_acquisition_order,
      business_dude_investment, zuvov_training, matchups, zuvov;

  // The 48 keys from the run globals, in the file's order.
  GameplaySaveContents();
  static const engine::StructType& type_info();
};

// A saved dude of the roster dude: {type, hp_percent (hp / hpmax, 0 when hpmax is 0),
// knockout_rounds}.
engine::Value dude_save_data(const engine::Value& dude);

}  // namespace skirmada
