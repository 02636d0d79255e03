#include "src/combat/damage_interceptors.h"

namespace skirmada {

using namespace engine;

double bad_credit_intercept_damage(o_combatant&, double damage) { return damage; }
void anomaly_store_damage(const Value&, double) {}

void explorer_check_damage_response(const Value&) {}

}  // namespace skirmada
