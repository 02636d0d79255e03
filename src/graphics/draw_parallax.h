#pragma once
// Drawing that follows the camera only partly, at a parallax factor f: 0 lies in the world (x, y
// are room coordinates), 1 is fixed to the screen (x, y are GUI-pixel offsets from the view's
// centre, the size kept on screen whatever the zoom), and values between follow the camera
// partly. Sizes are scaled by s = 1 + (view width / GUIWIDTH - 1) x f.

#include "engine/core/value.h"

namespace skirmada {

// One copy (spacing 0), turned by the angle, or a row of copies spacing sprite pixels apart
// across the view (unturned); frame subimage. Answers [x, y, xscale, yscale] as drawn, for a row
// the copy nearest the view's centre on its left.
engine::Value draw_parallax_element(const engine::Value& sprite, double x, double y,
                                    double parallax, double xscale, double yscale, double spacing,
                                    double angle = 0, double subimage = 0);
// A filled rectangle width x height (times s) centred on the transformed point, in the four
// corner colours.
void draw_parallax_rectangle(double x, double y, double parallax, double width, double height,
                             double colour1, double colour2, double colour3, double colour4);
// Frame 0 of the sprite tiled over the view, one copy's origin at the transformed point.
void draw_tiled_parallax_element(const engine::Value& sprite, double x, double y, double parallax,
                                 double xscale, double yscale);

}  // namespace skirmada
