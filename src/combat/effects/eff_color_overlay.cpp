#include "src/combat/effects/eff_color_overlay.h"

#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

Value eff_color_overlay_register() {
  return object_register<eff_color_overlay>(
      "eff_color_overlay",
      {.vars = {ENGINE_VAR(eff_color_overlay, alpha), ENGINE_VAR(eff_color_overlay, color)}});
}

Value eff_color_overlay_object() { return object_of<eff_color_overlay>(); }

void eff_color_overlay::on_create() {
  depth = real(COLOR_OVERLAY_DEPTH);
  alpha = 1;
  color = 0;
}

void eff_color_overlay::on_draw() {
  const double camera = view_get_camera(0);
  draw_set_alpha(real(alpha));
  draw_set_color(real(color));
  draw_rectangle(camera_get_view_x(camera), camera_get_view_y(camera),
                 camera_get_view_x(camera) + camera_get_view_width(camera),
                 camera_get_view_y(camera) + camera_get_view_height(camera), false);
  draw_set_alpha(1);
}

}  // namespace skirmada
