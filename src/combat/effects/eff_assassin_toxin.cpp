/*
 * Shows a fighter's toxin stacks for a short time and keeps the per-target record in step with its
 * own life. Drawing advances the timer, and the end step reads it to either follow the fighter's
 * depth or leave for the pool, so the marker ages only while it is drawn. Both ways out, pooling
 * and destruction, clear the record under the target's id as text.
 */
#include "src/combat/effects/eff_assassin_toxin.h"

#include <algorithm>

#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/data/struct_fields.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/scalepop.h"
#include "src/items/relics.h"
#include "src/zuvov/assassin.h"

namespace skirmada {

using namespace engine;

Value eff_assassin_toxin_register() {
  return object_register<eff_assassin_toxin>(
      "eff_assassin_toxin",
      {.vars = {ENGINE_VAR(eff_assassin_toxin, instance_target),
                ENGINE_VAR(eff_assassin_toxin, timer), ENGINE_VAR(eff_assassin_toxin, maxtime),
                ENGINE_VAR(eff_assassin_toxin, stacks), ENGINE_VAR(eff_assassin_toxin, max_stacks),
                ENGINE_VAR(eff_assassin_toxin, nebulizer_owned)}});
}

Value eff_assassin_toxin_object() { return object_of<eff_assassin_toxin>(); }

void eff_assassin_toxin::on_create() {
  instance_target = noone;
  timer = 0;
  maxtime = 0.25;
  stacks = 1;
  max_stacks = struct_get_default(ASSASSIN_TOXIN_BUFF, "stack_max", 0);
  nebulizer_owned = relic_owned("r_nebulizer");
  sprite_index = asset_get_index("sp_toxin_stacks");
}

void eff_assassin_toxin::on_end_step() {
  if (!effect_target_exists(instance_target) || timer >= maxtime) {
    // The entry goes when the marker does; left behind, it would pass a pooled marker off as the
    // fighter's live one.
    struct_remove(INSTANCE_TOXIN_SPRITES, string(instance_target));
    instance_add_to_pool(id, "i_toxin", true);
    return;
  }
  depth = effect_target_depth(instance_target) - 1;
}

double eff_assassin_toxin::frame() const {
  double f = real(stacks) - 1;
  // With a maximum of 3, three stacks give frame 2, or 4 with the Nebulizer; two stacks give frame
  // 1 either way.
  if (stacks >= max_stacks && static_cast<bool>(nebulizer_owned)) f += 2;
  return f;
}

void eff_assassin_toxin::on_draw() {
  timer = timer + SLOMO_SECONDS;
  const double length = real(maxtime);
  // With maxtime 0.25, a timer of 0.05 gives 0.2, halfway through the pop-in. A length of zero
  // counts as finished and avoids the division.
  const double p = length > 0 ? std::min(real(timer) / length, 1.0) : 1;
  const double s = scalepop(p, 0.4, 0.1, 0.25, 1, ease_out_back_sf);
  // The fighter can vanish after the end step, so it is checked again before its position is read.
  if (!effect_target_exists(instance_target)) return;
  const double middle = effect_target_y(instance_target) -
                        effect_target_real(instance_target, "z") -
                        effect_target_real(instance_target, "height") * 0.5;
  draw_sprite_ext(sprite_index, frame(), effect_target_x(instance_target), middle, s, s, 0,
                  16777215, 1);
}

void eff_assassin_toxin::on_clean_up() {
  const std::string key = string(instance_target);
  // Removes the entry only if it still names this instance: a pooled marker keeps its old target,
  // and that fighter may have a newer marker by now.
  if (struct_get(INSTANCE_TOXIN_SPRITES, key) == id.value()) {
    struct_remove(INSTANCE_TOXIN_SPRITES, key);
  }
}

}  // namespace skirmada
