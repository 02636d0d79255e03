#pragma once
// The sign-in menu's new-account screen (state 6) and waiting spinner (4, 7, 8, 9). The least
// forms; each empties "tandry_login_menu_body" first.
#include "engine/core/value.h"

namespace skirmada {

// Its create button moves the menu to state 7, its link button to 5.
void tandry_login_new_account_ui_spawn();
// The waiting text above the service spinner.
void tandry_login_spinner_spawn();

}  // namespace skirmada
