#pragma once
// The frames that show a trinket outside the popup that binds it: the trinket chooser's tooltip
// frame and the run summary's icon frame of a dude type's trinket. Their full look comes with
// the round-end screens and the run summary; until then they are plain definitions.

#include "engine/core/value.h"

namespace skirmada {

// The tooltip frame of the trinket: its name, icon and description in a column (the status flag
// adds a line for the collectible status when the collectibles have one). An undefined width is
// FLYER_WIDTH.
engine::Value trinket_tooltip_frame(const engine::Value& trinket_id, const engine::Value& width,
                                    const engine::Value& size = 450, const engine::Value& scale = 1,
                                    const engine::Value& collectible_status = false,
                                    const engine::Value& flag = true,
                                    const engine::Value& tier = engine::undefined);
// The icon frame of the trinket bound to the dude type; an empty frame when it wields none.
engine::Value run_summary_trinket_frame(const engine::Value& dude_type_id);

}  // namespace skirmada
