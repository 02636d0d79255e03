#pragma once
// The registration functions of the dude classes, in the order init_dude_types calls them. Each
// registers its class's dude types when that class comes; until then each registers none, and
// the fantasy class makes the scoreboard source of its projectile. The dentist, construction and
// chef registrations live in their classes' units.

namespace skirmada {

// Registers the undead family (src/zuvov/undead_zuvov.cpp).
void init_undead_dude_types();
void init_warrior_dude_types();
void init_fantasy_dude_types();
void init_dentist_dude();
void init_construction_dude();
void init_electrician_dude();
void init_finance_dude();
void init_manager_dude();
void init_cyborg_dude();
void init_quantum_dude();
void init_psionic_dude();
void init_time_dude();
void init_alien_dude();
void init_trooper_dude();
void init_pirate_dude();
void init_explorer_dude();
void init_western_dude();
void init_agent_dude();
void init_mummy_dude();
void init_hacker_dude();
void init_cave_dude();
void init_mutant_dude();
void init_farmer_dude();
void init_assassin_dude();
void init_lich_dude();
void init_druid_dude();
void init_chef_dude();
void init_ranger_dude();

}  // namespace skirmada
