#pragma once
// The mouse and the touch devices as the engine reports them.
//
// Device 0 is the mouse and the first touch finger; devices 1 to 4 are further fingers. Each
// finger takes the lowest free device (device 0 first) while it touches and presses mb_left
// there; the mouse input that the system makes from touches is not read, so one finger presses
// one device. Positions are room coordinates (device_mouse_x, mouse_x) or GUI
// coordinates (device_mouse_x_to_gui), mapped from the window by the display layer's mappings
// (input.h); a device keeps its last position when nothing touches it. Any other device reads
// 0 and no button.
//
// Buttons: mb_left 1, mb_right 2, mb_middle 3, mb_side1 4, mb_side2 5; mb_any asks for any
// button, mb_none for none. Pressed and released hold for one frame, as do the wheel flags.
// While double clicks are enabled (the default), the second click of a double click of the
// left button also presses mb_right, let go with the left button;
// device_mouse_dbclick_enable(false) stops that.

#include "engine/core/value.h"

namespace engine {

inline constexpr double mb_any = -1;
inline constexpr double mb_none = 0;
inline constexpr double mb_left = 1;
inline constexpr double mb_right = 2;
inline constexpr double mb_middle = 3;
inline constexpr double mb_side1 = 4;
inline constexpr double mb_side2 = 5;

bool device_mouse_check_button(double device, double button);
bool device_mouse_check_button_pressed(double device, double button);
bool device_mouse_check_button_released(double device, double button);
double device_mouse_x(double device);
double device_mouse_y(double device);
double device_mouse_x_to_gui(double device);
double device_mouse_y_to_gui(double device);
// The device's position in window pixels.
double device_mouse_raw_x(double device);
double device_mouse_raw_y(double device);
void device_mouse_dbclick_enable(bool enable);

// Device 0.
bool mouse_check_button(double button);
bool mouse_check_button_pressed(double button);
bool mouse_check_button_released(double button);
double mouse_x();
double mouse_y();
// The button held now (the lowest when several are), mb_none when none; the last button
// pressed.
double mouse_button();
double mouse_lastbutton();
bool mouse_wheel_up();
bool mouse_wheel_down();
// Forgets the button's state on device 0 (mb_any: every button).
void mouse_clear(double button);

}  // namespace engine
