#include "src/screens/tooltips.h"

#include <cstdint>

#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

void mouseover_tooltip_despawn() {}

void popup_tooltips_clear_all() {
  for (int64_t i = static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK)) - 1; i >= 0; --i) {
    const Value id = POPUP_TOOLTIP_STACK.at(i);
    if (id.is_string() && tl_exists(id)) tl_destroy(id);
  }
  array_resize(POPUP_TOOLTIP_STACK, 0);
}

}  // namespace skirmada
