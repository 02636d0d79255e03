#pragma once
// A tier in small frames: its silver and gold progress bars, the ranch top bar's tier badge and a
// square of its icon. Each returns a definition without an id.

#include "engine/core/value.h"

namespace skirmada {

// The tier's silver bar ("silver" + tier) over its gold bar ("gold" + tier), 70 high, both out of
// the number of collectible ids, with the rewards' icons, no texts and no input.
engine::Value tier_selection_progress_bar_frame(const engine::Value& tier);
// The current tier's icon on a RANCH_TOP_BAR_HEIGHT square with a gold border, whose hover shows
// the tier tooltip and whose click opens it zoomed; undefined on tier 1.
engine::Value tier_round_frame();
// "Tier Star": the tier's icon, size (default 65) square.
engine::Value tier_star_frame(const engine::Value& tier,
                              const engine::Value& size = engine::undefined);

}  // namespace skirmada
