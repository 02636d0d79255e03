#pragma once
// One key of the on-screen text keyboard. The keyboard (o_generic_keyboard) creates its keys,
// places them every frame, moves the gamepad highlight over them and types what a press means;
// the key works out each frame which entry of its layers it stands for under the keyboard's
// Shift, Caps and Fn, and draws itself in the GUI layer: a rounded body (or a stretched sprite),
// an outline, the label with an optional drop shadow and, while a gamepad is in use, the button
// glyph of the Del, space and Shift keys. It lights the modifiers that are on, tints itself while
// a press eases back, and destroys itself when its keyboard is gone.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_generic_keyboard_key : public engine::Instance {
 public:
  engine::Value myparent = -4;
  // The key's entry in each layer: index 0 plain, then the shifted and alternative layers; a
  // character, a "~" code or "" where that layer has no key here.
  engine::Value mychar;
  engine::Value current_char = "x";  // the raw entry of the layer shown
  engine::Value width = 50;
  engine::Value height = 50;
  engine::Value base_width = 50;
  engine::Value textcolor = 16777215;
  engine::Value text_flashcolor = 16777215;
  engine::Value sound;
  engine::Value sprite = -1;
  engine::Value font;
  engine::Value bg_color = 0;
  engine::Value bg_flashcolor = 16777215;
  engine::Value bg_alpha = 1;
  engine::Value dropshadow = 2;
  engine::Value bordercolor = 16776960;
  engine::Value highlighted = false;
  engine::Value brightness = 1;
  engine::Value scalemod = 1;
  engine::Value scale = 1;
  engine::Value scale_poke = 0.85;
  engine::Value shift_level = 0;
  engine::Value key_display = "";
  engine::Value caps = 0;
  engine::Value shift = 0;
  engine::Value alt = 0;
  engine::Value my_char_index = 0;
  engine::Value my_row = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

  // The colours the last draw used for the body, the label and the outline (-1: none).
  double drawn_body = 0, drawn_label = 0, drawn_outline = -1;
};

engine::Value o_generic_keyboard_key_register();
engine::Value o_generic_keyboard_key_object();

}  // namespace skirmada
