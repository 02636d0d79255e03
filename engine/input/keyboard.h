#pragma once
// The keyboard as the engine reports it: Windows virtual-key codes, the typed-text buffer and
// the on-screen keyboard of touch systems.
//
// Keys. A key code is a Windows virtual-key code (65 to 90 the letters, 48 to 57 the digits,
// 8 Backspace, 16 Shift, 120 F9 ...). The generic Shift, Control and Alt codes (16, 17, 18) are
// down while either side is; the sided codes (vk_lshift ...) follow one side each.
// keyboard_check(vk_anykey) holds while any key is down, keyboard_check(vk_nokey) while none
// is; the pressed and released forms of vk_anykey see any key's press or release. Codes
// outside 0 to 255 are never down.
//
// Text. Typed characters are appended to keyboard_string (at most its last 1024 characters are
// kept), the last one is keyboard_lastchar; Backspace, auto-repeat included, removes the last
// character of keyboard_string. Control characters are not appended. The game may set both.
//
// keyboard_key is the key that went down last while it is still held (the generic code for
// Shift, Control and Alt), 0 once it is let go; keyboard_lastkey the last key that went down.
//
// The on-screen keyboard exists on touch systems only. Here keyboard_virtual_show turns SDL's
// text input on (typing keeps reaching keyboard_string whether it is shown or not),
// keyboard_virtual_status stays false and keyboard_virtual_height 0, as on a desktop.

#include <string>

#include "engine/core/value.h"

namespace engine {

inline constexpr double vk_nokey = 0;
inline constexpr double vk_anykey = 1;
inline constexpr double vk_backspace = 8;
inline constexpr double vk_tab = 9;
inline constexpr double vk_enter = 13;
inline constexpr double vk_return = 13;
inline constexpr double vk_shift = 16;
inline constexpr double vk_control = 17;
inline constexpr double vk_alt = 18;
inline constexpr double vk_pause = 19;
inline constexpr double vk_capslock = 20;
inline constexpr double vk_escape = 27;
inline constexpr double vk_space = 32;
inline constexpr double vk_pageup = 33;
inline constexpr double vk_pagedown = 34;
inline constexpr double vk_end = 35;
inline constexpr double vk_home = 36;
inline constexpr double vk_left = 37;
inline constexpr double vk_up = 38;
inline constexpr double vk_right = 39;
inline constexpr double vk_down = 40;
inline constexpr double vk_printscreen = 44;
inline constexpr double vk_insert = 45;
inline constexpr double vk_delete = 46;
inline constexpr double vk_numpad0 = 96;
inline constexpr double vk_numpad1 = 97;
inline constexpr double vk_numpad2 = 98;
inline constexpr double vk_numpad3 = 99;
inline constexpr double vk_numpad4 = 100;
inline constexpr double vk_numpad5 = 101;
inline constexpr double vk_numpad6 = 102;
inline constexpr double vk_numpad7 = 103;
inline constexpr double vk_numpad8 = 104;
inline constexpr double vk_numpad9 = 105;
inline constexpr double vk_multiply = 106;
inline constexpr double vk_add = 107;
inline constexpr double vk_subtract = 109;
inline constexpr double vk_decimal = 110;
inline constexpr double vk_divide = 111;
inline constexpr double vk_f1 = 112;
inline constexpr double vk_f2 = 113;
inline constexpr double vk_f3 = 114;
inline constexpr double vk_f4 = 115;
inline constexpr double vk_f5 = 116;
inline constexpr double vk_f6 = 117;
inline constexpr double vk_f7 = 118;
inline constexpr double vk_f8 = 119;
inline constexpr double vk_f9 = 120;
inline constexpr double vk_f10 = 121;
inline constexpr double vk_f11 = 122;
inline constexpr double vk_f12 = 123;
inline constexpr double vk_numlock = 144;
inline constexpr double vk_scrolllock = 145;
inline constexpr double vk_lshift = 160;
inline constexpr double vk_rshift = 161;
inline constexpr double vk_lcontrol = 162;
inline constexpr double vk_rcontrol = 163;
inline constexpr double vk_lalt = 164;
inline constexpr double vk_ralt = 165;

bool keyboard_check(double key);
bool keyboard_check_pressed(double key);
bool keyboard_check_released(double key);
// The key's state as the devices report it now, the same as keyboard_check here.
bool keyboard_check_direct(double key);

// Acts as if the key went down (pressed in this frame) or came up (released in this frame).
void keyboard_key_press(double key);
void keyboard_key_release(double key);
// Forgets the key's state: neither down, pressed nor released; its next release is not
// reported. keyboard_clear(vk_anykey) clears every key.
void keyboard_clear(double key);
// Clears every key and every pointer button (all devices) and the wheel flags.
void io_clear();

double keyboard_key();
void keyboard_key_set(double key);
double keyboard_lastkey();
void keyboard_lastkey_set(double key);
std::string keyboard_lastchar();
void keyboard_lastchar_set(StrArg text);
std::string keyboard_string();
void keyboard_string_set(StrArg text);

// On-screen keyboard types, return keys and capitalisation.
inline constexpr double kbv_type_default = 0;
inline constexpr double kbv_type_ascii = 1;
inline constexpr double kbv_type_url = 2;
inline constexpr double kbv_type_email = 3;
inline constexpr double kbv_type_numbers = 4;
inline constexpr double kbv_type_phone = 5;
inline constexpr double kbv_type_phone_name = 6;
inline constexpr double kbv_returnkey_default = 0;
inline constexpr double kbv_autocapitalize_none = 0;

void keyboard_virtual_show(double type = kbv_type_default,
                           double return_key = kbv_returnkey_default,
                           double autocapitalise = kbv_autocapitalize_none,
                           bool predictive = false);
void keyboard_virtual_hide();
bool keyboard_virtual_status();
double keyboard_virtual_height();

}  // namespace engine
