/*
 * Resets the shared gamepad flags, layout table and key-name tables by replacing each one whole,
 * so anything put in them before a call is lost.
 */
#include "src/input/gamepads.h"

#include "engine/io/file.h"
#include "src/files/json_files.h"

namespace skirmada {

using namespace engine;

void init_gamepad() {
  GAMEPAD_DEADZONE = 0.2;
  GAMEPAD_ACTIVE = false;
}

void init_keyboard_layouts() {
  const char* file = "kblayouts/kblayouts.json";
  KEYBOARD_LAYOUTS = file_exists(file) ? json_load(Value(file)) : struct_create();
  KEY_DISPLAYS = struct_create();
}

void setup_gamepad_key_displays() { GAMEPAD_KEY_DISPLAYS = struct_create(); }

}  // namespace skirmada
