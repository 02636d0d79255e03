#include "src/ranch/returning_visitors.h"

#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/items/relics/relic_reward_cards.h"
#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

bool business_dude_can_spawn() {
  return round_has_business(WEEK) && !(BUSINESS_DUDE_INVESTMENT > Value(0));
}

void business_dude_spawn() {
  ranch_visitor_popup_spawn("business_dude_ui", ranch_business_dude_portrait(),
                            "sfx_ui_business_dude_show", "sfx_ui_business_dude_dismiss");
}

bool returning_business_can_spawn() {
  return round_has_returning_business(WEEK) && BUSINESS_DUDE_INVESTMENT > Value(0);
}

void business_dude_spawn_profit() {
  ranch_visitor_popup_spawn("business_dude_profit_ui", ranch_business_dude_portrait(),
                            "sfx_ui_business_dude_return", "sfx_ui_business_dude_dismiss");
}

bool smuggler_can_spawn() {
  return round_has_smuggler(WEEK) && array_empty(SMUGGLER_RELICS_CHOSEN);
}

void smuggler_spawn() {
  ranch_visitor_popup_spawn("smuggler_ui", ranch_smuggler_portrait(), "sfx_ui_smuggler_show",
                            "sfx_ui_smuggler_dismiss");
}

bool returning_smuggler_can_spawn() {
  return round_has_returning_smuggler(WEEK) && !array_empty(SMUGGLER_RELICS_CHOSEN);
}

void smuggler_dude_spawn_return_frame() {
  ranch_visitor_popup_spawn("smuggler_return_ui", ranch_smuggler_portrait(), "sfx_ui_smuggler_show",
                            "sfx_ui_smuggler_dismiss");
}

Value _smuggler_relic_choose_cell(const Value& relic_id, const Value& width, const Value& height) {
  return struct_create({{"name", "Relic Choose Cell"},
                        {"size", array_of({width, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({free_relic_frame(relic_id, 1, height)})}});
}

}  // namespace skirmada
