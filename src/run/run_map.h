#pragma once
// The run map: the strip at the top of the ranch with a cell for every round of the current act
// (from round 101 on, every round up to the tier's winning one), the act's icon hanging off its
// left end and the game mode's badge as its last cell. The visitors flash the cells of the
// rounds their deals concern.

#include "engine/core/value.h"
#include "src/run/round_schedule.h"

namespace skirmada {

// The strip's definition, built from the run state of the moment; undefined on round 1 and past
// the tier's winning round.
engine::Value run_map_frame();
// Flashes every frame that carries the tag: its properties' `flash` becomes 3 and its "pulse"
// animator plays. Nothing when no frame carries the tag.
void run_map_flash_frame(const engine::Value& tag);

}  // namespace skirmada
