#pragma once
// The gameplay camera, as far as the pointer reads it: whether the player is panning the camera
// by hand (while that lasts the drawn pointer hides). Following, panning, zoom and shake come
// with the display subsystem.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_gameplay_camera : public engine::Instance {
 public:
  engine::Value manual_panning = false;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_gameplay_camera_register();
// The registered object; the engine's error before o_gameplay_camera_register has run.
engine::Value o_gameplay_camera_object();

}  // namespace skirmada
