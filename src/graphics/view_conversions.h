#pragma once
// Conversions from GUI coordinates (0 to GUIWIDTH, 0 to GUIHEIGHT) to room coordinates through
// the live view (view.h), asked afresh on every call. Each axis has its own ratio;
// nothing is rounded.

namespace skirmada {

// view left + gx / (GUIWIDTH / view width).
double gui_to_x(double gx);
// view top + gy / (GUIHEIGHT / view height).
double gui_to_y(double gy);

}  // namespace skirmada
