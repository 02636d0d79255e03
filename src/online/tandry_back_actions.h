#pragma once
// What the service screens' back and quit buttons do. Back acts on the innermost service screen
// open: it closes the add-e-mail, account deletion or user manager screen, else steps the
// sign-in menu back (offering to go on without an account on its first screen). Quit asks
// "Exit game?" and leaves for the exit room when confirmed.

#include "engine/core/value.h"

namespace skirmada {

// The back button's action; nothing while the service confirmation dialog is open. True when
// a screen was closed or the sign-in menu stepped back.
bool tandry_perform_back_action();
// Back on the sign-in menu (the first one found; nothing, and false, when none is open).
bool tandry_login_perform_back_action();
// The quit button's action: the "Exit game?" question, whose "I quit!" closes it and asks for
// the exit room once the file manager has nothing pending.
void tandry_perform_quit_action();
// The room the quit answer enters: the room of the game's own quit confirmation.
engine::Value tandry_exit_room();

}  // namespace skirmada
