/*
 * Carries out a press when alarm 0 fires: it copies the callback, destroys the window and then
 * makes the call. The values set at creation are defaults that confirmation_window_spawn_button
 * partly overwrites right afterwards.
 */
#include "src/ui_kit/button_confirmation.h"

#include "engine/core/method.h"
#include "engine/world/object.h"
#include "src/graphics/draw_button_generic.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/o_confirmation_window.h"

namespace skirmada {

using namespace engine;

void button_confirmation::on_create() {
  // The base runs first, so that its own set-up cannot overwrite the values below.
  o_button::on_create();
  width = 400.0;
  height = 90.0;
  my_font = FONT_REGULAR;
  my_text = "Text";
  my_color = 16777215.0;
  callback = -1.0;
  callback_argument = 0.0;
  scale = 0.0;
  gamepad_key = -1.0;
  my_hotkey = -1.0;
  input_channel_only_first = true;
}

void button_confirmation::on_alarm(int n) {
  if (n != 0) return;
  // Kept before the window goes: its clean-up destroys this button too.
  const Value run = callback;
  const Value arg = callback_argument;
  instance_destroy(o_confirmation_window_object());
  // Called last, so that a callback opening a follow-up window is not turned away by the
  // one-window test in spawn_confirmation_window. The default of -1 is no method, so such a button
  // just closes the window.
  if (run.is_method()) method_call(run, Args(&arg, 1));
}

void button_confirmation::on_draw_gui() {
  draw_button_generic(x, y, real(width), real(height), 0, my_text, 1, real(scale), real(my_color),
                      gamepad_key, my_font);
}

Value button_confirmation_register() {
  return object_register<button_confirmation, o_button>(
      "button_confirmation",
      {.vars = {ENGINE_VAR(button_confirmation, my_font), ENGINE_VAR(button_confirmation, my_text),
                ENGINE_VAR(button_confirmation, my_color),
                ENGINE_VAR(button_confirmation, callback),
                ENGINE_VAR(button_confirmation, callback_argument)}});
}

Value button_confirmation_object() { return object_of<button_confirmation>(); }

}  // namespace skirmada
