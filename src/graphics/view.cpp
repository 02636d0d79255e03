/*
 * Reads and moves the camera of view 0 and keeps the cached view globals in step with it. The
 * getters ask the camera, the two setters change it and then rewrite the cache, and in_view tests
 * against the cache. A camera moved by other means therefore shows in the getters at once, but in
 * in_view only after the next refresh.
 */
#include "src/graphics/view.h"

#include "engine/graphics/display.h"
#include "src/graphics/resolution.h"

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
double view_center_x() {
  return camera_get_view_x(camera()) + camera_get_view_width(camera()) * 0.5;
}
double view_center_y() {
  return camera_get_view_y(camera()) + camera_get_view_height(camera()) * 0.5;
}

void view_set_pos(const Value& x, const Value& y) {
  camera_set_view_pos(camera(), real(x), real(y));
  // This must follow the camera call, because the refresh reads the edges back from the camera.
  _view_update_pos_variables();
}

void view_set_size(const Value& w, const Value& h) {
  VIEW_W = w;
  VIEW_H = h;
  // VIEW_W must already hold the new width here. With a GUIWIDTH of 1920 and a w of 960, the
  // ratios become 2 and 0.5.
  GUI_VIEW_RATIO = Value(GUIWIDTH) / VIEW_W;
  VIEW_GUI_RATIO = VIEW_W / Value(GUIWIDTH);
  camera_set_view_size(camera(), real(w), real(h));
  _view_update_pos_variables();
}

void _view_update_pos_variables() {
  VIEW_LEFT = view_left();
  VIEW_RIGHT = view_right();
  VIEW_TOP = view_top();
  VIEW_BOTTOM = view_bottom();
  VIEW_CENTER_X = view_center_x();
  VIEW_CENTER_Y = view_center_y();
}

bool in_view(const Value& x, const Value& y, const Value& margin) {
  // With VIEW_LEFT at 100 and a margin of 20, an x of 80 is still inside and 79 is not.
  if (x < VIEW_LEFT - margin) return false;
  if (y < VIEW_TOP - margin) return false;
  if (x > VIEW_RIGHT + margin) return false;
  if (y > VIEW_BOTTOM + margin) return false;
  return true;
}

// A 2560 x 1080 display passes, a 1920 x 1080 one does not.
bool on_widescreen() { return Value(display_get_width() / display_get_height()) >= Value(2); }

}  // namespace skirmada
