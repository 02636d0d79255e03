/*
 * Goes from the player to the device slot and from there to its recorded mode to tell whether one
 * Joy-Con is used alone.
 */
#include "src/input/gamepad/joycon_is_split.h"

#include "engine/core/ds.h"
#include "src/core/lists/exists.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

bool joycon_is_split(const Value& player) {
  if (!(static_cast<bool>(GAMEPAD_ACTIVE) && on_switch(false))) return false;
  if (!(Value(detail::active_gamepads_count()) > player)) return false;
  const Value device = ds_list_find_value(ACTIVE_GAMEPADS, real(player));
  if (device.is_undefined()) return false;
  // A mode map that is not ready is treated like a missing entry: both become 4, which the test
  // below refuses.
  const Value mode = undefined_default(
      detail::gamepad_map_ready(JOYCON_MODES) ? ds_map_find_value(JOYCON_MODES, device) : undefined,
      4);
  return mode == Value(8) || mode == Value(16);
}

}  // namespace skirmada
