#include "src/combat/damage_interceptors.h"

namespace skirmada {

using namespace engine;


}  // namespace skirmada
