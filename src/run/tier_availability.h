#pragma once
// Which tiers are unlocked.

namespace skirmada {

// Tier 1 is unlocked; each higher tier once 5 dude types hold the gold star in the tier below.
// The rest of the tiers' availability comes with the tier selection.
void tiers_refresh_unlocked();

}  // namespace skirmada
