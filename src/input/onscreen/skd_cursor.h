#pragma once
// Putting the drawn game cursor on screen, and whether it may show at all.

namespace skirmada {

// Makes sure the drawn cursor exists: when there is none, creates it and attaches the default
// pointer image for player 0. Every screen calls it; one pointer with one image results.
void skd_cursor_spawn();
// False while some gameplay camera is being panned by hand, or in gamepad mode; else true.
bool cursor_get_visible();

}  // namespace skirmada
