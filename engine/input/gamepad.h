#pragma once
// Gamepads as the engine reports them, in slots 0 to 7 (SDL's game controllers, or injected).
//
// Codes: face buttons 1 to 4 are 32769 to 32772, shoulders 32773 and 32774, triggers 32775
// and 32776, Select 32777, Start 32778, stick presses 32779 and 32780, the d-pad up, down,
// left, right 32781 to 32784, the stick axes 32785 to 32788 (left horizontal, left vertical,
// right horizontal, right vertical; up and left negative).
//
// Every query answers 0, false or "" for a negative slot, a slot above 7 or an empty one. A
// trigger is a button that is down while its value reaches the slot's button threshold (0.5
// unless set); gamepad_button_value gives its value (0 to 1) and 0 or 1 for the others. An
// axis within the slot's dead zone (0.05 unless set) reads 0. Pressed and released hold for
// one frame. A gamepad that goes away loses its state at once, without releases.

#include <string>

#include "engine/core/value.h"

namespace engine {

inline constexpr double gp_face1 = 32769;
inline constexpr double gp_face2 = 32770;
inline constexpr double gp_face3 = 32771;
inline constexpr double gp_face4 = 32772;
inline constexpr double gp_shoulderl = 32773;
inline constexpr double gp_shoulderr = 32774;
inline constexpr double gp_shoulderlb = 32775;
inline constexpr double gp_shoulderrb = 32776;
inline constexpr double gp_select = 32777;
inline constexpr double gp_start = 32778;
inline constexpr double gp_stickl = 32779;
inline constexpr double gp_stickr = 32780;
inline constexpr double gp_padu = 32781;
inline constexpr double gp_padd = 32782;
inline constexpr double gp_padl = 32783;
inline constexpr double gp_padr = 32784;
inline constexpr double gp_axislh = 32785;
inline constexpr double gp_axislv = 32786;
inline constexpr double gp_axisrh = 32787;
inline constexpr double gp_axisrv = 32788;

bool gamepad_is_supported();
// The number of slots (8).
double gamepad_get_device_count();
bool gamepad_is_connected(double device);
// The controller's name as the system gives it ("PS4 Controller", "Xbox 360 Controller" ...).
std::string gamepad_get_description(double device);
bool gamepad_button_check(double device, double button);
bool gamepad_button_check_pressed(double device, double button);
bool gamepad_button_check_released(double device, double button);
double gamepad_button_value(double device, double button);
double gamepad_axis_value(double device, double axis);
void gamepad_set_axis_deadzone(double device, double deadzone);
double gamepad_get_axis_deadzone(double device);
void gamepad_set_button_threshold(double device, double threshold);
double gamepad_get_button_threshold(double device);

}  // namespace engine
