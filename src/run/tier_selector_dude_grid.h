#pragma once
// The tier selector's "Available Zarav" grid: one row per family, its icon first (pressed: the
// family's card for the tier), then an icon per shown dude type of the family.

#include "engine/core/value.h"

namespace skirmada {

// Every non-temporary type of every family, in family and family-list order, each passed as
// available in the game mode: in "rematch" only the rematch roster's, in "daily_challenge" only
// the day's roster's, in any other mode all.
engine::Value tier_selector_dude_grid(const engine::Value& tier, const engine::Value& game_mode,
                                      const engine::Value& icon_size);

}  // namespace skirmada
