/*
 * The two directions undo each other while the view stays put: with view left 100, view width 960
 * and a GUIWIDTH of 1920, room x 150 gives GUI x 100, and back.
 */
#include "src/graphics/view_conversions.h"

#include "src/graphics/resolution.h"
#include "src/graphics/view.h"

namespace skirmada {

double x_to_gui(double x) { return (x - view_left()) * (GUIWIDTH / view_w()); }

double y_to_gui(double y) { return (y - view_top()) * (GUIHEIGHT / view_h()); }

double gui_to_x(double gx) { return view_left() + gx / (GUIWIDTH / view_w()); }

double gui_to_y(double gy) { return view_top() + gy / (GUIHEIGHT / view_h()); }

}  // namespace skirmada
