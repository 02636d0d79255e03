#include "src/zuvov/class_relic_sets.h"

namespace skirmada {

void init_farmer_relics() {}

}  // namespace skirmada
