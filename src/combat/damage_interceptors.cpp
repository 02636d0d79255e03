#include "src/combat/damage_interceptors.h"

namespace skirmada {

using namespace engine;

void explorer_check_damage_response(const Value&) {}

}  // namespace skirmada
