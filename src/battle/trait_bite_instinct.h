#pragma once
// Bite Instinct and Tail Whip, the traits of the crocodile-like creatures.

namespace skirmada {

// Bite Instinct: a thrown dude that lands within 100 of an able creature with the trait is
// attacked by it at once.
void trait_bite_instinct_init();
// Tail Whip: one in five of the creature's attack hits throws the dude in a 0.7-second arc onto
// a random living creature of its type.
void trait_tail_whip_init();

}  // namespace skirmada
