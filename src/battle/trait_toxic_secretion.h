#pragma once
// Toxic Secretion and Tripod.

namespace skirmada {

// Toxic Secretion: whoever damages the creature takes a stacking vulnerability debuff (+0.01 a
// stack, up to 10 stacks, 8 seconds); the debuff definition is rebuilt at every round start.
void trait_toxic_secretion_init();
// Tripod: the creature can be neither thrown nor stunned.
void trait_tripod_init();

}  // namespace skirmada
