#pragma once
// The boss fights a boss round draws from, and the scripted boss enemies. The boss fight table
// comes with matchup generation and the scripted bosses with their own fights; until then
// init_bosses defines no fight, and the boss types and the Vevizodaz's traits are not defined:
// the enemy and trait tables call these registrations in their places, and they add nothing.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value BOSS_FIGHTS = engine::struct_create();
inline engine::Value BOSS_FIGHT_IDS = engine::array_create(0);

void init_bosses();

// The boss enemy types: the goat boss (between the first twelve base types and the rest), the
// Vevizodaz with its segment and the Vozezer (before the larger table).
void init_the_goat();
void init_vevizodaz();
void init_the_vozezer();
// The Vevizodaz's traits, in the middle of the trait table.
void init_vevizodaz_traits();

}  // namespace skirmada
