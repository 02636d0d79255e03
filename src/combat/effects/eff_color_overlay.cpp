#include "src/combat/effects/eff_color_overlay.h"

#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/startup/game_globals.h"
#include "src/startup/view_globals.h"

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
  // A margin on every side, so a view that moved a little since its edges were taken is still
  // covered.
  constexpr double kMargin = 10;
  const double c = real(color);
  draw_set_alpha(real(alpha));
  draw_rectangle_colour(real(VIEW_LEFT) - kMargin, real(VIEW_TOP) - kMargin,
                        real(VIEW_RIGHT) + kMargin, real(VIEW_BOTTOM) + kMargin, c, c, c, c, false);
  draw_set_alpha(1);
}

}  // namespace skirmada
