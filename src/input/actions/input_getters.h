#pragma once
// The query layer over input actions: their bindings and flags, whether the player may rebind
// them, the setters that forbid rebinding, the UI's input mode, and small device queries.
//
// Rebinding: an action is keyboard-rebindable unless flagged, whatever its key; it is
// gamepad-rebindable only when unflagged and bound to a button. The setters raise the flags
// and never clear them.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

std::string input_get_group(const engine::Value& input_id);
engine::Value input_get_keyboard_key(const engine::Value& input_id);
engine::Value input_get_gamepad_key(const engine::Value& input_id);
// The glyph sprite of the action's gamepad button in GAMEPAD_SPRITES; -1 without a button or
// without a glyph for it.
engine::Value input_get_gamepad_sprite(const engine::Value& input_id);
bool input_is_gamepad_rebindable(const engine::Value& input_id);
bool input_is_keyboard_rebindable(const engine::Value& input_id);
bool input_is_hidden(const engine::Value& input_id);

void input_set_keyboard_non_rebindable(const engine::Value& input_id);
// One id or an array of ids.
void inputs_set_gamepad_non_rebindable(const engine::Value& input_ids);
// The group's actions, then each child group's in turn, depth-first.
void input_group_set_gamepad_non_rebindable(const engine::Value& group_id);

// The UI's input mode is keyboard and mouse (0).
bool using_keyboard();
// The UI's input mode is touch (2); the argument changes nothing.
bool using_touchscreen(const engine::Value& unused = engine::undefined);

// Any key went down this step / came up this step / is down.
bool keyboard_check_anykey_pressed();
bool keyboard_check_anykey_released();
bool keyboard_check_anykey();
// 1 when the wheel turned up this step, else -1 when down, else 0.
double mouse_wheel();
// A new struct with the device's GUI position as x and y.
engine::Value device_mouse_gui_xy(const engine::Value& device);
// The game cursor is never locked.
bool cursor_is_locked();

}  // namespace skirmada
