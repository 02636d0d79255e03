#include "src/graphics/view.h"

#include "engine/graphics/display.h"

namespace skirmada {

using namespace engine;

namespace {

struct ViewCamera {
  double x = 0;
  double y = 0;
};

ViewCamera& camera() {
  static ViewCamera c;
  return c;
}

}  // namespace

double view_left() { return camera().x; }
double view_top() { return camera().y; }

void view_set_pos(const Value& x, const Value& y) {
  camera().x = real(x);
  camera().y = real(y);
}

double view_center_x() {
  const double camera = view_get_camera(0);
  return camera_get_view_x(camera) + camera_get_view_width(camera) * 0.5;
}

double view_center_y() {
  const double camera = view_get_camera(0);
  return camera_get_view_y(camera) + camera_get_view_height(camera) * 0.5;
}

}  // namespace skirmada
