/*
 * Draws the outline of a phone screen over the GUI. on_draw_gui fits the screen's proportions to
 * the longer GUI side, centres it, and places notch, corners and bars from the same half sizes.
 * The sizes are worked out afresh in each draw, so a changed GUI size needs no other call.
 */
#include "src/graphics/o_iphonex_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"

namespace skirmada {

using namespace engine;

Value o_iphonex_overlay_register() {
  // Persistent: the overlay stands exactly while the aspect test does, through room changes; only
  // the resolution code makes and removes it.
  return object_register<o_iphonex_overlay>(
      "o_iphonex_overlay", {.persistent = true, .vars = {ENGINE_VAR(o_iphonex_overlay, flipped)}});
}
Value o_iphonex_overlay_object() { return object_of<o_iphonex_overlay>(); }

void o_iphonex_overlay::on_create() {
  depth = -5000;
  flipped = false;
}

void o_iphonex_overlay::on_draw_gui() {
  constexpr double kWhite = 16777215;
  const double w = display_get_gui_width(), h = display_get_gui_height();
  const double scale = std::max(w, h) / 1920;
  double ww = w, hh = h;
  const bool landscape = w > h;
  if (landscape) {
    // A GUI of 1920 by 1080 gives a scale of 1 and a height of 887, leaving 96.5 above and below.
    hh = engine::round(w * 1125 / 2436);
  } else {
    ww = engine::round(h * 1125 / 2436);
  }
  const Value notch = assets_sprite_find("sp_screen_notch");
  const Value corner = assets_sprite_find("sp_screen_corner");
  if (landscape) {
    draw_sprite_ext(notch, 0, w / 2 - ww / 2, h / 2, scale, scale, 0, kWhite, 1);
    draw_sprite_ext(notch, 0, w / 2 + ww / 2, h / 2, -scale, scale, 0, kWhite, 1);
  } else {
    // f picks the end: 1 moves the notch down by hh and turns its x scale negative, which mirrors
    // it along the screen's height because the sprite is rotated by 270 degrees.
    const double f = static_cast<bool>(flipped) ? 1 : 0;
    draw_sprite_ext(notch, 0, w / 2, h / 2 - hh / 2 + hh * f, scale * (1 - 2 * f), scale, 270,
                    kWhite, 1);
  }
  for (int i = -1; i <= 1; i += 2) {
    for (int j = -1; j <= 1; j += 2) {
      // One picture serves four corners through the signs of its scales; at i -1 and j -1 both are
      // positive, so it is drawn unmirrored at the top left.
      draw_sprite_ext(corner, 0, w / 2 + i * ww / 2, h / 2 + j * hh / 2 + 1, -i * scale, -j * scale,
                      0, kWhite, 1);
    }
  }
  // Drawn last, so the bars cover whatever the sprites put outside the phone screen.
  draw_rectangle_colour(-100, -100, w + 100, h / 2 - hh / 2, 0, 0, 0, 0, false);
  draw_rectangle_colour(-100, h + 100, w + 100, h / 2 + hh / 2, 0, 0, 0, 0, false);
  draw_rectangle_colour(w / 2 - ww / 2, -100, -100, h + 100, 0, 0, 0, 0, false);
  draw_rectangle_colour(w / 2 + ww / 2, -100, w + 100, h + 100, 0, 0, 0, 0, false);
}

}  // namespace skirmada
