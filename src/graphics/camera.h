#pragma once
// The battle camera's shake and anchors. The gameplay camera comes with the display subsystem;
// until then a shake request changes nothing on screen.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Raises the battle camera's shake to at least the amount (the flag scales it by the view-to-GUI
// ratio). Without a gameplay camera there is nothing to shake.
void camera_shake(const engine::Value& amount, const engine::Value& gui_scaled = engine::undefined);

// A point the battle camera keeps in frame for one second of UI time: from x - radius to
// x + radius and from y - height to y.
class o_camera_anchor : public engine::Instance {
 public:
  double timer = 0;
  double height = 0;
  double radius = 0;
  void on_create() override;
  void on_step() override;
};

engine::Value o_camera_anchor_register();
engine::Value o_camera_anchor_object();

}  // namespace skirmada
