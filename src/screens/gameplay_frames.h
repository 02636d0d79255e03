#pragma once
// The sidebar's relic and trinket frames: a flash draws the eye to an item's icon when its
// effect fires. The frames and the battle HUD's timed icons come with the sidebar and the HUD;
// until then each flash of an owned relic or a bound trinket is recorded in order, with its
// duration.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The item ids flashed, in order, and the duration of each flash.
inline engine::Value GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
inline engine::Value GAMEPLAY_FRAME_FLASH_DURATIONS = engine::array_create(0);

// Flashes the item's frame for the duration (default 0.1 s): a relic's, nothing unless the
// relic is owned; with is_trinket true a trinket's, nothing unless it is bound.
void gameplay_frame_flash(const engine::Value& item_id,
                          const engine::Value& duration = engine::undefined,
                          const engine::Value& is_trinket = false);

}  // namespace skirmada
