#pragma once
// The relic offer pool (src/items/relics/relic_offers.h) and the relic icon frame.

#include "engine/core/value.h"
#include "src/items/relics/relic_offers.h"
#include "src/screens/run_summary.h"

namespace skirmada {

// An interactive square frame of the edge (undefined: GAMEPLAY_SIDEBAR_ICON_SIZE) tagged
// "relic_icon_" + id: the relic's icon at 80% of the edge on a rounded plate; hovering shows the
// relic's card beside the pointer, a click opens its summary. In the battle and ranch rooms a
// relic the run does not own is drawn at opacity 0.25.
engine::Value relic_icon_frame(const engine::Value& relic_id,
                               const engine::Value& size = engine::undefined);

}  // namespace skirmada
