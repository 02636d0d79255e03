#pragma once
// The relic offer pool (src/items/relics/relic_offers.h) and the relic icon frame.

#include "engine/core/value.h"
#include "src/items/relics/relic_offers.h"
#include "src/screens/run_summary.h"

namespace skirmada {

// The definition of an interactive square frame of the edge (undefined:
// GAMEPLAY_SIDEBAR_ICON_SIZE), padding 0.1, tagged "relic_icon_" + id: the relic's icon fitted
// to 80% of the edge on a rounded panel inside a gold border (cream while hovered), its flash and
// its counter drawn from its properties, the relic's frame callbacks as its own. Built in the
// battle or ranch room for a relic the run does not own (lent), the panel is darker and the icon
// at 0.25; in any other room every relic shows as owned. Hovering shows the relic's card unless
// something is being dragged; a click opens its summary.
engine::Value relic_icon_frame(const engine::Value& relic_id,
                               const engine::Value& size = engine::undefined);

}  // namespace skirmada
