#pragma once
// Huge and Trample, the traits of the big creatures.

namespace skirmada {

// Huge: the creature can be neither thrown nor stunned.
void trait_huge_init();
// Trample: five times a second a moving creature damages (0.2 of its dps) and stuns each dude
// under its body.
void trait_trample_init();

}  // namespace skirmada
