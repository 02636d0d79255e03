#include "src/input/input_state.h"

#include <functional>

#include "engine/core/struct.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "src/input/input_actions.h"

namespace skirmada {

using namespace engine;

namespace {

// Whether any of the action's keys or its mouse button answers the test.
bool action_test(const Value& action_id, const std::function<bool(double)>& key,
                 const std::function<bool(double)>& button) {
  if (!action_id.is_string()) return false;
  const Value action = struct_get(INPUTS, action_id.str());
  if (!action.is_struct_value()) return false;
  if (!static_cast<bool>(struct_get(INPUT_GROUPS_ACTIVE, engine::string(action["group"])))) {
    return false;
  }
  for (const char* field : {"keyboard", "keyboard_fallback"}) {
    const double k = action[field].number();
    if (k >= 0 && key(k)) return true;
  }
  const double m = action["mouse"].number();
  return m > 0 && button(m);
}

}  // namespace

bool input_pressed(const Value& action, const Value&, const Value&) {
  return action_test(action, keyboard_check_pressed, mouse_check_button_pressed);
}
bool input_held(const Value& action, const Value&) {
  return action_test(action, keyboard_check, mouse_check_button);
}
bool input_released(const Value& action, const Value&) {
  return action_test(action, keyboard_check_released, mouse_check_button_released);
}

}  // namespace skirmada
