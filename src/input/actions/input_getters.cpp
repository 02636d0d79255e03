#include "src/input/actions/input_getters.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "src/core/data/array_basics.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/gamepad/gamepads.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

Value input_mode() { return TRELLANEFRAMES ? TRELLANEFRAMES->input_mode : Value(-1); }

}  // namespace

std::string input_get_group(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_get_group");
  return h ? string(h->group) : std::string();
}

Value input_get_keyboard_key(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_get_keyboard_key");
  return h ? h->keyboard : Value(-1);
}

Value input_get_gamepad_key(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_get_gamepad_key");
  return h ? h->gamepad : Value(-1);
}

Value input_get_gamepad_sprite(const Value& input_id) {
  const Value button = input_get_gamepad_key(input_id);
  if (button == Value(-1)) return -1;
  if (!GAMEPAD_SPRITES.is_numeric() || !ds_exists(GAMEPAD_SPRITES, ds_type_map)) return -1;
  const Value sprite = ds_map_find_value(GAMEPAD_SPRITES, button);
  if (sprite.is_undefined() || sprite.same(pointer_null)) return -1;
  return sprite;
}

bool input_is_gamepad_rebindable(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_is_gamepad_rebindable");
  return h && !static_cast<bool>(h->gamepad_non_rebindable) && h->gamepad != Value(-1);
}

bool input_is_keyboard_rebindable(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_is_keyboard_rebindable");
  return h && !static_cast<bool>(h->keyboard_non_rebindable);
}

bool input_is_hidden(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_is_hidden");
  return h && static_cast<bool>(h->hidden);
}

void input_set_keyboard_non_rebindable(const Value& input_id) {
  if (InputHandler* h = detail::input_record(input_id, "input_set_keyboard_non_rebindable")) {
    h->keyboard_non_rebindable = true;
  }
}

void inputs_set_gamepad_non_rebindable(const Value& input_ids) {
  const Value ids = to_array(input_ids);
  for (double i = 0; i < array_length(ids); ++i) {
    if (InputHandler* h =
            detail::input_record(array_get(ids, i), "inputs_set_gamepad_non_rebindable")) {
      h->gamepad_non_rebindable = true;
    }
  }
}

void input_group_set_gamepad_non_rebindable(const Value& group_id) {
  InputGroup* g = detail::input_group_record(group_id, "input_group_set_gamepad_non_rebindable");
  if (!g) return;
  inputs_set_gamepad_non_rebindable(g->inputs);
  const Value children = g->children;
  for (double i = 0; i < array_length(children); ++i) {
    input_group_set_gamepad_non_rebindable(array_get(children, i));
  }
}

bool using_keyboard() { return input_mode() == Value(0); }

bool using_touchscreen(const Value& /*unused*/) { return input_mode() == Value(2); }

bool keyboard_check_anykey_pressed() { return keyboard_check_pressed(vk_anykey); }
bool keyboard_check_anykey_released() { return keyboard_check_released(vk_anykey); }
bool keyboard_check_anykey() { return keyboard_check(vk_anykey); }

double mouse_wheel() {
  if (mouse_wheel_up()) return 1;
  if (mouse_wheel_down()) return -1;
  return 0;
}

Value device_mouse_gui_xy(const Value& device) {
  const double d = real(device);
  return struct_create({{"x", device_mouse_x_to_gui(d)}, {"y", device_mouse_y_to_gui(d)}});
}

bool cursor_is_locked() { return false; }

}  // namespace skirmada
