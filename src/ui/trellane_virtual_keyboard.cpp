#include "src/ui/trellane_virtual_keyboard.h"

#include "engine/input/keyboard.h"

namespace skirmada {

void tl_virtual_keyboard_show(const engine::Value& type) {
  engine::keyboard_virtual_show(type.is_undefined() ? engine::kbv_type_default : type.number());
}

}  // namespace skirmada
