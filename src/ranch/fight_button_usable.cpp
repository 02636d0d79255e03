/*
 * Walks a fixed table of checks against live game state and turns the first refusal into a false
 * result, optionally with a toast. Each row pairs a predicate with the text key and portrait to
 * show, so adding a blocker means adding a row. Nothing is cached between calls: frames and
 * globals are read afresh each time. Row position matters, since with both the food dude's frame
 * and the shop open, only the hungry message appears.
 */
#include "src/ranch/fight_button_usable.h"

#include "src/core/data/array_basics.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/promoter.h"
#include "src/ranch/returning_visitors.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/visitor_portraits.h"
#include "src/settings/skd_settings.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

struct Check {
  // A plain function pointer, so the table's lambdas cannot capture and must read globals when
  // called.
  bool (*refuses)();
  const char* key;
  // Called only when a toast is shown, so building the table fetches no portrait.
  Value (*portrait)();
};

bool open(const char* id) { return tl_exists(id); }

// In order; the first that refuses decides. Within a row the frame comes before the predicate.
const Check kChecks[] = {
    {[] { return open("food_dude_ui") || open("food_dude_selector"); }, "ranch_error_hungry",
     ranch_food_dude_portrait},
    {[] { return !array_empty(PROMOTER_RELICS); }, "ranch_error_promoter_prize",
     ranch_promoter_portrait},
    // Only his offer: the popup after a lost match has already settled the visit.
    {[] { return open("promoter_ui"); }, "ranch_error_promoter", ranch_promoter_portrait},
    {[] { return open("scavenger_returning_popup") || returning_scavenger_can_spawn(); },
     "scavenger_prompt_grab_relics", ranch_scavenger_portrait},
    {[] { return open("scavenger_ui"); }, "scavenger_prompt_cant_fight", ranch_scavenger_portrait},
    {[] { return open("business_dude_profit_ui") || returning_business_can_spawn(); },
     "ranch_error_collect_profits", ranch_business_dude_portrait},
    {[] { return open("business_dude_ui"); }, "ranch_error_cant_fight_business",
     ranch_business_dude_portrait},
    {[] {
       // The second half refuses even while the popup is not open; it is skipped when the popup
       // is.
       return open("dude_trainer_returning_zuvov_popup") || returning_dude_trainer_can_spawn();
     },
     "ranch_error_dont_forget_trained_zuvov", ranch_dude_trainer_portrait},
    {[] { return open("dude_trainer_ui"); }, "ranch_error_dont_be_rude",
     ranch_dude_trainer_portrait},
    {[] { return open("smuggler_ui"); }, "ranch_error_smuggler", ranch_smuggler_portrait},
    {[] { return open("smuggler_return_ui") || returning_smuggler_can_spawn(); },
     "ranch_error_smuggler_prize", ranch_smuggler_portrait},
    {[] { return open("ranch_shop_ui") && !static_cast<bool>(CAN_FIGHT_WHILE_SHOPPING); },
     "ranch_error_cant_fight_shopping", ranch_merchant_portrait},
};

}  // namespace

bool fight_button_usable(const Value& show_message) {
  // Undefined counts as true; a false value silences the toast but leaves the result unchanged.
  const bool show = show_message.is_undefined() || static_cast<bool>(show_message);
  for (const Check& check : kChecks) {
    if (!check.refuses()) continue;
    if (show)
      skd_infostream_spawn(Value(loctext(check.key)), 13887992, check.portrait(), undefined);
    return false;
  }
  return true;
}

}  // namespace skirmada
