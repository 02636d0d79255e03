#pragma once
// The sign-in menu's bodies for its first screens: the method chooser (state 0), the
// new-account screen (6), the waiting spinner (4, 7, 8, 9) and the staff "Jump To" buttons.
// Each body first empties "tandry_login_menu_body" and then adds itself as its only cell.

#include "engine/core/value.h"

namespace skirmada {

// "Sign in to Tandry with:" above one button per sign-in method offered here; a button notes
// its method on the sign-in object and moves it to state 1.
void tandry_login_method_chooser_spawn();
// The new-account screen: its create button moves the menu to state 7, its link button to 5.
void tandry_login_new_account_ui_spawn();
// The waiting text of the chosen method above the service spinner.
void tandry_login_spinner_spawn();
// In developer mode or for a staff user, once: a column of buttons on "tandry_login_menu" that
// move the menu straight to states 4, 6, 5 and 2.
void tandry_login_spawn_jump_to_interface_buttons();

}  // namespace skirmada
