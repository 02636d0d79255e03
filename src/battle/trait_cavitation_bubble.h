#pragma once
// Cavitation Bubble and Slashing Rampage.

namespace skirmada {

// Cavitation Bubble: one direct attack hit in twenty bursts into a bubble at the target that
// throws every dude within 300 of it, half of them towards the arena centre.
void trait_cavitation_bubble_init();
// Slashing Rampage: once a battle, at half its hit points, the creature dashes to five far-away
// dudes in turn and slashes each for 0.6 of its dps.
void trait_slashing_rampage_init();

}  // namespace skirmada
