#pragma once
// The knight dude class: his registration among the warrior family's types. The knight type,
// his taunt and his class relics come with his ability; until then the registration registers
// nothing.

namespace skirmada {

// Registers the knight dude type; called by the warrior family's registrar after the general.
void init_knight_dude();

}  // namespace skirmada
