#include "src/ranch/dude_trainer.h"

#include "src/core/data/array_basics.h"
#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

bool dude_trainer_can_spawn() {
  return round_has_dude_trainer(WEEK) && !array_empty(DUDE_TRAINING_TYPES_AVAILABLE);
}

void dude_trainer_spawn() {
  ranch_visitor_popup_spawn("dude_trainer_ui", ranch_dude_trainer_portrait(),
                            "sfx_ui_dude_whisperer_show", "sfx_ui_dude_whisperer_dismiss");
}

bool returning_dude_trainer_can_spawn() {
  return round_has_returning_trained_zuvov(WEEK) && struct_names_count(ZUVOV_TRAINING) > 0;
}

void dude_trainer_returning_zuvov_spawn() {
  ranch_visitor_popup_spawn("dude_trainer_returning_zuvov_popup", ranch_dude_trainer_portrait(),
                            "sfx_ui_dude_whisperer_show", "sfx_ui_dude_whisperer_dismiss");
}

}  // namespace skirmada
