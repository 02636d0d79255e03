#include "src/screens/gameplay_frames.h"

#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"

namespace skirmada {

void gameplay_frame_flash(const engine::Value& item_id, const engine::Value& duration,
                          const engine::Value& is_trinket) {
  if (static_cast<bool>(is_trinket) ? !trinket_owned(item_id) : !relic_owned(item_id)) return;
  engine::array_push(GAMEPLAY_FRAME_FLASHES, item_id);
  engine::array_push(GAMEPLAY_FRAME_FLASH_DURATIONS,
                     duration.is_undefined() ? engine::Value(0.1) : duration);
}

}  // namespace skirmada
