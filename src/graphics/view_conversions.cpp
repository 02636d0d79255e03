#include "src/graphics/view_conversions.h"

#include "engine/graphics/display.h"
#include "src/graphics/resolution.h"

namespace skirmada {

using namespace engine;

double gui_to_x(double gx) {
  const double camera = view_camera[0];
  return camera_get_view_x(camera) + gx / (GUIWIDTH / camera_get_view_width(camera));
}

double gui_to_y(double gy) {
  const double camera = view_camera[0];
  return camera_get_view_y(camera) + gy / (GUIHEIGHT / camera_get_view_height(camera));
}

}  // namespace skirmada
