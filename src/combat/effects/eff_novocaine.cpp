#include "src/combat/effects/eff_novocaine.h"

#include "engine/core/random.h"
#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/effect_target.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/surface_utilities.h"
#include "src/zuvov/dentist_dude.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

// The ring image is drawn at its own size, flattened to this share of its height.
constexpr double kRingRatio = 0.5;

}  // namespace

Value eff_novocaine_register() {
  return object_register<eff_novocaine>(
      "eff_novocaine",
      {.vars = {ENGINE_VAR(eff_novocaine, instance_target), ENGINE_VAR(eff_novocaine, buff_id),
                ENGINE_VAR(eff_novocaine, timer), ENGINE_VAR(eff_novocaine, underfoot),
                ENGINE_VAR(eff_novocaine, max_stacks), ENGINE_VAR(eff_novocaine, color)}});
}

Value eff_novocaine_object() { return object_of<eff_novocaine>(); }

void eff_novocaine::on_create() {
  instance_target = noone;
  timer = random(100);
  underfoot = true;
  max_stacks = novocaine_get_max_stacks();
  color = dude_type_get("dentist")["color"];
}

void eff_novocaine::on_end_step() {
  if (!effect_target_exists(instance_target)) {
    instance_destroy(id.value());
    return;
  }
  x = effect_target_x(instance_target);
  y = effect_target_y(instance_target);
  depth = effect_target_depth(instance_target) + 1;
}

void eff_novocaine::on_draw() {
  timer = timer + SLOMO_SECONDS;
  const o_combatant* target = combatant_instance(instance_target);
  if (!target) return;
  const double stacks = real(entity_get_buff_stacks(target->combatant_id, "novocaine"));
  if (stacks < 0 || stacks >= 10) return;
  const double surface = novocaine_get_surface(stacks, real(max_stacks));
  gpu_set_blendmode(bm_add);
  surface_draw_skewed_centered(surface, target->x, target->y, 30 * real(timer), kRingRatio, 1);
  gpu_set_blendmode(bm_normal);
}

}  // namespace skirmada
