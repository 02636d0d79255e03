#include "src/input/keyboard/keyboard_layouts.h"

#include "engine/io/file.h"
#include "src/files/json_files.h"

namespace skirmada {

using namespace engine;

void init_keyboard_layouts() {
  const char* file = "kblayouts/kblayouts.json";
  KEYBOARD_LAYOUTS = file_exists(file) ? json_load(Value(file)) : struct_create();
  KEY_DISPLAYS = struct_create();
}

}  // namespace skirmada
