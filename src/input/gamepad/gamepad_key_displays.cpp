/*
 * Replaces the table of button names with a new empty struct.
 */
#include "src/input/gamepad/gamepad_key_displays.h"

namespace skirmada {

using namespace engine;

void setup_gamepad_key_displays() { GAMEPAD_KEY_DISPLAYS = struct_create(); }

}  // namespace skirmada
