#include "src/ui/trellane_virtual_keyboard.h"

#include "src/ui/core/trellane_frames.h"

namespace skirmada {

bool tl_virtual_keyboard_showing() {
  // Read by name: the registry's field comes with the framework's virtual keyboard.
  return TRELLANEFRAMES && static_cast<bool>(TRELLANEFRAMES->get("virtual_keyboard_active"));
}

}  // namespace skirmada
