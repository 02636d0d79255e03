#include "src/screens/gameplay_frames.h"

#include "src/items/relics.h"

namespace skirmada {

void gameplay_frame_flash(const engine::Value& relic_id, const engine::Value& duration,
                          const engine::Value& trinket) {
  if (!static_cast<bool>(trinket) && !relic_owned(relic_id)) return;
  engine::array_push(GAMEPLAY_FRAME_FLASHES, relic_id);
  engine::array_push(GAMEPLAY_FRAME_FLASH_DURATIONS,
                     duration.is_undefined() ? engine::Value(0.1) : duration);
}

}  // namespace skirmada
