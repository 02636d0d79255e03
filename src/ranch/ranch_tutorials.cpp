#include "src/ranch/ranch_tutorials.h"

namespace skirmada {

void check_spawn_emergency_dude_juice_tutorial() {}

}  // namespace skirmada
