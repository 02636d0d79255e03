#pragma once
// The staff "Jump To" buttons of the sign-in menu. The least form.
#include "engine/core/value.h"

namespace skirmada {

// In developer mode or for a staff user, once: a column of buttons on "tandry_login_menu" that
// move the menu straight to states 4, 6, 5 and 2, noting the jump.
void tandry_login_spawn_jump_to_interface_buttons();

}  // namespace skirmada
