#pragma once
// The battle camera's shake and anchors.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Raises the shake of every gameplay camera (o_gameplay_camera) to at least the amount; nothing
// while there is none.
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
