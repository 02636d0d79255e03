#include "src/graphics/camera.h"

#include "engine/core/compare.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/graphics/view.h"
#include "src/settings/skd_settings.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

// Every camera instance, found by the object's name so that a stand-in of that name serves too.
template <class F>
void each_camera(F&& body) {
  const Value camera = object_get_index("o_gameplay_camera");
  if (!object_exists(camera)) return;
  with(camera, [&](Instance& c) { body(c); });
}

}  // namespace

void camera_shake(const Value& amount, const Value& scale_by_view) {
  if (!static_cast<bool>(CAMERA_SHAKE_ENABLED)) return;
  Value a = amount;
  if (!scale_by_view.is_undefined() && static_cast<bool>(scale_by_view)) a *= VIEW_GUI_RATIO;
  each_camera([&](Instance& c) {
    const Value shake = c.get("shake");
    c.set("shake", a > shake ? a : shake);
  });
}

void camera_force_instance(const Value& instance) {
  each_camera([&](Instance& c) { c.set("instance_forced", instance); });
}

void camera_set_bias_instance(const Value& instance) {
  each_camera([&](Instance& c) { c.set("bias_instance", instance); });
}

void camera_set_zoom_forced(const Value& zoom) {
  each_camera([&](Instance& c) { c.set("zoom_forced", zoom); });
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
