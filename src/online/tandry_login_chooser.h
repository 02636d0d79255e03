#pragma once
// The sign-in menu's first screen (state 0): "Sign in to Tandry with:" above one button per
// sign-in method offered here. The least form; it empties "tandry_login_menu_body" first.
#include "engine/core/value.h"

namespace skirmada {

// A button notes its method on the sign-in object and moves it to state 1.
void tandry_login_method_chooser_spawn();

}  // namespace skirmada
