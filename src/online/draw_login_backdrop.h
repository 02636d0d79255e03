#pragma once
// The full-screen background behind the sign-in and user-transition screens: a large backdrop
// that drifts slowly around the GUI centre, darkened by black at 0.75.

namespace skirmada {

// Draws in GUI coordinates; call it from a draw-GUI event before anything else.
void draw_login_backdrop();

}  // namespace skirmada
