#pragma once
// The fill colour of a collectible's cell (a dude type, relic or trinket shown as a small
// square), the same on every screen that shows one: gold or silver for a star in the tier,
// otherwise discovered or not, the last two following DARK_UI_MODE. Read at the call: a colour
// placed in a cell stays until the cell is built again.

#include "engine/core/value.h"

namespace skirmada {

// Engine colours (red in the low byte).
inline constexpr double COLLECTIBLE_GOLD_COLOR = 0x21A0E4;          // #E4A021
inline constexpr double COLLECTIBLE_SILVER_COLOR = 0xA5AE75;        // #75AEA5
inline constexpr double COLLECTIBLE_DISCOVERED_DARK = 0x414141;     // #414141
inline constexpr double COLLECTIBLE_DISCOVERED_LIGHT = 0x2C00C5;    // #C5002C
inline constexpr double COLLECTIBLE_UNDISCOVERED_DARK = 0x040404;   // #040404
inline constexpr double COLLECTIBLE_UNDISCOVERED_LIGHT = 0x00004A;  // #4A0000

// The cell colour of the id in the tier (undefined: TIER), this run's gains counted. Only the
// stars depend on the tier; discovery is the same in every tier.
double collectible_get_interior_color(const engine::Value& id,
                                      const engine::Value& tier = engine::undefined);

}  // namespace skirmada
