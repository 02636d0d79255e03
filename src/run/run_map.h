#pragma once
// The run map reads the round schedule: the Merchant visits on every positive multiple of
// ROUNDS_PER_SHOP. Its cell in the top-right frame at the ranch shows the act and the round's
// place in it.

#include "engine/core/value.h"
#include "src/run/round_schedule.h"

namespace skirmada {

// The run map cell "run_map_frame": the act's name and the rounds left to its boss round.
engine::Value run_map_frame();
// Flashes every frame that carries the tag: its properties' `flash` becomes 3 and its "pulse"
// animator plays. Nothing when no frame carries the tag.
void run_map_flash_frame(const engine::Value& tag);

}  // namespace skirmada
