#pragma once
// The game's single command for going back, and the quit prompt it opens on the main menu.

#include "src/ui_kit/skd_confirmation.h"

namespace skirmada {

// Goes back, the first case that applies: nothing while a dialog or a key capture is open; closes
// the top popup tooltip when it may be closed; skips a running act transition to its state 7 (and
// otherwise leaves it be); at the ranch closes the revive report or saves and leaves for the main
// menu; on the main menu asks to quit; from the menu rooms returns to the main menu; in battle
// leaves a custom matchup for its editor or, on Android while the hotbar shows, toggles the
// pause.
void trigger_back_action();
// Opens the quit dialog: "Nevermind!" (bound to "back") closes it, "BYE!" leaves through the
// save-and-exit room.
void spawn_quit_confirmation();

}  // namespace skirmada
