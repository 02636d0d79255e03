/*
 * Draws the song picture under its fighter, choosing the surface by the current stacks. Almost all
 * the work is in the draw event: it finds the fighter, advances the clock, reads the stacks, and
 * scales the surface about the feet. The parent supplies the target, which is read by hash, and
 * the rest of the buff effect's behaviour.
 */
#include "src/combat/effects/eff_bard_song.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/surface.h"
#include "engine/world/object.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/combat/effects/effect_target.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/easing_sf.h"
#include "src/zuvov/bard.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kPopIn = 0.5;  // seconds of the elastic pop-in

const int32_t kTarget = variable_get_hash("instance_target");

}  // namespace

BardSongScales eff_bard_song_scales(double timer) {
  double xs = 0.95 + 0.05 * std::sin(timer * 4);
  // The quarter-turn shift makes this the opposite of the sine above, so one axis grows as the
  // other shrinks, each within 0.9..1. At 1.178 s the width is 0.9 and the height 1.
  double ys = 0.95 + 0.05 * std::cos(timer * 4 + std::numbers::pi / 2);
  if (timer < kPopIn) {
    const double k = ease_out_elastic_sf(0.5, 1, timer / kPopIn);
    xs *= k;
    ys *= k;
  }
  return {xs, ys};
}

Value eff_bard_song_register() {
  o_buff_effect_register();
  return object_register<eff_bard_song, o_buff_effect>(
      "eff_bard_song", {.vars = {ENGINE_VAR(eff_bard_song, timer)}});
}

Value eff_bard_song_object() { return object_of<eff_bard_song>(); }

void eff_bard_song::on_create() {
  o_buff_effect::on_create();
  timer = 0;
  variable_instance_set(id, "underfoot", true);
}

void eff_bard_song::on_draw() {
  EffectTargetBody f;
  if (!effect_target_body(get(kTarget), f)) {
    instance_destroy(id);
    return;
  }
  // Returning before the timer moves lets the song resume where it paused instead of popping in
  // again.
  if (!f.alive) return;
  timer = timer + SLOMO_SECONDS;
  const Value stacks = entity_get_buff_stacks(f.combatant_id, "bard_song");
  const BardSongScales s = eff_bard_song_scales(real(timer));
  // At the fighter's feet, where the parent's End Step keeps the effect.
  x = f.x;
  y = f.y;
  const double surface = bard_get_surface(stacks);
  const double w = surface_get_width(surface) * s.x;
  const double h = surface_get_height(surface) * s.y;
  blend_additive();
  // A surface is drawn from its top left corner, so half the scaled size is taken off: 200 px at
  // 0.9 starts 90 px left of the feet.
  draw_surface_ext(surface, x - w * 0.5, y - h * 0.5, s.x, s.y, 0, c_white, 1);
  blend_normal();
}

}  // namespace skirmada
