#pragma once
// A tier in small frames: its silver and gold progress bars, the top-right frame's cell of the
// run's tier and round, and a square of the tier's icon.

#include "engine/core/value.h"

namespace skirmada {

// The tier's silver bar ("silver" + tier) over its gold bar ("gold" + tier), 70 high, both out of
// the number of collectible ids, with the rewards' icons, no texts and no input.
engine::Value tier_selection_progress_bar_frame(const engine::Value& tier);
// "tier_round_frame": the tier's icon and the round number.
engine::Value tier_round_frame();
// "Tier Star": the tier's icon, size (default 65) square.
engine::Value tier_star_frame(const engine::Value& tier,
                              const engine::Value& size = engine::undefined);

}  // namespace skirmada
