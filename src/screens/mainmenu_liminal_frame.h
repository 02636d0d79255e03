#pragma once
// The main menu's departure cover: a full-screen frame shown while the menu is being left.

namespace skirmada {

// Replaces the main menu's frame "mainmenu_ui" with the full-screen cover
// "mainmenu_liminal_frame"; each call is counted in MAINMENU_LIMINAL_FRAME_SPAWNS.
void mainmenu_spawn_liminal_frame();
inline int MAINMENU_LIMINAL_FRAME_SPAWNS = 0;

}  // namespace skirmada
