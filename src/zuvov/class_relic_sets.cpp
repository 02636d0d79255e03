#include "src/zuvov/class_relic_sets.h"

namespace skirmada {

void init_cyborg_relics() {}
void init_quantum_relics() {}
void init_psionic_relics() {}
void init_time_relics() {}
void init_alien_relics() {}
void init_electrician_relics() {}
void init_finance_relics() {}
void init_manager_relics() {}

}  // namespace skirmada
