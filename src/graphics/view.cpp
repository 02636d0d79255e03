#include "src/graphics/view.h"

#include "engine/graphics/display.h"

namespace skirmada {

using namespace engine;

namespace {

double camera() { return view_camera[0]; }

}  // namespace

double view_left() { return camera_get_view_x(camera()); }
double view_top() { return camera_get_view_y(camera()); }
double view_right() { return camera_get_view_x(camera()) + camera_get_view_width(camera()); }
double view_bottom() { return camera_get_view_y(camera()) + camera_get_view_height(camera()); }
double view_w() { return camera_get_view_width(camera()); }
double view_h() { return camera_get_view_height(camera()); }
double view_center_x() { return camera_get_view_x(camera()) + camera_get_view_width(camera()) / 2; }
double view_center_y() {
  return camera_get_view_y(camera()) + camera_get_view_height(camera()) / 2;
}

void view_set_pos(const Value& x, const Value& y) {
  camera_set_view_pos(camera(), real(x), real(y));
}

}  // namespace skirmada
