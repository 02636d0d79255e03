// The burst of a fighter that dies for good.

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/world/self_scope.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/camera.h"
#include "src/graphics/visual_effects.h"

namespace skirmada {

using namespace engine;

namespace {

// The size an exploding fighter is measured against.
constexpr const char* kReferenceType = "gorilla_silverback";

}  // namespace

// The instance is destroyed last, because the effects before it read its position and radius.
void o_combatant::explode() {
  const SelfScope as_self(*this);
  eff_create_blood_splatter(x, y, 2 * radius / 300);
  const Value reference = animal_type_get(kReferenceType);
  // A radius half the reference's gives 0.5: a particle argument of 0.75 and ceil(3) = 3 giblets.
  // Without the reference type the ratio is 1.
  const double ratio = reference.is_undefined() ? 1 : radius / reference["radius"].number();
  eff_blood_particles_spawn(x, y, 15, 0.5 + 0.5 * ratio);
  // A kill shot lifts the limit of 50 giblets, but not the one on the number of fighters.
  if (real_gt(ratio, 0.1) && NUM_COMBATANTS < Value(1000) &&
      (NUM_GIBLETS < Value(50) || static_cast<bool>(KILL_SHOT))) {
    const double n = engine::ceil(6 * ratio);
    for (double i = 0; i < n; ++i) {
      const double gx = x + 0.25 * random_range(-radius, radius);
      const double gy = y + 0.1 * random_range(-radius, radius);
      eff_spawn_giblet(gx, gy, ratio);
    }
  }
  combat_check_ending();
  // Read after the ending check, so a state that check changed is seen here.
  if (GAMEPLAY_STATE != Value(1)) {
    camera_shake(1, Value());
    slomo_flash(1, 0.25);
  }
  instance_destroy(id.value());
}

}  // namespace skirmada
