/*
 * Supplies empty bodies for these class registrations, so init_dude_types can call them in its
 * fixed order while they add no type.
 */
#include "src/zuvov/dude_class_registrations.h"

namespace skirmada {

void init_electrician_dude() {}
void init_finance_dude() {}
void init_cyborg_dude() {}
void init_quantum_dude() {}
void init_psionic_dude() {}
void init_time_dude() {}
void init_alien_dude() {}
void init_explorer_dude() {}
void init_agent_dude() {}

void init_hacker_dude() {}
void init_cave_dude() {}
void init_mutant_dude() {}
void init_farmer_dude() {}

}  // namespace skirmada
