#pragma once
// The main menu's right half: a brawl of twelve dudes against one gorilla. The frame spawns the
// fighters when it is registered; every draw it centres the gorilla's feet on the frame, draws a
// ground shadow under every fighter and then the fighters and the impacts from back to front by
// their world y (ties in the order they were queued).

#include "engine/core/value.h"

namespace skirmada {

// {name "Main Menu Right", size [0.5, 0], priority -1, on_create: spawn the brawl, renderers:
// [the brawl's draw]}; builds nothing else.
engine::Value mainmenu_right_display();

// The brawl's spawn: one gorilla at (0, 0), then twelve dudes 600 to 2000 px from it, the first
// straight to its right, each a random pick among "basic" and the roster's other dude types
// (types this build lacks left out).
void _mainmenu_brawl_spawn();
// The brawl's draw around the centre of the frame's drawn edge box.
void _mainmenu_brawl_draw(const engine::Value& frame);

}  // namespace skirmada
