#pragma once
// Quack Blast.

namespace skirmada {

// Quack Blast: every 5 seconds or so (a tenth longer for each creature of its type in the
// battle) a creature between attacks quacks and, with three or more targetable dudes, swings at
// a random one and sends a travelling shockwave that way, throwing the dudes in its path.
void trait_quack_blast_init();

}  // namespace skirmada
