#pragma once
// The bard dude class: his registration among the fantasy family's types and his class relics.
// The bard type, his song and his relics come with his ability; until then both register
// nothing. The song's picture stands already, for the song's effect to draw.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Registers the bard dude type; called by the fantasy family's registrar after the paladin.
void init_bard_dude();
// Registers the bard's class relics.
void init_bard_relics();

// The song pictures drawn so far, a surface per stack count (keyed by the count as text).
inline engine::Value BARD_SURFACES = engine::struct_create();
// The surface of the song picture for that many stacks: one additive ring of the song sprite per
// stack, each smaller than the one before, centred on the surface. Drawn once per count and again
// when its surface was lost.
double bard_get_surface(const engine::Value& stacks);

}  // namespace skirmada
