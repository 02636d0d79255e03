#pragma once
// The Burner Phone: a two-step targeting of the player's own dudes. The first confirm captures
// every living dude inside the ring; the second sends the group to the aim point, each with
// temporary health of a quarter of his maximum and his forced target dropped (and the Splitting
// Headache's attack boost while it is owned). The arena is dimmed while it aims and the living
// dudes are redrawn bright over it, the captured ones highlighted.

namespace skirmada {

// Registers the Burner Phone's texts and its definition, "clumpy_potion".
void consumable_burner_phone_setup();

}  // namespace skirmada
