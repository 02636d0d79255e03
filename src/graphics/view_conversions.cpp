#include "src/graphics/view_conversions.h"

#include "src/graphics/resolution.h"
#include "src/graphics/view.h"

namespace skirmada {

double gui_to_x(double gx) { return view_left() + gx / (GUIWIDTH / view_w()); }

double gui_to_y(double gy) { return view_top() + gy / (GUIHEIGHT / view_h()); }

}  // namespace skirmada
