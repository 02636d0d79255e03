#include "src/run/acts.h"

namespace skirmada {

using namespace engine;

void init_acts() { ACT_INFO = array_create(0); }

}  // namespace skirmada
