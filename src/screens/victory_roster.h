#pragma once
// The victory roster: a small column in the top-left corner of the combat HUD, shown from the
// moment the player leaves the victory screen until the battle room ends. It reads, for the
// whole roster and then per dude type of ROSTER_ORDER (the rows fixed when it is spawned), the
// dudes still conscious against the dudes in all ("3/5"). Its labels follow every recruit
// ("dude_roster_change"); a type's icon opens the type's summary at the run's tier.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Colours of the totals and of the type counts (engine colours, red in the lowest byte).
inline constexpr double VICTORY_ROSTER_TOTALS_COLOR = 2203876;
inline constexpr double VICTORY_ROSTER_COUNT_COLOR = 13887992;

// "conscious/total" as plain whole numbers.
std::string victory_roster_count_text(double conscious, double total);

// Builds the panel "victory_roster" and attaches it to "combat_ui"; does nothing while a frame
// of that id is registered, or when there is no combat HUD to attach it to.
void victory_ui_roster_spawn();

}  // namespace skirmada
