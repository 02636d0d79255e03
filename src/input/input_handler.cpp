#include "src/input/input_handler.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/input/actions/cursor.h"
#include "src/input/actions/joystick.h"
#include "src/input/gamepad/gamepads.h"

namespace skirmada {

using namespace engine;

void init_inputs(const Value& max_players) {
  MAX_PLAYERS = max_players.is_undefined() ? Value(1) : max_players;
  INPUTS = struct_create();
  CURSOR = array_of({});
  JOYSTICKS = array_of({});
  for (double p = 0; p < MAX_PLAYERS.number(); ++p) {
    array_push(CURSOR, Value(struct_new<Cursor>()));
    array_push(JOYSTICKS, array_of({Value(struct_new<Joystick>()), Value(struct_new<Joystick>())}));
  }
}

double num_input_channels() {
  return std::clamp(detail::active_gamepads_count(), 1.0, std::max(1.0, MAX_PLAYERS.number()));
}

}  // namespace skirmada
