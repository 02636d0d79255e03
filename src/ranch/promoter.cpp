#include "src/ranch/promoter.h"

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

}  // namespace skirmada
