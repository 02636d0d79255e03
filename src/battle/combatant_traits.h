#pragma once
// The creature traits of the enemy types, built by init_combatant_traits (traits.h) in their
// fixed order. Each builder constructs one TraitInfo from its definition literal.

namespace skirmada {

// The projectile traits; built before the creature traits. None is defined yet.
void init_projectile_traits();

// Plagued: each non-killing hit the creature deals stacks a healing reduction on the hit dude
// (-0.01 healing_surge a stack, up to 10 stacks, 5 seconds); the buff definition is rebuilt at
// every round start.
void trait_plagued_init();
// Stable: the creature can be neither thrown nor stunned.
void trait_stable_init();
// Knife Wielder: +0.15 piercing, by its stats alone.
void trait_knife_init();
// Charger: now and then the creature charges at a random conscious dude for 1.5 seconds under a
// speed buff, throwing and damaging each dude it runs through at most once per charge.
void trait_charger_init();

}  // namespace skirmada
