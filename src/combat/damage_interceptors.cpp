#include "src/combat/damage_interceptors.h"

namespace skirmada {

using namespace engine;

void anomaly_store_damage(const Value&, double) {}

}  // namespace skirmada
