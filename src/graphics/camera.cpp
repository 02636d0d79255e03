#include "src/graphics/camera.h"

#include "engine/world/instance.h"
#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

void camera_shake(const Value& amount, const Value& /*gui_scaled*/) {
  const Value camera = object_get_index("o_gameplay_camera");
  if (!object_exists(camera)) return;
  with(camera, [&](Instance& c) {
    if (!(c.get("shake") >= amount)) c.set("shake", amount);
  });
}

}  // namespace skirmada
