#pragma once
// The sidebar's relic frames: a flash draws the eye to a relic's icon when its effect fires. The
// frames come with the sidebar; until then each flash is recorded in order.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The relic ids flashed, in order.
inline engine::Value GAMEPLAY_FRAME_FLASHES = engine::array_create(0);

void gameplay_frame_flash(const engine::Value& relic_id);

}  // namespace skirmada
