/*
 * Keeps a separate copy of the posted flyers as the rematch roster once REMATCH_MIN_FLYERS are up.
 */
#include "src/run/rematch_mode.h"

#include "engine/core/struct.h"
#include "src/ranch/flyers.h"

namespace skirmada {

using namespace engine;

void victory_ui_save_rematch() {
  if (!FLYERS_POSTED.is_array() || array_length(FLYERS_POSTED) < REMATCH_MIN_FLYERS) return;
  REMATCH_DUDE_TYPES = variable_clone(FLYERS_POSTED);
}

}  // namespace skirmada
