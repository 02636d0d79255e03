/*
 * Registers o_all_zuvov as a child of o_combatant and answers the registered object.
 */
#include "src/combat/o_all_zuvov.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_all_zuvov_register() { return object_register<o_all_zuvov, o_combatant>("o_all_zuvov"); }
Value o_all_zuvov_object() { return object_of<o_all_zuvov>(); }

}  // namespace skirmada
