/*
 * Registers the marker object with its radius as a named variable and hands out the registered
 * object.
 */
#include "src/combat/effects/eff_shadow.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value eff_shadow_register() {
  return object_register<eff_shadow>("eff_shadow", {.vars = {ENGINE_VAR(eff_shadow, radius)}});
}

Value eff_shadow_object() { return object_of<eff_shadow>(); }

}  // namespace skirmada
