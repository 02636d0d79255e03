#pragma once
// The medic dude class: his type with Triage (every so much damage he deals heals the most
// injured fighters of his side, under the triage scoreboard source) and his seven class relics
// (more and stronger heals, temporary health, buffs for the healed and a tougher medic).

namespace skirmada {

// Registers the medic dude type, then MEDIC_HEAL_SCOREBOARD_SOURCE; called by the warrior
// family's registrar after the viking.
void init_medic_dude();
// Registers the seven medic class relics; called by the warrior family's relic registration,
// after the dude types are registered.
void init_medic_relics();

}  // namespace skirmada
