/*
 * The end step ages the ghost, and the draw derives two separate progresses from that one timer,
 * one for the silhouette and one for the lines. The silhouette is drawn at the instance's
 * position, the lines from the stored base point. Pooling depends on lifetime alone, so a ghost or
 * line duration longer than lifetime is cut short.
 */
#include "src/combat/effects/eff_teleport_ghost.h"

#include "engine/world/object.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "src/assets/sprites.h"
#include "src/graphics/easing_sf.h"

namespace skirmada {

using namespace engine;

Value eff_teleport_ghost_register() {
  return object_register<eff_teleport_ghost>(
      "eff_teleport_ghost",
      {.vars = {ENGINE_VAR(eff_teleport_ghost, lifetime),
                ENGINE_VAR(eff_teleport_ghost, ghost_duration),
                ENGINE_VAR(eff_teleport_ghost, line_duration),
                ENGINE_VAR(eff_teleport_ghost, timer), ENGINE_VAR(eff_teleport_ghost, x_base),
                ENGINE_VAR(eff_teleport_ghost, y_base), ENGINE_VAR(eff_teleport_ghost, show_lines),
                ENGINE_VAR(eff_teleport_ghost, color), ENGINE_VAR(eff_teleport_ghost, uniform)}});
}

Value eff_teleport_ghost_object() { return object_of<eff_teleport_ghost>(); }

void eff_teleport_ghost::on_create() {
  lifetime = 0.2;
  ghost_duration = 0.2;
  line_duration = 0.2;
  timer = 0;
  x_base = x;
  y_base = y;
  // Stops the animation, so the silhouette holds the frame in image_index.
  image_speed = 0;
  color = 16777215;
  uniform = shader_get_uniform(asset_get_index("shd_silhouette"), "alpha");
}

void eff_teleport_ghost::on_end_step() {
  timer = timer + SLOMO_SECONDS;
  if (timer >= lifetime) instance_add_to_pool(id, "teleport_ghost", true);
}

void eff_teleport_ghost::on_draw() {
  const double t = real(timer);
  if (t < real(ghost_duration)) {
    shader_set(asset_get_index("shd_silhouette"));
    // The factor 3 keeps full opacity for the first two thirds: with a duration of 0.2, time 0.1
    // gives 1.5, capped to 1, and time 0.15 gives 0.75.
    shader_set_uniform_f(real(uniform), std::min(1.0, 3 * (1 - t / real(ghost_duration))));
    draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                    16777215, 1);
    // Without the reset the lines below would also go through the silhouette shader.
    shader_reset();
  }
  if (!static_cast<bool>(show_lines)) return;
  // A line duration of 0 counts as finished, which gives alpha 0 instead of a division by zero.
  const double lp = real(line_duration) > 0 ? t / real(line_duration) : 1;
  const double alpha = 2 * (1 - lp);
  const double rise = lerp(0, -100, lp);
  const double ys = ease_in_cubic_sf(1, 2.5, lp);
  const double xs = ease_in_cubic_sf(1, 0.05, lp);
  // The rise is multiplied by the stretch: at progress 1 that is -100 times 2.5, or 250 px above
  // the base point.
  const double ax = real(x_base), ay = real(y_base) + rise * ys;
  const Value line = assets_sprite_find("sp_teleport_line");
  // A tinted copy 1.2 times as wide goes beneath the white line, so the colour shows at its edges;
  // a white tint skips it.
  if (color != Value(16777215)) {
    draw_sprite_ext(line, 0, ax, ay, xs * image_xscale * 1.2, image_yscale * ys, 0, real(color),
                    alpha);
  }
  draw_sprite_ext(line, 0, ax, ay, xs * image_xscale, image_yscale * ys, 0, 16777215, alpha);
}

}  // namespace skirmada
