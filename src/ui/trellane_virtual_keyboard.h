#pragma once
// The on-screen keyboard and text input through the input method, as the framework's driver
// and text fields use them.
//
// The registry keeps two flags: ime_enabled (text input through the input method is wanted) and
// virtual_keyboard_active (an on-screen keyboard is shown). The driver's step event keeps the
// engine's virtual keyboard in line with the first; the driver dismisses the keyboard whenever
// the input mode returns to keyboard and mouse.

#include "engine/core/value.h"

namespace skirmada {

// Shows an on-screen keyboard of the platform keyboard type (the default type when undefined)
// where one can be summoned, and enables text input: what a text field asks for while it is
// being edited.
void tl_virtual_keyboard_show(const engine::Value& type = engine::undefined);

// Shows the engine's virtual keyboard while ime_enabled is set and it is not shown, and hides
// it while ime_enabled is clear and it is shown.
void tl_ime_update();

// Switches text input through the input method off; then, when the registry says an on-screen
// keyboard is shown, records that none is and hides it (Steam's floating gamepad text input
// when Steam runs, the engine's virtual keyboard otherwise).
void tl_virtual_keyboard_dismiss();

// Whether an on-screen keyboard is shown: the registry's virtual_keyboard_active (false before
// the registry exists).
bool tl_virtual_keyboard_showing();

// Stores the keyboard state when it differs from virtual_keyboard_active and then emits
// "tl_virtual_keyboard_change" with undefined as its data; the same state does nothing.
void tl_virtual_keyboard_set_state(const engine::Value& state);

}  // namespace skirmada
