#include "src/ui/trellane_virtual_keyboard.h"

#include "engine/input/keyboard.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

void tl_virtual_keyboard_show(const engine::Value& type) {
  engine::keyboard_virtual_show(type.is_undefined() ? engine::kbv_type_default : type.number());
}

bool tl_virtual_keyboard_showing() {
  // Read by name: the registry's field comes with the framework's virtual keyboard.
  return TRELLANEFRAMES && static_cast<bool>(TRELLANEFRAMES->get("virtual_keyboard_active"));
}

}  // namespace skirmada
