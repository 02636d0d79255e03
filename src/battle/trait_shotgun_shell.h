#pragma once
// Shotgun Shell and Phased.

namespace skirmada {

// Shotgun Shell: every 5 seconds or so an attack sets off two blasts at the creature's flanks
// that throw and damage (0.2 of its dps) every dude within 400 of them.
void trait_shotgun_shell_init();
// Phased: one attack hit in five teleports the creature behind a random living dude, which it
// attacks at once.
void trait_phased_init();

}  // namespace skirmada
