#pragma once
// Quills, Snap and Venom, the traits that act on attack hits.

namespace skirmada {

// Quills: +0.1 piercing; an attack hit taken pricks the attacker back (15%) for 0.3 of the
// creature's dps.
void trait_quills_init();
// Snap: every attack hit lowers the dude's damage by 0.01 a stack, up to 10, for the battle.
void trait_snap_init();
// Venom: every attack hit raises the dude's vulnerability by 0.01 a stack, up to 10, for the
// battle.
void trait_venom_init();

}  // namespace skirmada
