#pragma once
// The trinkets the game defines at start-up: the twelve base trinkets, then the further ones.

namespace skirmada {

// Defines the base trinkets in their fixed order (the start of TRINKET_IDS), then calls
// init_full_game_trinkets.
void init_trinkets();
// Defines the trinkets that follow the base ones.
void init_full_game_trinkets();

}  // namespace skirmada
