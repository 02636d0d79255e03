#include "src/screens/gameplay_frames.h"

namespace skirmada {

void gameplay_frame_flash(const engine::Value& relic_id) {
  engine::array_push(GAMEPLAY_FRAME_FLASHES, relic_id);
}

}  // namespace skirmada
