#include "src/ranch/scavenger.h"

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"
#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/run/scavenger_offers.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

bool scavenger_can_spawn() {
  return round_has_scavenger(WEEK) && Value(array_length(SCAVENGER_OFFERS)) >= SCAVENGER_NUM_OFFERS;
}

void scavenger_spawn() {
  ranch_visitor_popup_spawn("scavenger_ui", ranch_scavenger_portrait(), "sfx_ui_scavenger_show",
                            "sfx_ui_scavenger_dismiss");
}

bool returning_scavenger_can_spawn() {
  return round_has_returning_scavenger(WEEK) && !array_empty(SCAVENGER_OFFERS_ACCEPTED);
}

void scavenger_returning_popup_spawn() {
  ranch_visitor_popup_spawn("scavenger_returning_popup", ranch_scavenger_portrait(),
                            "sfx_ui_scavenger_show", "sfx_ui_scavenger_claim_prize");
}

}  // namespace skirmada
