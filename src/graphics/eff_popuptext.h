#pragma once
// Floating combat text: a word or number that rises from a room point, pops in with the
// back-ease, holds, shrinks away and removes itself. It is drawn in the GUI layer at the screen
// position of its room point, so it follows the camera, and it runs on the slowed battle clock.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class eff_popuptext : public engine::Instance {
 public:
  engine::Value text = "";
  engine::Value lifetime = 1;  // seconds
  engine::Value color = 16777215;
  engine::Value z = 0;  // height above the room point; grows 50 pixels a second
  engine::Value scale = 1;
  engine::Value timer = 0;  // seconds lived, 0 to lifetime

  void on_create() override;
  void on_draw_gui() override;
};

engine::Value eff_popuptext_register();
engine::Value eff_popuptext_object();

// A popup of the text at (x, y), each moved by its own random amount within 30 pixels (x drawn
// first), at height z (0), in the colour (white), for the lifetime (0.6 s) at the scale (1); an
// undefined optional argument takes its default. Nothing, and nothing drawn from the generator,
// while POPUP_TEXT_ENABLED is off.
void spawn_popup_text(const engine::Value& text, const engine::Value& x, const engine::Value& y,
                      const engine::Value& z = engine::undefined,
                      const engine::Value& color = engine::undefined,
                      const engine::Value& lifetime = engine::undefined,
                      const engine::Value& scale = engine::undefined);

}  // namespace skirmada
