#pragma once
// One button of the object-based UI: a dark translucent pill (or disc) with a rim in a darker
// shade of the button's colour, and its label fitted inside, with the triggering gamepad button's
// name after it while a gamepad is in use. Called from the calling button's draw-GUI event; reads
// that instance's `active`, `width`, `height` and `radius`.

#include "engine/core/value.h"

namespace skirmada {

// At the GUI point (x, y): a pill of width x height and a disc of the radius (none when 0 or
// less), all times scale; the label in the colour, shrunk to fit 90 % of the instance's box, at
// most text_scale x scale. Opacity 1 when the instance is active, 0.5 when not (the fill at 0.8 of
// that); the global opacity is 1 afterwards. The gamepad button -1 is none; the font is
// FONT_REGULAR unless given.
void draw_button_generic(double x, double y, double width, double height, double radius,
                         const engine::Value& label, double text_scale, double scale,
                         double colour);
void draw_button_generic(double x, double y, double width, double height, double radius,
                         const engine::Value& label, double text_scale, double scale, double colour,
                         const engine::Value& gamepad_button);
void draw_button_generic(double x, double y, double width, double height, double radius,
                         const engine::Value& label, double text_scale, double scale, double colour,
                         const engine::Value& gamepad_button, const engine::Value& font);

}  // namespace skirmada
