#pragma once
// Clearing the run: every run global back to its run-start value.

namespace skirmada {

// Every run global takes its run-start value, in a fixed order: the merchant is stocked for
// round 1 while the old roster and relics are still there, then roster, enemies and relics are
// cleared, then the unlocked run-start rewards (and the developer's pocket dice) are granted.
// A container is replaced by a new one (whoever holds the old one keeps its contents), except
// the food dude's options, emptied in place. TIER, GAME_MODE and NEW_RUN_INFO stay; nothing is
// saved and the room stays.
void progress_clear();

}  // namespace skirmada
