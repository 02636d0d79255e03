#pragma once
// The bard dude class: his registration among the fantasy family's types and his class relics.
// The bard type, his song and his relics come with his ability; until then both register
// nothing.

namespace skirmada {

// Registers the bard dude type; called by the fantasy family's registrar after the paladin.
void init_bard_dude();
// Registers the bard's class relics.
void init_bard_relics();

}  // namespace skirmada
