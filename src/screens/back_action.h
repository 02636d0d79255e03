#pragma once
// The game UI kit's modal confirmation window and the global back action. The screens that the
// back action closes or leaves come with their subsystems; until they exist the back action
// finds nothing to act on.

namespace skirmada {

// True while the modal confirmation window frame exists.
bool skd_confirmation_exists();
// The back action: pops a popup tooltip, advances an act transition, closes the revive report,
// asks to quit, pauses or leaves, depending on the screen.
void trigger_back_action();

}  // namespace skirmada
