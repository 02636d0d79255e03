#include "src/core/time/ql_delta_time.h"

#include "engine/core/math.h"
#include "engine/world/game.h"
#include "src/core/geometry/accel.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

void ql_delta_update() {
  SECONDS_SINCE_UPDATE = engine::min({0.05, delta_time() / 1000000});
  SLOMO_SECONDS = SPD * SECONDS_SINCE_UPDATE;
  GRAVITY_PER_FRAME = GRAVITY * SLOMO_SECONDS;
  // The extra fall of a frame whose gameplay seconds last longer than one step of the game speed.
  GRAVITY_POS_MODIFIER = accel_frame_movement_modifier(GRAVITY, SLOMO_SECONDS);
  GAME_SECONDS_PASSED = GAME_SECONDS_PASSED + SECONDS_SINCE_UPDATE;
  SLOMO_SECONDS_PASSED = SLOMO_SECONDS_PASSED + SLOMO_SECONDS;
}

void update_delta() { ql_delta_update(); }

}  // namespace skirmada
