#include "src/combat/damage_interceptors.h"

namespace skirmada {

using namespace engine;

double lich_intercept_damage(o_combatant&, double damage) { return damage; }
double bad_credit_intercept_damage(o_combatant&, double damage) { return damage; }
void anomaly_store_damage(const Value&, double) {}

void lich_restore_dude(const Value&) {}
void explorer_check_damage_response(const Value&) {}

}  // namespace skirmada
