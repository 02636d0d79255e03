#include "src/zuvov/bard.h"

namespace skirmada {

void init_bard_dude() {}
void init_bard_relics() {}

}  // namespace skirmada
