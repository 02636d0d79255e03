#include "src/screens/back_action.h"

namespace skirmada {

bool skd_confirmation_exists() { return false; }

void trigger_back_action() {}

}  // namespace skirmada
