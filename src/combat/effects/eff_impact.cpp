/*
 * Shrinks a hit sprite to nothing and hands it back to its pool. The draw event advances the clock
 * and the end step tests it, so the frame drawn at full time, at scale 0, comes before the
 * pooling.
 */
#include "src/combat/effects/eff_impact.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_impact_register() {
  return object_register<eff_impact>(
      "eff_impact",
      {.vars = {ENGINE_VAR(eff_impact, timer), ENGINE_VAR(eff_impact, maxtime),
                ENGINE_VAR(eff_impact, scale), ENGINE_VAR(eff_impact, z),
                ENGINE_VAR(eff_impact, rotation), ENGINE_VAR(eff_impact, instance_target)}});
}

Value eff_impact_object() { return object_of<eff_impact>(); }

void eff_impact::on_create() {
  timer = 0;
  maxtime = 0.25;
  scale = 1;
  z = 30;
  depth = -y;
  rotation = random(360);
  instance_target = noone;
}

void eff_impact::on_end_step() {
  if (const Instance* t = instance_get(instance_target); t && t->live()) depth = t->depth - 1;
  if (real_ge(timer, maxtime)) {
    // The flag is cleared with the subtraction, so the clean-up event of an already pooled impact
    // does not subtract a second time.
    if (counted) NUM_HIT_INSTANCES -= 1;
    counted = false;
    instance_add_to_pool(id.value(), "hit_fx", true);
  }
}

void eff_impact::on_draw() {
  timer = std::min(maxtime, timer + SLOMO_SECONDS.number());
  // With maxtime 0.25, a timer of 0.1 draws at 0.6 of scale; a zero maxtime gives 0 instead of a
  // division by zero.
  const double s = maxtime > 0 ? scale * (1 - timer / maxtime) : 0;
  draw_sprite_ext(sprite_index, 0, x, y - z, s, s, rotation, 16777215, 1);
}

void eff_impact::on_clean_up() {
  if (counted) NUM_HIT_INSTANCES -= 1;
  counted = false;
}

}  // namespace skirmada
