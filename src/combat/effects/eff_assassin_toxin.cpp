#include "src/combat/effects/eff_assassin_toxin.h"

#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/data/struct_fields.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/zuvov/assassin.h"

namespace skirmada {

using namespace engine;

Value eff_assassin_toxin_register() {
  return object_register<eff_assassin_toxin>(
      "eff_assassin_toxin",
      {.vars = {ENGINE_VAR(eff_assassin_toxin, instance_target),
                ENGINE_VAR(eff_assassin_toxin, timer), ENGINE_VAR(eff_assassin_toxin, maxtime),
                ENGINE_VAR(eff_assassin_toxin, stacks), ENGINE_VAR(eff_assassin_toxin, stack_max),
                ENGINE_VAR(eff_assassin_toxin, nebulizer)}});
}

Value eff_assassin_toxin_object() { return object_of<eff_assassin_toxin>(); }

void eff_assassin_toxin::on_create() {
  instance_target = noone;
  timer = 0;
  maxtime = 0.25;
  stacks = 0;
  stack_max = struct_get_default(ASSASSIN_TOXIN_BUFF, "stack_max", 0);
  nebulizer = relic_owned("r_nebulizer");
}

void eff_assassin_toxin::on_end_step() {
  if (!effect_target_exists(instance_target) || timer >= maxtime) {
    struct_remove(INSTANCE_TOXIN_SPRITES, string(instance_target));
    instance_add_to_pool(id, "i_toxin", true);
    return;
  }
  depth = effect_target_depth(instance_target) - 1;
}

void eff_assassin_toxin::on_draw() { timer = timer + SLOMO_SECONDS; }

void eff_assassin_toxin::on_clean_up() {
  const std::string key = string(instance_target);
  if (struct_get(INSTANCE_TOXIN_SPRITES, key) == id.value()) {
    struct_remove(INSTANCE_TOXIN_SPRITES, key);
  }
}

}  // namespace skirmada
