#pragma once
// The modal confirmation window of the object layer: it dims the screen, shows its message on a
// band across the full width and lines its buttons (button_confirmation) up below the band.
// While it exists every other interface item is switched off (and buttons that are not its own
// read no input); when it goes, the items it switched off come back on, its buttons go with it
// and every button waits 0.25 s before it reads input again. Nothing closes it but a press of
// one of its buttons, or its destruction from outside.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_confirmation_window : public engine::Instance {
 public:
  engine::Value my_text = "";
  engine::Value my_vis = 0.0;  // the fade-in, 5 a second, never capped
  engine::Value my_font;
  engine::Value my_text_scale = 1.0;
  engine::Value my_text_color = 16777215.0;
  engine::Value my_background_color = 0.0;
  engine::Value my_line_color = 8421504.0;
  // The engine list of the items it switched off, or -1.
  engine::Value elements_deactivated = -1.0;
  // The engine list of its buttons in the order they were added, or -1.
  engine::Value my_buttons = -1.0;
  // The window, then its buttons: each one depth in front of the one before.
  engine::Value depth_sorting;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  void on_destroy() override;
  void on_clean_up() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_confirmation_window_register();
// The registered object; the engine's error before o_confirmation_window_register has run.
engine::Value o_confirmation_window_object();

// Opens the window (nothing when one is open already) with the message, its colour, the band's
// colour, the edge lines' colour, the font and the message scale; then from the eighth argument
// on, six values per button: its text, colour, callback, the callback's argument, keyboard key
// and gamepad button. A button whose text is "" is skipped; values missing at the end are
// undefined. The seventh argument is the object each button is made of.
void spawn_confirmation_window(engine::Args args);
template <class... A>
void spawn_confirmation_window(const A&... values) {
  const engine::Value list[] = {engine::Value(values)...};
  spawn_confirmation_window(engine::Args(list, sizeof...(A)));
}
// Adds one button of the object to the window: made off screen at (-1000, -1000), at scale 0.9
// in the window's font, with the text, colour, callback and argument, hotkey and gamepad button.
void confirmation_window_spawn_button(const engine::Value& window, const engine::Value& object,
                                      const engine::Value& text, const engine::Value& color,
                                      const engine::Value& callback,
                                      const engine::Value& callback_argument,
                                      const engine::Value& hotkey,
                                      const engine::Value& gamepad_key);

}  // namespace skirmada
