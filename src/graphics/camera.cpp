#include "src/graphics/camera.h"

#include "engine/core/compare.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

void camera_shake(const Value& amount, const Value& /*gui_scaled*/) {
  const Value camera = object_get_index("o_gameplay_camera");
  if (!object_exists(camera)) return;
  with(camera, [&](Instance& c) {
    if (!(c.get("shake") >= amount)) c.set("shake", amount);
  });
}

Value o_camera_anchor_register() {
  return object_register<o_camera_anchor>(
      "o_camera_anchor",
      {.vars = {ENGINE_VAR(o_camera_anchor, timer), ENGINE_VAR(o_camera_anchor, height),
                ENGINE_VAR(o_camera_anchor, radius)}});
}
Value o_camera_anchor_object() { return object_of<o_camera_anchor>(); }

void o_camera_anchor::on_create() {
  timer = 0;
  height = 0;
  radius = 0;
}

void o_camera_anchor::on_step() {
  if (TRELLANEFRAMES) timer += TRELLANEFRAMES->seconds_delta.number();
  if (real_ge(timer, 1)) instance_destroy();
}

}  // namespace skirmada
