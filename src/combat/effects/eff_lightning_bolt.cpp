/*
 * Stands a bolt on a struck enemy and flashes the enemy's silhouette over it. Each step copies the
 * enemy's place into the bolt or destroys it; each draw advances the timer, draws the bolt, then
 * draws the silhouette at the scale that timer gives.
 */
#include "src/combat/effects/eff_lightning_bolt.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/graphics/easing_sf.h"
#include "src/startup/game_globals.h"
#include "src/startup/view_globals.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kSilhouetteDelay = 0.05;
constexpr double kSilhouetteSettle = 0.1;

}  // namespace

Value eff_lightning_bolt_register() {
  using B = eff_lightning_bolt;
  return object_register<B>(
      "eff_lightning_bolt",
      {.vars = {ENGINE_VAR(B, instance_target), ENGINE_VAR(B, xscale),
                ENGINE_VAR(B, xscale_modifier), ENGINE_VAR(B, z), ENGINE_VAR(B, timer)}});
}

Value eff_lightning_bolt_object() { return object_of<eff_lightning_bolt>(); }

double lightning_bolt_silhouette_scale(double timer) {
  if (!(timer > kSilhouetteDelay)) return 0;
  // At a timer of 0.1, p is 0.5; from 0.15 on it is held at 1.
  const double p = std::clamp((timer - kSilhouetteDelay) / kSilhouetteSettle, 0.0, 1.0);
  return ease_out_cubic_sf(1.5, 1, p);
}

void eff_lightning_bolt::on_create() {
  sprite_index = asset_get_index("sp_lightning_bolt");
  instance_target = noone;
  image_speed = 0;
  // One frame is picked and image_speed 0 holds it; irandom includes its upper bound, hence the -
  // 1.
  image_index = irandom(sprite_get_number(sprite_index) - 1);
  xscale = real(choose({-1, 1}));
  xscale_modifier = 1;
  z = 0;
  timer = 0;
}

void eff_lightning_bolt::on_step() { stand_on_target(); }

void eff_lightning_bolt::stand_on_target() {
  EffectTargetBody t;
  if (!effect_target_body(instance_target, t)) {
    instance_destroy(id.value());
    return;
  }
  // Narrows the bolt for small enemies: a radius of 60 gives 0.6, and 100 or more gives full
  // width.
  xscale_modifier = std::min(1.0, t.radius / 100);
  x = t.x;
  y = t.y;
  z = t.z + t.height * 0.5;
  // A smaller depth is nearer the viewer, so an enemy 300 below the view's top has its bolt at the
  // overlay's depth minus 300.
  depth = real(COLOR_OVERLAY_DEPTH) - (y - real(VIEW_TOP));
}

void eff_lightning_bolt::on_draw() {
  if (TRELLANEFRAMES) timer += TRELLANEFRAMES->seconds_delta.number();
  if (!instance_exists(instance_target)) return;
  draw_sprite_ext(sprite_index, image_index, x, y - z, xscale * xscale_modifier, 1, 0, c_white, 1);
  const double s = lightning_bolt_silhouette_scale(timer);
  if (s <= 0) return;
  EffectTargetDrawing body;
  if (!effect_target_drawing(instance_target, body) || !sprite_exists(body.sprite)) return;
  // The exits above come before the shader is set, so none of them leaves it on for later draws.
  shader_set(shd_silhouette);
  shader_set_uniform_f(shader_get_uniform(shd_silhouette, "alpha"), 1);
  draw_sprite_ext(body.sprite, body.subimage, body.xdraw, body.ydraw, body.xscale_draw * s,
                  body.yscale_draw * s, body.rotation, c_white, 1);
  shader_reset();
}

}  // namespace skirmada
