#pragma once
// The main menu's new-run screens, as far as the run modes read them: the row of dude type icons
// a mode's description shows.

#include "engine/core/value.h"

namespace skirmada {

// A frame definition (not parsed) of a row of the types' icons, 64 pixels each, on a background
// that is dark grey in the dark UI mode and deep red otherwise.
engine::Value new_run_ui_dude_types_frame(const engine::Value& dude_type_ids);

}  // namespace skirmada
