#pragma once
// Conversions between room coordinates, through the live view (view.h, asked afresh on every
// call), and GUI coordinates (0 to GUIWIDTH, 0 to GUIHEIGHT). Each axis has its own ratio;
// nothing is rounded.

namespace skirmada {

// (x - view left) x (GUIWIDTH / view width).
double x_to_gui(double x);
// (y - view top) x (GUIHEIGHT / view height).
double y_to_gui(double y);
// view left + gx / (GUIWIDTH / view width).
double gui_to_x(double gx);
// view top + gy / (GUIHEIGHT / view height).
double gui_to_y(double gy);

}  // namespace skirmada
