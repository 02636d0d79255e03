#pragma once
// The enemy outcome panel of the round-end screens: one row per enemy type of the battle just
// fought (icon, count, name, trait icons), the types with most enemies first. After a loss a
// count reads standing/total.

#include "engine/core/value.h"

namespace skirmada {

// One enemy type's row. With lived undefined the counter is the total alone. On a touch screen
// in the ranch or battle room a row whose type has traits is tapped as a whole and opens the
// type's summary; elsewhere each trait icon answers on its own.
engine::Value endscreen_unit_frame(const engine::Value& enemy_id, const engine::Value& total,
                                   const engine::Value& lived = engine::undefined);
// The panel, counted afresh from ANIMALS; totals_only (false when undefined) leaves the
// standing counts out.
engine::Value animals_outcome_frame(const engine::Value& totals_only = engine::undefined);

}  // namespace skirmada
