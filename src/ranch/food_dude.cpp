#include "src/ranch/food_dude.h"

#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

bool food_dude_can_spawn() { return round_has_food(WEEK) && !static_cast<bool>(FOOD_CONSUMED); }

void food_dude_spawn() {
  ranch_visitor_popup_spawn("food_dude_ui", ranch_food_dude_portrait(), "sfx_ui_food_dude_show",
                            "sfx_ui_food_dude_dismiss");
}

}  // namespace skirmada
