#pragma once
// The sidebar's relic frames: a flash draws the eye to a relic's icon when its effect fires. The
// frames and the battle HUD's timed icons come with the sidebar and the HUD; until then each
// flash of an owned relic is recorded in order, with its duration.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The relic ids flashed, in order, and the duration of each flash.
inline engine::Value GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
inline engine::Value GAMEPLAY_FRAME_FLASH_DURATIONS = engine::array_create(0);

// Flashes the relic's sidebar icon for the duration (default 0.1 s); nothing unless the relic is
// owned (with the trinket flag: a trinket, recorded as it is).
void gameplay_frame_flash(const engine::Value& relic_id,
                          const engine::Value& duration = engine::undefined,
                          const engine::Value& trinket = engine::undefined);

}  // namespace skirmada
