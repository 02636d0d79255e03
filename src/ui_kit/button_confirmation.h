#pragma once
// button_confirmation: the button of the modal confirmation window, an o_button that keeps
// working while the window silences every other button. It carries its face (size, text, font
// and colour), the callback it runs with its argument when its action comes due, and its gamepad
// button and hotkey; it draws its own face in place of the button's sprite. When its action
// comes due every confirmation window goes (and its buttons with it), then the callback runs.

#include "engine/core/value.h"
#include "src/ui/buttons/o_button.h"

namespace skirmada {

class button_confirmation : public o_button {
 public:
  engine::Value my_font;
  engine::Value my_text = "Text";
  engine::Value my_color = 16777215.0;  // the face's colour
  engine::Value callback = -1.0;        // a method called with callback_argument; -1 none
  engine::Value callback_argument = 0.0;

  void on_create() override;
  void on_alarm(int n) override;
  void on_draw_gui() override;
};

engine::Value button_confirmation_register();
engine::Value button_confirmation_object();

}  // namespace skirmada
