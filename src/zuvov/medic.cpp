#include "src/zuvov/medic.h"

namespace skirmada {

void init_medic_dude() {}

}  // namespace skirmada
