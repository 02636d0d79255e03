#pragma once
// The medic dude class: his registration among the warrior family's types. The medic type, his
// heals and his class relics come with his ability; until then the registration registers
// nothing.

namespace skirmada {

// Registers the medic dude type; called by the warrior family's registrar after the viking.
void init_medic_dude();

}  // namespace skirmada
