/*
 * Asks for the kind of controller first, so that the button is read only for a single Joy-Con.
 */
#include "src/input/gamepad/joycon_scrollmod_held.h"

#include "engine/input/gamepad.h"
#include "src/input/gamepad/gamepad_hotkeys.h"
#include "src/input/gamepad/joycon_is_split.h"

namespace skirmada {

bool joycon_scrollmod_held(const engine::Value& player) {
  return joycon_is_split(player) && gamepad_hotkey_pressed(engine::gp_shoulderlb, true, player);
}

}  // namespace skirmada
