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

// The Rum buff that every drink applies: empty from each launch (init_pirate_dude) until a pirate
// is set up, then the one the most recent pirate set-up built ("b_rum", one stack, the ability's
// evasion and duration, and the Cutlass's crit chance when it was owned then).
inline engine::Value RUM_BUFF_STRUCT = engine::struct_create();

// In the drinker's scope (any dude fighter): a pirate with Hair of the Dog owned counts the
// drink and, every `interval` drinks, gets the relic's buff; then the drinker gets the Rum buff
// (a drink while it lasts restarts it) and the rum sprite shows above him.
void drink_rum();
// The pirate's seven class relics, offered once the pirate's flyer is posted: Rum Cask (a cask
// of rum thrown to a random roster dude on a lucky evade), Barrel of Oranges (max HP, and
// healing surge stacks from crits), Hair of the Dog, Cutlass (Rum's crit chance, and a taunt
// and a crit damage stack on each Direct Damage crit), Hardtack (a lucky full heal on dropping
// below 30% HP), Pocket Flask (a save from a fatal hit every 6 seconds) and Peg Leg (max HP,
// and a lucky taunt on an evade). Called by the action family's relic registration.
void init_pirate_relics();

}  // namespace skirmada
