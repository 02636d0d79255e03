#include "src/zuvov/class_relic_sets.h"

namespace skirmada {

void init_finance_relics() {}
void init_manager_relics() {}
void init_farmer_relics() {}

}  // namespace skirmada
