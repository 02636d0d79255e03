#pragma once
// The pirate dude: his type (a tank of the action family), the battle-start taunt of the nearest
// enemies, and Rum: a drink every few seconds of play that gives the drinker a short evasion
// buff. drink_rum is the one way anybody drinks, the pirate's own timer and the relics that hand
// out rum alike. init_pirate_dude (dude_class_registrations.h) registers the type. Of the pirate's
// relics, the Cutlass adds crit chance to the Rum buff (read at each pirate's set-up) and Hair of
// the Dog gives a pirate its own buff every few drinks.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The Rum buff that every drink applies: empty until a pirate is set up, then the one the most
// recent pirate set-up built ("b_rum", one stack, the ability's evasion and duration, and the
// Cutlass's crit chance when it was owned then).
inline engine::Value RUM_BUFF_STRUCT = engine::struct_create();

// In the drinker's scope (any dude fighter): a pirate with Hair of the Dog owned counts the
// drink and, every `interval` drinks, gets the relic's buff; then the drinker gets the Rum buff
// (a drink while it lasts restarts it) and the rum sprite shows above him.
void drink_rum();
// The pirate's class relics. They come with the action family's relic sets; until then it
// defines none.
void init_pirate_relics();

}  // namespace skirmada
