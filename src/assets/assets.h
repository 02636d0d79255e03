#pragma once
// Every asset of the game, registered in one fixed order before the first room: sprites, then
// sounds and music, shaders, fonts, and last the rooms (after the objects, so that each room
// places the objects that exist by then).

namespace skirmada {

void assets_register_all();

}  // namespace skirmada
