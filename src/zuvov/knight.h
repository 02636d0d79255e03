#pragma once
// The knight dude class: his type with Taunting Presence (on a fixed period he taunts the
// farthest enemies within his reach, each taunted enemy sped towards him for a second) and his
// seven class relics (toughness, max HP, more taunting and temporary health; the Belted Greaves
// share their toughness with the whole roster and count the knights on their sidebar icon).

namespace skirmada {

// Registers the knight dude type; called by the warrior family's registrar after the general.
void init_knight_dude();
// Registers the seven knight class relics; called by the warrior family's relic registration,
// after the dude types are registered.
void init_knight_relics();

}  // namespace skirmada
