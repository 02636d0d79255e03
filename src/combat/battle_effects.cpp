/*
 * Runs two pooled effects that count their lifetime down in SLOMO_SECONDS and go back to their
 * pools when it runs out; NUM_GIBLETS rises with a giblet's spawn and falls with its return.
 */
#include "src/combat/battle_effects.h"

#include "engine/core/compare.h"
#include "engine/world/object.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_dash_ghost_register() {
  return object_register<eff_dash_ghost>("eff_dash_ghost",
                                         {.vars = {ENGINE_VAR(eff_dash_ghost, lifetime)}});
}
Value eff_giblet_register() {
  return object_register<eff_giblet>(
      "eff_giblet", {.vars = {ENGINE_VAR(eff_giblet, lifetime), ENGINE_VAR(eff_giblet, scale)}});
}
Value eff_dash_ghost_object() { return object_of<eff_dash_ghost>(); }
Value eff_giblet_object() { return object_of<eff_giblet>(); }

void eff_dash_ghost::on_step() {
  lifetime -= SLOMO_SECONDS.number();
  // Compared with the engine's tolerance, so a rounding remainder just above 0 already ends the
  // ghost.
  if (real_le(lifetime, 0)) instance_add_to_pool(id.value(), "dash_ghost", true);
}

void eff_giblet::on_step() {
  lifetime -= SLOMO_SECONDS.number();
  if (real_le(lifetime, 0)) {
    NUM_GIBLETS -= 1;
    instance_add_to_pool(id.value(), "giblets", true);
  }
}

void eff_spawn_giblet(const Value& x, const Value& y, const Value& scale) {
  const Value g = instance_create_pooled(x, y, eff_giblet_object(), "giblets");
  if (auto* giblet = instance_get<eff_giblet>(g)) {
    // A reused giblet comes back with its lifetime spent, so without this reset its next step
    // would return it to the pool at once.
    giblet->lifetime = 1;
    giblet->scale = vary(scale, 0.1).number();
  }
  NUM_GIBLETS += 1;
}

}  // namespace skirmada
