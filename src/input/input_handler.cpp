/*
 * Looks up action records and counts the input channels from shared globals, without changing
 * them.
 */
#include "src/input/input_handler.h"

#include <algorithm>

#include "engine/core/ds.h"
#include "src/input/gamepad/gamepads.h"

namespace skirmada {

using namespace engine;

Value input_get(const Value& input_id) {
  if (!input_id.is_string() || !INPUTS.is_struct_value()) return Value();
  return struct_get(INPUTS, input_id.str());
}

double num_input_channels() {
  const double gamepads =
      ds_exists(ACTIVE_GAMEPADS, ds_type_list) ? ds_list_size(ACTIVE_GAMEPADS) : 0;
  // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined with crossed
  // bounds.
  return std::clamp(gamepads, 1.0, std::max(1.0, MAX_PLAYERS.number()));
}

}  // namespace skirmada
