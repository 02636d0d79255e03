/*
 * Answers button and position queries from the shared state behind input_state(), which is looked
 * up afresh on each call. Script numbers arrive as doubles, so pointer() and check() validate them
 * before any array is indexed. Button queries go through both, while mapped positions go through
 * mapped(), which applies the room or GUI mapping. The plain mouse functions are the device
 * functions with device 0. Only device_mouse_dbclick_enable and mouse_clear write to the state.
 */
#include "engine/input/mouse.h"

#include <algorithm>

#include "engine/input/input_state.h"

namespace engine {

namespace {

using detail::input_state;
using Buttons = std::array<bool, detail::input_button_count>;

const detail::PointerState* pointer(double device) {
  // The negated range test also rejects NaN, for which both comparisons are false. A fraction
  // passes and is cut by the cast, so 1.9 selects device 1, but -0.5 is refused.
  if (!(device >= 0 && device < detail::input_pointer_count)) return nullptr;
  return &input_state().pointers[static_cast<size_t>(device)];
}

bool check(const Buttons& b, double button) {
  // Slot 0 stands for mb_none and holds no real button, so both searches start at index 1.
  if (button == mb_any) return std::find(b.begin() + 1, b.end(), true) != b.end();
  if (button == mb_none) return std::find(b.begin() + 1, b.end(), true) == b.end();
  if (!(button >= 1 && button < detail::input_button_count)) return false;
  return b[static_cast<size_t>(button)];
}

void mapped(double device, const InputCoordMap& map, double& x, double& y) {
  const detail::PointerState* p = pointer(device);
  if (!p) {
    x = y = 0;
    return;
  }
  x = p->x;
  y = p->y;
  // An empty mapping leaves x and y as the stored pointer position.
  if (map) map(x, y);
}

double room_x(double device) {
  double x, y;
  mapped(device, input_state().to_room, x, y);
  return x;
}
double room_y(double device) {
  double x, y;
  mapped(device, input_state().to_room, x, y);
  return y;
}

}  // namespace

bool device_mouse_check_button(double device, double button) {
  const detail::PointerState* p = pointer(device);
  return p && check(p->down, button);
}

bool device_mouse_check_button_pressed(double device, double button) {
  const detail::PointerState* p = pointer(device);
  // Without the mb_none test, check() would answer true on every frame in which no button was
  // pressed.
  return p && button != mb_none && check(p->pressed, button);
}

bool device_mouse_check_button_released(double device, double button) {
  const detail::PointerState* p = pointer(device);
  return p && button != mb_none && check(p->released, button);
}

double device_mouse_x(double device) { return room_x(device); }
double device_mouse_y(double device) { return room_y(device); }

double device_mouse_x_to_gui(double device) {
  double x, y;
  mapped(device, input_state().to_gui, x, y);
  return x;
}

double device_mouse_y_to_gui(double device) {
  double x, y;
  mapped(device, input_state().to_gui, x, y);
  return y;
}

double device_mouse_raw_x(double device) {
  const detail::PointerState* p = pointer(device);
  return p ? p->x : 0;
}

double device_mouse_raw_y(double device) {
  const detail::PointerState* p = pointer(device);
  return p ? p->y : 0;
}

void device_mouse_dbclick_enable(bool enable) { input_state().double_click_right = enable; }

bool mouse_check_button(double button) { return device_mouse_check_button(0, button); }
bool mouse_check_button_pressed(double button) {
  return device_mouse_check_button_pressed(0, button);
}
bool mouse_check_button_released(double button) {
  return device_mouse_check_button_released(0, button);
}
double mouse_x() { return room_x(0); }
double mouse_y() { return room_y(0); }

double mouse_button() {
  const Buttons& b = input_state().pointers[0].down;
  // The scan goes upwards, so with buttons 1 and 3 held the result is 1.
  for (size_t i = 1; i < b.size(); ++i) {
    if (b[i]) return static_cast<double>(i);
  }
  return mb_none;
}

double mouse_lastbutton() { return input_state().mouse_lastbutton; }
bool mouse_wheel_up() { return input_state().wheel_up; }
bool mouse_wheel_down() { return input_state().wheel_down; }

void mouse_clear(double button) {
  detail::PointerState& p = input_state().pointers[0];
  for (size_t i = 1; i < p.down.size(); ++i) {
    // The comparison is exact, unlike the truncation in check(): 1.5 clears nothing, and neither
    // does mb_none, as i starts at 1.
    if (button == mb_any || button == static_cast<double>(i)) {
      p.down[i] = p.pressed[i] = p.released[i] = false;
      // The double-click mark belongs to the right button's state and must go with it; clearing
      // mb_left alone leaves it set.
      if (i == static_cast<size_t>(mb_right)) p.right_from_double_click = false;
    }
  }
}

}  // namespace engine
