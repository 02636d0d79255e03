#pragma once
// The run-start rewards of the unlock table.

namespace skirmada {

// Grants every unlocked run-start reward of UNLOCKABLE_ITEMS (a consumable, cash or a relic),
// whatever the run's tier. The unlock table comes with the unlocks: until then no reward is
// unlocked and nothing is granted.
void unlockables_add_to_run_start();

}  // namespace skirmada
