/*
 * Builds the snapshot of the run in progress from the run globals. Constructing
 * GameplaySaveContents does the work: most globals are assigned to their fields as they stand,
 * while matchups are rebuilt as MatchupSaveData and the dudes named in ZUVOV are reduced by
 * dude_save_data to a few values. The two type_info functions list the fields that belong to each
 * struct. The code reads the globals without setting them and does no file access itself, so the
 * snapshot shows the state at the moment of construction.
 */
#include "src/run/run_save.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "src/battle/bosses.h"
#include "src/battle/economy.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/scoreboard.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/returning_visitors.h"
#include "src/run/game_modes.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/run_stats.h"
#include "src/run/scavenger_offers.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

// The static local is built on the first call and shared by all instances, since each constructor
// hands it to the Struct base. A member added to the class has to be listed here too, or the type
// does not know it as a field.
const StructType& MatchupSaveData::type_info() {
  static const StructType t(
      "MatchupSaveData", nullptr,
      {ENGINE_FIELD(MatchupSaveData, week), ENGINE_FIELD(MatchupSaveData, enemies),
       ENGINE_FIELD(MatchupSaveData, challenge), ENGINE_FIELD(MatchupSaveData, arena_modifiers)},
      struct_factory<MatchupSaveData>);
  return t;
}

// Delegates to the default constructor so that the Struct base has its type before the fields are
// filled.
MatchupSaveData::MatchupSaveData(const Value& matchup) : MatchupSaveData() {
  week = matchup["week"];
  // The clone cuts the snapshot off from the live matchup: enemies changed after this point do not
  // change in the save.
  enemies = variable_clone(matchup["enemies"]);
  challenge = matchup["challenge"];
  const Value mods = matchup["arena_modifiers"];
  // Only undefined is replaced by the empty array; modifiers that are present are cloned, even
  // when they are an empty array themselves.
  arena_modifiers = mods.is_undefined() ? array_create(0) : variable_clone(mods);
}

// The list here and the assignments in the constructor belong together: a key listed here but not
// assigned there would be saved without the run's value.
const StructType& GameplaySaveContents::type_info() {
  using G = GameplaySaveContents;
  static const StructType t("GameplaySaveContents", nullptr,
                            {ENGINE_FIELD(G, current_run_id),
                             ENGINE_FIELD(G, version),
                             ENGINE_FIELD(G, week),
                             ENGINE_FIELD(G, rank),
                             ENGINE_FIELD(G, ranch_shop_items),
                             ENGINE_FIELD(G, dude_juice_used_this_run),
                             ENGINE_FIELD(G, consumables_used_in_boss_fight),
                             ENGINE_FIELD(G, smuggler_family),
                             ENGINE_FIELD(G, smuggler_relics_chosen),
                             ENGINE_FIELD(G, free_dude_juice_acquired),
                             ENGINE_FIELD(G, custom_flyers_posted),
                             ENGINE_FIELD(G, scoreboard_stats),
                             ENGINE_FIELD(G, scoreboard_dude_seconds),
                             ENGINE_FIELD(G, scoreboard_enemy_counts),
                             ENGINE_FIELD(G, scoreboard_dude_states),
                             ENGINE_FIELD(G, trinkets_equipped),
                             ENGINE_FIELD(G, promoter_matchup),
                             ENGINE_FIELD(G, promoter_prior_dude_states),
                             ENGINE_FIELD(G, promoter_state),
                             ENGINE_FIELD(G, promoter_fighting),
                             ENGINE_FIELD(G, promoter_relics),
                             ENGINE_FIELD(G, food_dude_options),
                             ENGINE_FIELD(G, food_dude_option_selected),
                             ENGINE_FIELD(G, food_consumed),
                             ENGINE_FIELD(G, food),
                             ENGINE_FIELD(G, cash),
                             ENGINE_FIELD(G, run_stats),
                             ENGINE_FIELD(G, flyers_posted),
                             ENGINE_FIELD(G, relics_owned),
                             ENGINE_FIELD(G, relic_order),
                             ENGINE_FIELD(G, consumables_owned),
                             ENGINE_FIELD(G, scavenger_offers),
                             ENGINE_FIELD(G, scavenger_offers_accepted),
                             ENGINE_FIELD(G, game_mode),
                             ENGINE_FIELD(G, boss_fights_for_rounds),
                             ENGINE_FIELD(G, collectible_changes_by_tier),
                             ENGINE_FIELD(G, roster_order),
                             ENGINE_FIELD(G, round_end_rewards),
                             ENGINE_FIELD(G, shop_rerolls_used),
                             ENGINE_FIELD(G, shop_next_reroll_free),
                             ENGINE_FIELD(G, ranch_popup_showing),
                             ENGINE_FIELD(G, coupon_relics),
                             ENGINE_FIELD(G, dude_training_types_available),
                             ENGINE_FIELD(G, item_acquisition_order),
                             ENGINE_FIELD(G, business_dude_investment),
                             ENGINE_FIELD(G, zuvov_training),
                             ENGINE_FIELD(G, matchups),
                             ENGINE_FIELD(G, zuvov)},
                            struct_factory<GameplaySaveContents>);
  return t;
}

// Stores health relative to the maximum instead of as points: hp 30 with hpmax 120 gives 0.25.
// Health or a maximum that is not numeric counts as 0, which also makes the fraction 0. The result
// is not clamped, so hp 150 with hpmax 120 gives 1.25.
Value dude_save_data(const Value& dude) {
  const double hp = dude["hp"].is_numeric() ? real(dude["hp"]) : 0;
  const Value stats = dude["stats"];
  // A dude without a stats struct is not indexed any further; its maximum stays undefined and
  // becomes 0 below.
  const Value hpmax = stats.is_struct_value() ? stats["hpmax"] : Value();
  const double m = hpmax.is_numeric() ? real(hpmax) : 0;
  // The test for 0 prevents the division by zero, and the finite test turns a quotient spoiled by
  // an infinite or NaN operand into 0, so the save holds a plain number.
  const double fraction = m != 0 && std::isfinite(hp / m) ? hp / m : 0;
  // Despite its key, hp_percent runs from 0 to 1 for ordinary health, not to 100; a reader
  // multiplies it by the maximum to get points back.
  return struct_create({{"type", dude["type"]},
                        {"hp_percent", fraction},
                        {"knockout_rounds", dude["knockout_rounds"]}});
}

// Each field is filled from the run globals, and a few keys differ from the global's name: rank
// comes from TIER, custom_flyers_posted from ENSEMBLE_FLYERS_POSTED and relic_order from
// RELIC_ACQUISITION_ORDER. Code that restores the run has to use the same pairs.
GameplaySaveContents::GameplaySaveContents() : Struct(type_info()) {
  current_run_id = CURRENT_RUN_ID;
  // The version is that of the running build, so saving a run again stamps it with the build that
  // saved it last.
  version = BUILD_VERSION;
  week = WEEK;
  rank = TIER;
  ranch_shop_items = RANCH_SHOP_ITEMS;
  dude_juice_used_this_run = DUDE_JUICE_USED_THIS_RUN;
  consumables_used_in_boss_fight = CONSUMABLES_USED_IN_BOSS_FIGHT;
  smuggler_family = SMUGGLER_FAMILY;
  smuggler_relics_chosen = SMUGGLER_RELICS_CHOSEN;
  free_dude_juice_acquired = FREE_DUDE_JUICE_ACQUIRED;
  custom_flyers_posted = ENSEMBLE_FLYERS_POSTED;
  scoreboard_stats = SCOREBOARD_STATS;
  scoreboard_dude_seconds = SCOREBOARD_DUDE_SECONDS;
  scoreboard_enemy_counts = SCOREBOARD_ENEMY_COUNTS;
  scoreboard_dude_states = SCOREBOARD_DUDE_STATES;
  trinkets_equipped = TRINKETS_EQUIPPED;
  // Without a promoter matchup the field stays undefined. The check comes first because the
  // MatchupSaveData constructor indexes its argument.
  promoter_matchup = PROMOTER_MATCHUP.is_undefined()
                         ? Value()
                         : Value(struct_new<MatchupSaveData>(PROMOTER_MATCHUP));
  promoter_prior_dude_states = PROMOTER_PRIOR_DUDE_STATES;
  promoter_state = PROMOTER_STATE;
  promoter_fighting = PROMOTER_FIGHTING;
  promoter_relics = PROMOTER_RELICS;
  food_dude_options = FOOD_DUDE_OPTIONS;
  food_dude_option_selected = FOOD_DUDE_OPTION_SELECTED;
  food_consumed = FOOD_CONSUMED;
  food = FOOD;
  cash = CASH;
  run_stats = RUN_STATS;
  flyers_posted = FLYERS_POSTED;
  relics_owned = RELICS_OWNED;
  relic_order = RELIC_ACQUISITION_ORDER;
  consumables_owned = CONSUMABLES_OWNED;
  scavenger_offers = SCAVENGER_OFFERS;
  scavenger_offers_accepted = SCAVENGER_OFFERS_ACCEPTED;
  game_mode = GAME_MODE;
  boss_fights_for_rounds = BOSS_FIGHTS_FOR_ROUNDS;
  collectible_changes_by_tier = COLLECTIBLE_CHANGES_BY_TIER;
  roster_order = ROSTER_ORDER;
  round_end_rewards = ROUND_END_REWARDS;
  shop_rerolls_used = SHOP_REROLLS_USED;
  shop_next_reroll_free = SHOP_NEXT_REROLL_FREE;
  ranch_popup_showing = RANCH_POPUP_SHOWING;
  coupon_relics = COUPON_RELICS;
  dude_training_types_available = DUDE_TRAINING_TYPES_AVAILABLE;
  item_acquisition_order = ITEM_ACQUISITION_ORDER;
  business_dude_investment = BUSINESS_DUDE_INVESTMENT;
  zuvov_training = ZUVOV_TRAINING;
  // A new array is filled, so MATCHUPS itself is left alone. Entries keep their positions, and a
  // MATCHUPS that is not an array yields an empty list.
  matchups = array_create(0);
  if (MATCHUPS.is_array()) {
    for (double i = 0; i < array_length(MATCHUPS); ++i) {
      array_push(matchups, Value(struct_new<MatchupSaveData>(MATCHUPS.at(int64_t(i)))));
    }
  }
  zuvov = struct_create();
  // Only the keys of ZUVOV are used; the dude behind each id comes from dude_get.
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    const Value dude = dude_get(Value(id));
    // An id for which dude_get returns no struct is left out, so the save can hold fewer dudes
    // than ZUVOV has keys.
    if (dude.is_struct_value()) struct_set(zuvov, id, dude_save_data(dude));
  }
}

}  // namespace skirmada
