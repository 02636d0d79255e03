#include "src/graphics/o_gameplay_camera.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_gameplay_camera_register() {
  return object_register<o_gameplay_camera>(
      "o_gameplay_camera", {.vars = {ENGINE_VAR(o_gameplay_camera, manual_panning)}});
}

Value o_gameplay_camera_object() { return object_of<o_gameplay_camera>(); }

}  // namespace skirmada
