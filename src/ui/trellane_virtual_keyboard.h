#pragma once
// The framework's on-screen keyboard, as far as the input code asks about it.

namespace skirmada {

// Whether the framework's on-screen keyboard is shown: the registry's virtual_keyboard_active
// (false before the registry exists or while it holds no such field).
bool tl_virtual_keyboard_showing();

}  // namespace skirmada
