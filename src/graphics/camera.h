#pragma once
// Steering the battle camera (o_gameplay_camera) from elsewhere, and the anchor that keeps a
// fallen fighter's spot in frame. All four requests do nothing while no camera exists. The
// forced instance, the bias instance and the forced zoom last one frame: the camera clears them
// at the end of every End Step, so a caller repeats them each frame before it.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Raises every camera's shake to at least the amount (shakes never add up); times VIEW_GUI_RATIO
// with scale_by_view. Nothing while shake is switched off.
void camera_shake(const engine::Value& amount,
                  const engine::Value& scale_by_view = engine::undefined);
// This frame, frame the instance alone.
void camera_force_instance(const engine::Value& instance);
// This frame, lean the centre 30 % towards the instance.
void camera_set_bias_instance(const engine::Value& instance);
// This frame, zoom out at least so far (1 = the base view size).
void camera_set_zoom_forced(const engine::Value& zoom);

// A point the battle camera keeps in frame for one second of UI time: from x - radius to
// x + radius and from y - height to y + radius.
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
