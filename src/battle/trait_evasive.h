#pragma once
// Evasive and Hunter, the traits that change how targets are chosen.

namespace skirmada {

// Evasive: the creature is never one of a cleave's extra targets.
void trait_evasive_init();
// Hunter: about every 8 seconds the creature dashes to the most injured roster dude and keeps
// it as its target for 2 seconds, immune to taunts meanwhile.
void trait_hunter_init();

}  // namespace skirmada
