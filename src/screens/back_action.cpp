/*
 * Answers whether the confirmation window is open by looking up its frame id.
 */
#include "src/screens/back_action.h"

#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

bool skd_confirmation_exists() { return tl_exists("skd_confirmation_window"); }

void trigger_back_action() {}

}  // namespace skirmada
