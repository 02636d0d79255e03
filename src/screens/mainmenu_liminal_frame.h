#pragma once
// The main menu's departure cover: a full-screen frame that takes the menu's place when a new
// run is confirmed and the ended run's collectibles are shown first; it stays until the room
// changes.

namespace skirmada {

// Takes the menu "mainmenu_ui" away (when there) and parses the cover "mainmenu_liminal_frame":
// GUI-sized, priority -10, filled #040404 in the dark interface, else #4A0000. Each call is
// counted in MAINMENU_LIMINAL_FRAME_SPAWNS.
void mainmenu_spawn_liminal_frame();
inline int MAINMENU_LIMINAL_FRAME_SPAWNS = 0;

}  // namespace skirmada
