/*
 * Puts the run's global state back to where a new run begins: flags and counters get fixed values,
 * records and lists get emptied or new containers, and subsystems with state of their own are
 * reset through their clear calls. The numbered steps run straight through, with no early exit and
 * no result. load_progress runs the whole sequence before it reads a save, and it runs again when
 * that save is refused, raises or has no conscious dude, so these values are also what a failed
 * load leaves behind.
 */
#include "src/run/progress_clear.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/animal.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/economy.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/scoreboard.h"
#include "src/core/data/struct_fields.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/unlockables.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/returning_visitors.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/run_stats.h"
#include "src/run/scavenger_offers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

void progress_clear() {
  scoreboard_data_reset();                    // 1
  collectible_changes_reset();                // 2
  // Set early, since the round predicates read WEEK when they are given no round, and
  // ranch_shop_populate below runs under the new value. play_game also takes a WEEK of 1 to mean
  // that there is no run to resume and opens the new-run dialog.
  WEEK = 1;                                   // 3
  DUDE_JUICE_USED_THIS_RUN = false;           // 4
  CONSUMABLES_USED_IN_BOSS_FIGHT = false;     // 5
  CURRENT_RUN_ID = run_generate_random_id();  // 6
  BOSS_FIGHTS_FOR_ROUNDS = struct_create();   // 7
  CURRENT_MATCHUP = undefined;                // 8
  ITEM_ACQUISITION_ORDER = array_create(0);   // 9
  ENSEMBLE_FLYERS_POSTED = array_create(0);   // 10
  trinkets_clear();                           // 11
  if (!FOOD_DUDE_OPTIONS.is_array()) FOOD_DUDE_OPTIONS = array_create(0);
  array_resize(FOOD_DUDE_OPTIONS, 0);               // 12
  // -1 stands for no meal chosen; any other value is a position in FOOD_DUDE_OPTIONS, so it goes
  // back to -1 together with the emptied list.
  FOOD_DUDE_OPTION_SELECTED = -1;                   // 13
  FOOD_CONSUMED = false;                            // 14
  FOOD = struct_create();                           // 15
  FOOD_IDS = array_create(0);                       // 16
  PROMOTER_MATCHUP = undefined;                     // 17
  PROMOTER_PRIOR_DUDE_STATES = struct_create();     // 18
  PROMOTER_STATE = 0;                               // 19
  PROMOTER_FIGHTING = false;                        // 20
  PROMOTER_RELICS = array_create(0);                // 21
  FLYERS_POSTED = array_create(0);                  // 22
  COUPON_RELICS = array_create(0);                  // 23
  SHOP_REROLLS_USED = 0;                            // 24
  SHOP_NEXT_REROLL_FREE = false;                    // 25
  RANCH_POPUP_SHOWING = true;                       // 26
  SMUGGLER_FAMILY = undefined;                      // 27
  SMUGGLER_RELICS_CHOSEN = array_create(0);         // 28
  // restore pushes the saved matchups onto this list one at a time, so a list left filled here
  // would put the old run's matchups ahead of the loaded ones.
  MATCHUPS = array_create(0);                       // 29
  FREE_DUDE_JUICE_ACQUIRED = false;                 // 30
  CASH = MATCHUP_PAYOUT_BASE;                       // 31
  ZUVOV_TRAINING = struct_create();                 // 32
  RUN_STATS = struct_create();                      // 33
  DUDE_TRAINING_TYPES_AVAILABLE = array_create(0);  // 34
  BUSINESS_DUDE_INVESTMENT = 0;                     // 35
  ROUND_END_REWARDS = struct_create();              // 36
  SCAVENGER_OFFERS = array_create(0);               // 37
  SCAVENGER_OFFERS_ACCEPTED = array_create(0);      // 38
  consumables_clear();                              // 39
  arena_modifiers_clear();                          // 40
  ranch_shop_populate(undefined);                   // 41
  zuvov_clear();                                    // 42
  animals_clear();                                  // 43
  relics_clear();                                   // 44
  unlockables_add_to_run_start();                   // 45
  if (static_cast<bool>(START_WITH_DICE)) {         // 46
    // A later load does not stack on these five: restore replaces CONSUMABLES_OWNED as a whole.
    struct_increment(CONSUMABLES_OWNED, "cons_pocket_dice", 5, undefined);
  }
}

}  // namespace skirmada
