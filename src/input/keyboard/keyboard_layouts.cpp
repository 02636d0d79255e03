#include "src/input/keyboard/keyboard_layouts.h"

#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/platform/deskhook.h"
#include "src/files/json_files.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

void init_keyboard_layouts() {
  const char* file = "kblayouts/kblayouts.json";
  KEYBOARD_LAYOUTS = file_exists(file) ? json_load(Value(file)) : struct_create();
  KEY_DISPLAYS = struct_create();
}

void keyboard_layout_refresh() {
  if (!on_desktop(false) && !on_android(false)) return;
  const std::string klid = deskhook_get_current_keyboard_klid();
  if (klid.empty()) return;
  const Value drivers = struct_get(KEYBOARD_LAYOUTS, "klidDrivers");
  if (!drivers.is_struct_value()) return;
  const Value layout = struct_get(drivers, string_lower(klid));
  if (layout.is_string()) KEYBOARD_LAYOUT_CURRENT = layout;
}

}  // namespace skirmada
