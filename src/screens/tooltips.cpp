#include "src/screens/tooltips.h"

#include <string>

#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

void mouseover_tooltip_despawn() {}

Value popup_tooltip_spawn(const Value& definition, const Value& position,
                          const Value& destroyable) {
  // A popup destroyed by other means leaves the stack.
  for (int64_t i = static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK)) - 1; i >= 0; --i) {
    if (!tl_exists(POPUP_TOOLTIP_STACK.at(i))) array_delete(POPUP_TOOLTIP_STACK, i, 1);
  }
  Value id = definition["id"];
  if (id.is_undefined()) {
    id = Value("popup_tooltip_" +
               std::to_string(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK))));
    struct_set(definition, "id", id);
  }
  const Value at = position.is_undefined()
                       ? array_of({display_get_gui_width() / 2, display_get_gui_height() / 2})
                       : position;
  struct_set(definition, "position", at);
  const Value properties =
      definition["properties"].is_struct_value() ? definition["properties"] : struct_create();
  struct_set(properties, "popup_destroyable",
             destroyable.is_undefined() ? Value(true) : destroyable);
  struct_set(definition, "properties", properties);
  tl_parse(definition);
  sonavel_play("sfx_ui_hover");
  array_push(POPUP_TOOLTIP_STACK, id);
  return id;
}

void popup_tooltips_clear_all() {
  const Value stack = POPUP_TOOLTIP_STACK;
  POPUP_TOOLTIP_STACK = array_create(0);
  for (int64_t i = static_cast<int64_t>(array_length(stack)) - 1; i >= 0; --i) {
    if (tl_exists(stack.at(i))) tl_destroy(stack.at(i));
  }
}

}  // namespace skirmada
