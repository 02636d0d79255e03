#pragma once
// A debugging aid: a short-lived rectangle over the GUI that shows where a frame or one of its
// boxes lies. tl_spawn_marker makes one and fills it in; it draws in every Draw GUI End pass,
// counts its time down by the game's frame time and destroys itself in the pass in which its
// time runs out. One made without a lifetime is drawn once.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_trellane_marker : public engine::Instance {
 public:
  engine::Value timer = -1.0;        // seconds left to live
  engine::Value color = 16777215.0;  // white
  engine::Value outline = true;      // outline only; false fills
  engine::Value width = 1.0;         // GUI pixels, centred on x
  engine::Value height = 1.0;        // GUI pixels, centred on y

  void on_create() override;
  void on_draw_gui_end() override;
};

// Registers the object (the framework's registration calls it) and answers it.
engine::Value o_trellane_marker_register();
engine::Value o_trellane_marker_object();

}  // namespace skirmada
