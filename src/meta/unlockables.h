#pragma once
// The run-start rewards of the unlock table, and whether a reward is unlocked.

#include "engine/core/value.h"

namespace skirmada {

// Grants every unlocked run-start reward of UNLOCKABLE_ITEMS (a consumable, cash or a relic),
// whatever the run's tier. The unlock table comes with the unlocks: until then no reward is
// unlocked and nothing is granted.
void unlockables_add_to_run_start();
// Whether the item's count has reached its benchmark: the discoveries for "discovered", else
// the silver or gold stars of the item's tier (1 when it names none); with excluding_current
// the counts leave out what the current run has earned. False for anything that is not a
// record or has no numeric benchmark.
bool unlockable_item_is_unlocked(const engine::Value& item, bool excluding_current = false);

}  // namespace skirmada
