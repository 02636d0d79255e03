#pragma once
// Pinch, the crabs' trait.

namespace skirmada {

// Pinch: one non-lethal attack hit in ten latches the creature onto the dude for 3 seconds;
// it rides the dude's side and nips it every half-second for 0.75 of its dps. A stun, a throw
// or the dude going down lets go.
void trait_pinch_init();

}  // namespace skirmada
