#pragma once
// The on-screen keyboard that a text field asks for while it is being edited, and whether the
// framework's on-screen keyboard is shown, as far as the input code asks about it.
//
// Only the engine's own keyboard is summoned so far: on a desktop that turns text input on.

#include "engine/core/value.h"

namespace skirmada {

// Shows an on-screen keyboard of the platform keyboard type where one can be summoned, and
// enables text input.
void tl_virtual_keyboard_show(const engine::Value& type = engine::undefined);

// Whether the framework's on-screen keyboard is shown: the registry's virtual_keyboard_active
// (false before the registry exists or while it holds no such field).
bool tl_virtual_keyboard_showing();

}  // namespace skirmada
