#include "src/ui/buttons/ql_buttons.h"

#include "engine/world/instance.h"
#include "src/core/log/assertions.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_interface_items.h"

namespace skirmada {

using namespace engine;

namespace {

o_button* button_of(const Value& button) {
  if (!button.is_ref() || !instance_exists(button)) return nullptr;
  return instance_get<o_button>(button);
}

}  // namespace

Value get_button_at_pos(double x, double y) {
  const Value item = get_interface_item_at_pos(x, y);
  if (item == Value(noone)) return item;
  return button_of(item) ? item : Value(noone);
}

bool button_can_activate(const Value& button) {
  const o_button* b = button_of(button);
  return b && static_cast<bool>(b->active) && b->click_cooldown <= Value(0);
}

void button_assign_qlscroller_listener(const Value& button, const Value& scroller) {
  assert(scroller.is_struct_value());
  if (o_button* b = button_of(button)) {
    b->read_clicks = false;
    b->qlscroller_listener = scroller;
  }
}

}  // namespace skirmada
