/*
 * Covers the GUI layer or the room view with a colour or a sprite, going slightly past the edges
 * so that no border shows. The fading variant only turns a time into an alpha and hands it to
 * draw_fullscreen_color, always on the GUI layer.
 */
#include "src/graphics/draw_fullscreen.h"

#include <algorithm>

#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kMargin = 5;

}  // namespace

void draw_fullscreen_color(double alpha, double colour, const Value& gui) {
  draw_set_alpha(alpha);
  if (static_cast<bool>(gui)) {
    draw_rectangle_colour(-kMargin, -kMargin, GUIWIDTH + kMargin, GUIHEIGHT + kMargin, colour,
                          colour, colour, colour, false);
  } else {
    draw_rectangle_colour(view_left() - kMargin, view_top() - kMargin, view_right() + kMargin,
                          view_bottom() + kMargin, colour, colour, colour, colour, false);
  }
  draw_set_alpha(1);
}

bool draw_fullscreen_color_fading(double colour, double time, double fade_in, double hold,
                                  double fade_out) {
  const Value t = time;
  double alpha;
  if (t < Value(0)) return false;
  // With fade_in 10, hold 20 and fade_out 10, time 5 gives alpha 0.5, 15 gives 1, 35 gives 0.5,
  // and 40 draws nothing. Each division runs only inside its own phase, so a phase of length 0 is
  // passed over without dividing by it.
  if (t < Value(fade_in)) {
    alpha = time / fade_in;
  } else if (const double t1 = fade_in + hold; t < Value(t1)) {
    alpha = 1;
  } else if (const double t2 = t1 + fade_out; t < Value(t2)) {
    alpha = 1 - (time - t1) / fade_out;
  } else {
    return false;
  }
  draw_fullscreen_color(alpha, colour, true);
  return true;
}

void draw_fullscreen_sprite(const Value& sprite, const Value& alpha, const Value& stretch,
                            const Value& gui, const Value& colour) {
  const bool on_gui = static_cast<bool>(gui);
  const double w = on_gui ? GUIWIDTH + 4 : view_w() + 10;
  const double h = on_gui ? GUIHEIGHT + 4 : view_h() + 10;
  double xs = w / sprite_get_width(sprite), ys = h / sprite_get_height(sprite);
  // Taking the larger ratio covers the area and lets the other axis overhang: 1924 x 1084 with a
  // 100 x 100 sprite gives 19.24 and 10.84, and both become 19.24.
  if (!static_cast<bool>(stretch)) xs = ys = std::max(xs, ys);
  if (on_gui) {
    draw_sprite_ext(sprite, 0, GUI_XCENTER, GUI_YCENTER, xs, ys, 0, real(colour), real(alpha));
  } else {
    draw_sprite_ext(sprite, 0, view_center_x(), view_center_y(), xs, ys,
                    -camera_get_view_angle(view_camera[0]), real(colour), real(alpha));
  }
}

}  // namespace skirmada
