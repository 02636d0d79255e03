/*
 * Paints one button for the calling instance, back to front: a rounded box, a disc, then the
 * label. The two shorter overloads only fill in the missing gamepad button and font and forward to
 * the last one, which does all the drawing. The shapes take their size from the arguments, while
 * opacity and the label's box come from the instance's own variables, so the caller must be an
 * instance that has them.
 */
#include "src/graphics/draw_button_generic.h"

#include <algorithm>

#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/draw_text_functions.h"
#include "src/input/gamepad/gamepad_key_displays.h"
#include "src/input/gamepad/gamepads.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

void draw_button_generic(double x, double y, double width, double height, double radius,
                         const Value& label, double text_scale, double scale, double colour) {
  draw_button_generic(x, y, width, height, radius, label, text_scale, scale, colour, -1,
                      FONT_REGULAR);
}

void draw_button_generic(double x, double y, double width, double height, double radius,
                         const Value& label, double text_scale, double scale, double colour,
                         const Value& gamepad_button) {
  draw_button_generic(x, y, width, height, radius, label, text_scale, scale, colour, gamepad_button,
                      FONT_REGULAR);
}

void draw_button_generic(double x, double y, double width, double height, double radius,
                         const Value& label, double text_scale, double scale, double colour,
                         const Value& gamepad_button, const Value& font) {
  // Maps active linearly to opacity: 0 gives 0.5, 1 gives 1, and a value in between, such as 0.5,
  // gives 0.75.
  const double a = 0.5 + 0.5 * real(variable_instance_get(self, "active"));
  const double rim = color_change(colour, 0.6);
  if (width > 0 && height > 0) {
    const double w = width * scale, h = height * scale;
    // Half the shorter side rounds the ends fully: a 200 x 40 box at scale 1 gets corners of 20.
    const double r = std::min(h * 0.5, w * 0.5);
    draw_set_alpha(0.8 * a);
    draw_roundrect_colour_ext(x - w * 0.5, y - h * 0.5, x + w * 0.5, y + h * 0.5, r, r, c_black,
                              c_black, false);
    draw_set_alpha(a);
    draw_roundrect_colour_ext(x - w * 0.5, y - h * 0.5, x + w * 0.5, y + h * 0.5, r, r, rim, rim,
                              true);
  }
  if (radius > 0) {
    const double d = radius * scale;
    draw_set_alpha(0.8 * a);
    draw_circle_colour(x, y, d, c_black, c_black, false);
    draw_set_alpha(a);
    draw_circle_colour(x, y, d, rim, rim, true);
  }
  if (string(label) != "") {
    Value text = string(label);
    // The suffix joins the text before it is fitted, so label and button name shrink together.
    if (static_cast<bool>(GAMEPAD_ACTIVE) && gamepad_button != Value(-1)) {
      text = text + Value(" (") + get_gamepad_display(gamepad_button) + Value(")");
    }
    // The fitting call measures in the current font, so the font has to be selected before it.
    font_set(font, 1, 1);
    const double own_radius = real(variable_instance_get(self, "radius"));
    // A round button can have width 0: with radius 30 its box becomes 60 wide, and the text may
    // fill 54 of that at scale 1.
    const double box_w = std::max(real(variable_instance_get(self, "width")), own_radius * 2);
    const double box_h = std::max(real(variable_instance_get(self, "height")), own_radius * 2);
    draw_text_to_fit_oneline(string(text), box_w * 0.9 * scale, box_h * 0.9 * scale, x, y,
                             0.01 * scale, text_scale * scale, colour, 0, a);
  }
  draw_set_alpha(1);
}

}  // namespace skirmada
