/*
 * Answers gamepad queries from the shared input state, which input.cpp updates once per frame;
 * only the dead zone and threshold setters write to it here. Queries on a slot resolve it through
 * pad() and give a neutral answer when it is invalid or empty.
 */
#include "engine/input/gamepad.h"

#include <cmath>

#include "engine/input/input_state.h"

namespace engine {

namespace {

detail::PadState* pad(double device) {
  // The negation refuses NaN as well. A fraction is cut off, so 1.5 means slot 1.
  if (!(device >= 0 && device < detail::input_pad_count)) return nullptr;
  detail::PadState& p = detail::input_state().pads[static_cast<size_t>(device)];
  return p.connected ? &p : nullptr;
}

// The index of a button code (gp_face1 ... gp_padr), or -1.
int button_index(double button) {
  // NaN differs from itself, so it is refused here along with fractions.
  if (button != std::floor(button)) return -1;
  const double i = button - detail::input_pad_code_first;
  return i >= 0 && i < detail::input_pad_button_count ? static_cast<int>(i) : -1;
}

bool is_trigger(int index) {
  return index == static_cast<int>(gp_shoulderlb) - detail::input_pad_code_first ||
         index == static_cast<int>(gp_shoulderrb) - detail::input_pad_code_first;
}

}  // namespace

bool gamepad_is_supported() { return true; }
double gamepad_get_device_count() { return detail::input_pad_count; }
bool gamepad_is_connected(double device) { return pad(device) != nullptr; }

std::string gamepad_get_description(double device) {
  const detail::PadState* p = pad(device);
  return p ? p->description : std::string();
}

bool gamepad_button_check(double device, double button) {
  const detail::PadState* p = pad(device);
  int i = button_index(button);
  if (!p || i < 0) return false;
  // The value must also be above 0, or a threshold of 0 would report an untouched trigger as down.
  // apply_pad_value in input.cpp uses the same test for the pressed and released flags, so the two
  // must change together.
  return p->value[i] > 0 && p->value[i] >= (is_trigger(i) ? p->threshold : 0.5);
}

bool gamepad_button_check_pressed(double device, double button) {
  const detail::PadState* p = pad(device);
  int i = button_index(button);
  return p && i >= 0 && p->pressed[i];
}

bool gamepad_button_check_released(double device, double button) {
  const detail::PadState* p = pad(device);
  int i = button_index(button);
  return p && i >= 0 && p->released[i];
}

double gamepad_button_value(double device, double button) {
  const detail::PadState* p = pad(device);
  int i = button_index(button);
  return p && i >= 0 ? p->value[i] : 0;
}

double gamepad_axis_value(double device, double axis) {
  const detail::PadState* p = pad(device);
  if (!p || axis != std::floor(axis)) return 0;
  const double i = axis - gp_axislh;
  if (!(i >= 0 && i < detail::input_pad_axis_count)) return 0;
  double v = p->axis[static_cast<size_t>(i)];
  // Values outside the dead zone are not rescaled: with 0.05, an axis at 0.04 reads 0 and one at
  // 0.06 stays 0.06.
  return std::fabs(v) < p->deadzone ? 0 : v;
}

void gamepad_set_axis_deadzone(double device, double deadzone) {
  if (detail::PadState* p = pad(device); p && std::isfinite(deadzone)) {
    // Held in the slot's PadState, which a new connection replaces, so it has to be set again
    // after a reconnect.
    p->deadzone = deadzone < 0 ? 0 : deadzone > 1 ? 1 : deadzone;
  }
}

double gamepad_get_axis_deadzone(double device) {
  const detail::PadState* p = pad(device);
  return p ? p->deadzone : 0;
}

void gamepad_set_button_threshold(double device, double threshold) {
  if (detail::PadState* p = pad(device); p && std::isfinite(threshold)) {
    p->threshold = threshold < 0 ? 0 : threshold > 1 ? 1 : threshold;
  }
}

double gamepad_get_button_threshold(double device) {
  const detail::PadState* p = pad(device);
  return p ? p->threshold : 0;
}

}  // namespace engine
