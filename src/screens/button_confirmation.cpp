/*
 * A rounded text button on top of o_button: it draws a centred face with a label shrunk to fit,
 * and runs a stored callback with one stored argument when alarm 0 fires.
 */
#include "src/screens/button_confirmation.h"

#include <algorithm>
#include <string>

#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "engine/world/object.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

void button_confirmation::on_create() {
  o_button::on_create();
  // The base runs first, so the values below replace whatever it gave these fields.
  width = 300.0;
  height = 80.0;
  text = "";
  color = 16777215.0;
  gamepad_key = -1.0;
  my_hotkey = -1.0;
  input_channel_only_first = true;
}

void button_confirmation::on_alarm(int n) {
  if (n != 0 || !callback.is_method()) return;
  // The call takes a pointer to the argument, so a local copy keeps it alive if the callback
  // changes the button's own field.
  const Value arg = callback_argument;
  method_call(callback, Args(&arg, 1));
}

void button_confirmation::on_draw_gui() {
  const double s = scale.number();
  const double hw = width.number() * 0.5 * s, hh = height.number() * 0.5 * s;
  draw_set_alpha(image_alpha);
  draw_roundrect_colour_ext(x - hw, y - hh, x + hw, y + hh, 12, 12, color.number(), color.number(),
                            false);
  font_set(FONT_REGULAR, fa_center, fa_middle);
  // The text fits within the face, shrunk when it is wider or taller.
  const std::string t = string(text);
  const double tw = string_width(t), th = string_height(t);
  // The fit is worked out unscaled and multiplied by s when drawn: text 400 wide on the 300 face
  // gives 255 / 400 = 0.6375. Short text stays at 1, and empty text skips the division by zero.
  double fit = 1;
  if (tw > 0) fit = std::min(fit, width.number() * 0.85 / tw);
  if (th > 0) fit = std::min(fit, height.number() * 0.7 / th);
  draw_text_transformed_colour(x, y, t, s * fit, s * fit, 0, 0, 0, 0, 0, image_alpha);
  draw_set_alpha(1);
}

Value button_confirmation_register() {
  return object_register<button_confirmation, o_button>(
      "button_confirmation",
      {.vars = {ENGINE_VAR(button_confirmation, text), ENGINE_VAR(button_confirmation, color),
                ENGINE_VAR(button_confirmation, callback),
                ENGINE_VAR(button_confirmation, callback_argument)}});
}

Value button_confirmation_object() { return object_of<button_confirmation>(); }

}  // namespace skirmada
