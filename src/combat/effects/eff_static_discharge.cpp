/*
 * Runs a pooled electric bolt between two instances. Spawning takes a bolt from the pool or
 * creates one, then sets its ends, time, colour and sprites. The end step returns it to the pool
 * when an end is gone or its time is up, and otherwise sets its depth. Drawing looks both bodies
 * up again, so the bolt follows them, and also runs the timer that flips the artwork.
 */
#include "src/combat/effects/eff_static_discharge.h"

#include "engine/core/compare.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/combat/effects/draw_electricity.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("static_discharge");

// Draws a new hold time and a new side together. The side may come out the same as before, so
// flips look irregular.
void roll_flip(eff_static_discharge& d) {
  d.yflip_timer = random_range(0.02, 0.05);
  d.yflip = real(choose({-1, 1}));
}

}  // namespace

Value eff_static_discharge_register() {
  using D = eff_static_discharge;
  return object_register<D>(
      "eff_static_discharge",
      {.vars = {ENGINE_VAR(D, instance_source), ENGINE_VAR(D, instance_target),
                ENGINE_VAR(D, timer), ENGINE_VAR(D, duration), ENGINE_VAR(D, yflip_timer),
                ENGINE_VAR(D, yflip), ENGINE_VAR(D, color), ENGINE_VAR(D, sprite),
                ENGINE_VAR(D, color_sprite)}});
}

Value eff_static_discharge_object() { return object_of<eff_static_discharge>(); }

void eff_static_discharge::on_create() {
  instance_source = noone;
  instance_target = noone;
  timer = 0;
  duration = 0.4;
  roll_flip(*this);
  color = STATIC_DISCHARGE_COLOR;
  sprite = asset_get_index("sp_discharge_core");
  color_sprite = asset_get_index("sp_discharge_glow");
}

void eff_static_discharge::on_end_step() {
  // Both ends still there, and their depths.
  EffectTargetBody to, from;
  // No extra body fields are asked for, because only the depths are needed here. The ends are
  // tested before the timer, so a bolt that loses an end goes at once, whatever time it has left.
  if (!effect_target_body(instance_target, to, 0) ||
      !effect_target_body(instance_source, from, 0)) {
    instance_add_to_pool(id, kPool, true);
    return;
  }
  timer += real(SLOMO_SECONDS);
  if (real_ge(timer, duration)) {
    instance_add_to_pool(id, kPool, true);
    return;
  }
  depth = (to.depth + from.depth) / 2;
}

void eff_static_discharge::advance_flip() {
  yflip_timer -= real(SLOMO_SECONDS);
  // With 0.03 left and 0.016 a draw, the timer goes to 0.014 and then to -0.002, so the second
  // draw rolls anew. The overshoot is dropped, not carried over.
  if (yflip_timer <= 0) roll_flip(*this);
}

void eff_static_discharge::on_draw() {
  EffectTargetBody from, to;
  namespace f = body_field;
  const unsigned lift = f::z | f::y_offset | f::visual_scale_modifier;
  if (!effect_target_body(instance_source, from, lift) ||
      !effect_target_body(instance_target, to, lift)) {
    return;
  }
  // Comes after the body check, so the flip timer runs only on draws that show the bolt.
  advance_flip();
  draw_electricity(from.x, from.body_y(), to.x, to.body_y(), color, yflip, sprite, color_sprite);
}

void eff_spawn_static_discharge(const Value& source, const Value& target, const Value& duration,
                                const Value& color, const Value& alternative) {
  Instance* got = instance_get(instance_get_from_pool(kPool));
  auto* d = dynamic_cast<eff_static_discharge*>(got);
  // Reached when the pool yields no bolt of this type; if creation yields none either, the call
  // does nothing.
  if (!d) d = instance_get<eff_static_discharge>(instance_create(eff_static_discharge_object()));
  if (!d) return;
  const bool alt = !alternative.is_undefined() && static_cast<bool>(alternative);
  d->instance_source = source;
  d->instance_target = target;
  // A bolt that ran its course goes into the pool with its timer at or past its duration. Without
  // this reset it could go straight back at its next end step.
  d->timer = 0;
  // Only undefined takes the default; a duration of 0 ends the bolt at its first end step.
  d->duration = duration.is_undefined() ? 0.4 : real(duration);
  d->color = color.is_undefined() ? STATIC_DISCHARGE_COLOR : real(color);
  // Both sprites are set on every spawn, because a reused bolt may still hold the other pair. The
  // flip state is left as it was and simply runs on.
  d->sprite = asset_get_index(alt ? "sp_discharge_core_alt" : "sp_discharge_core");
  d->color_sprite = asset_get_index(alt ? "sp_discharge_glow_alt" : "sp_discharge_glow");
}

}  // namespace skirmada
