#pragma once
// The run-end collectibles screen "run_end_collectibles_ui": a centred panel with a header, the
// discoveries, silver-star and gold-star bars starting at the counts held before this run, the
// block of changed collectibles with its reveal, and the navigation buttons. Once every change
// is revealed it opens, one popup at a time, the rewards this run newly unlocked.
// run_end_collectibles_ui_spawn is declared with the other collectible services
// (src/meta/collectibles.h).

#include "engine/core/value.h"

namespace skirmada {

// The rewards of UNLOCKABLE_ITEMS (every group, in order, each once) unlocked by the counts
// with this run's changes but not without them.
engine::Value run_end_collectibles_new_unlocks();

}  // namespace skirmada
