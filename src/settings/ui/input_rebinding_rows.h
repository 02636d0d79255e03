#pragma once
// The rows that rebind an input action: the action's name, the glyph of its gamepad button and
// the display of its keyboard key. A press on the glyph or the key (or the confirm action while
// the row is selected, for the glyph) opens a capture over that cell; the next key, or gamepad
// button once released, becomes the binding, traded with any action that held it. Escape,
// Backspace or a press outside the capture cancel it.

#include "engine/core/value.h"

namespace skirmada {

// The row definition "input_rebind_housing_" + the action, for a vertical list; builds no
// frame. Each successful rebinding from a row emits "input_rebind".
engine::Value wj_settings_input_rebinder(const engine::Value& input_action);
// Whether a row's capture waits for a key or button. Its Escape and Backspace cancel the capture
// and do nothing else: the back action stands still meanwhile.
bool input_rebind_capture_open();
// The rows of every input action a player may rebind, in the action table's order.
engine::Value settings_input_rebind_rows();

}  // namespace skirmada
