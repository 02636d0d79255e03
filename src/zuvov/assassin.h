#pragma once
// The assassin dude: his type (single target, action family) and Toxic Slash, which poisons the
// target of every Direct Damage hit of his with stacking Toxin ("a_toxin": less damage per stack
// for a few seconds). assassin_apply_toxin is the one way anybody applies Toxin; frog_bottle_cast
// throws the Frog Bottle relic's bottle. init_assassin_dude (dude_class_registrations.h)
// registers the type and makes ASSASSIN_TOXIN_BUFF. Of the assassin's relics, the Alchemy Table
// (one more stack, and a second Toxin on a random enemy after each Direct Damage hit), Cobra
// Juice (miss chance) and the Scorpion Stinger (vulnerability) are read at each assassin's
// set-up, the Nebulizer (a hit on a target at full stacks) at each application.

#include "engine/core/value.h"

namespace skirmada {

// The Toxin buff definition that every application hands to buff_apply: one record for the
// whole program, made at start-up and changed in place (its `stats` and `stack_max`) by every
// assassin's set-up, never replaced.
inline engine::Value ASSASSIN_TOXIN_BUFF;

// In the applying assassin's scope: when the target exists, Toxin on it (in its own scope), its
// toxin marker shown or refreshed, and with the Nebulizer owned, once it carries the full
// stacks, a hit from the assassin of the relic's damage times his damage (no effect, no sound,
// not Direct Damage, crits allowed). A target that is gone: nothing.
void assassin_apply_toxin(const engine::Value& target);
// In the throwing assassin's scope: a frog bottle from the pool "i_frogbot" at a random living
// enemy; nothing when no enemy is alive.
void frog_bottle_cast();
// The assassin's seven class relics, offered once the assassin's flyer is posted: the Alchemy
// Table, Snake Oil ("r_cobra_juice"), the Nebulizer (all three read by the Toxin code), the Frog
// Bottle (a bottle thrown by each assassin on his first combat step and every `interval`
// seconds of the battle clock after), the Plague Mask (max HP, and half the Toxin stacks of a
// killed enemy, rounded up, spread to random enemies), the Scorpion Stinger (damage) and the
// Wrist Blade (evasion, and a chance of Toxin on the attacker of an evaded hit). Called by the
// action family's relic registration.
void init_assassin_relics();

}  // namespace skirmada
