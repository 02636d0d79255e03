#pragma once
// The class relic sets that the family registrations call; each lives in its class's unit.

namespace skirmada {

void init_ninja_relics();
void init_medic_relics();
void init_knight_relics();
void init_explorer_relics();
void init_agent_relics();
void init_hacker_relics();
void init_cave_relics();
void init_cyborg_relics();
void init_quantum_relics();
void init_psionic_relics();
void init_time_relics();
void init_electrician_relics();
void init_finance_relics();
void init_manager_relics();
void init_farmer_relics();

}  // namespace skirmada
