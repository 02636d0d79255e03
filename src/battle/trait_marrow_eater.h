#pragma once
// Marrow Eater and Primal Rage, the traits that make a creature stronger for the rest of a
// battle.

namespace skirmada {

// Marrow Eater: every dude that is knocked out and stays down gives each present enemy type
// with the trait one stack of its global damage and speed buff, up to 10.
void trait_marrow_eater_init();
// Primal Rage: the first hit that takes the creature to 30% of its hit points or below makes it
// roar, stripping the temporary health of the dudes within 400 of it, and gain +0.2 damage.
void trait_primal_rage_init();

}  // namespace skirmada
