#pragma once
// o_gameplay_camera: the battle room's camera. Every End Step it chooses what to frame (the
// inspected dude, a forced instance, the final blow of a kill shot, or every living fighter,
// with the fallen fighters' anchors), keeps the framing clear of the combat HUD, chooses a zoom,
// eases the view's size and centre towards it on the UI clock (never slowed by slow motion),
// shakes the view and moves the audio listener to its centre. Under developer hand control the
// pointer drags the room and the wheel zooms. Steered from outside through camera.h.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_gameplay_camera : public engine::Instance {
 public:
  // x, y (the engine's) are the current view centre.
  double x_target = 0, y_target = 0;
  double width_target = 0, height_target = 0;
  double shake = 0;
  engine::Value instance_forced = -4;
  engine::Value bias_instance = -4;
  engine::Value zoom_forced;
  engine::Value death_blow_instance = -4;
  engine::Value killer_instance = -4;
  double side_margins = 0;
  bool manual_control = false;
  double manual_zoom_target = 1;
  engine::Value manual_pan_start;
  engine::Value manual_pan_camera_start;
  bool manual_panning = false;
  // The box framed by the last End Step of the fight: one Bounds, made at creation.
  engine::Value bounds;

  void on_create() override;
  void on_end_step() override;
};

engine::Value o_gameplay_camera_register();
engine::Value o_gameplay_camera_object();

}  // namespace skirmada
