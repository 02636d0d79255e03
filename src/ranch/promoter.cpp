#include "src/ranch/promoter.h"

#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"

namespace skirmada {

using namespace engine;

void promoter_reset() {
  if (struct_names_count(PROMOTER_PRIOR_DUDE_STATES) > 0) {
    PROMOTER_PRIOR_DUDE_STATES = struct_create();
  }
  PROMOTER_FIGHTING = false;
  PROMOTER_MATCHUP = undefined;
  PROMOTER_STATE = 0;
  PROMOTER_RELICS = array_create(0);
}

void promoter_spawn() {
  ranch_visitor_popup_spawn("promoter_ui", ranch_promoter_portrait(), "sfx_ui_promoter_show",
                            "sfx_ui_promoter_dismiss");
}

}  // namespace skirmada
