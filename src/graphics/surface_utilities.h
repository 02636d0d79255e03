#pragma once
// Keeping a cached surface alive (renewing it at a wanted size, freeing it), and drawing a
// surface as a skewed quad: turned by an angle about a pivot, its vertical offsets then
// multiplied by a vertical ratio and all offsets by a scale, the pivot landing on (x, y). This
// is how flat, spinning effects lie in the arena's flattened view.
//
// The skewed drawing uses the current draw colour, alpha and blend mode and changes none of
// them; the callers set the blend mode around it.

#include "engine/core/value.h"

namespace skirmada {

// A surface of the given size: a new one when the given surface does not exist (or is -1), the
// given one resized in place when its size differs, else the given one. The owner stores the
// result as its handle.
double surface_verify(const engine::Value& surface, double width, double height);

// Frees the surface when the value is not -1 and the surface exists; always returns -1, for the
// owner to store in place of its handle.
double surface_purge(const engine::Value& surface);

// Draws the whole surface as a skewed quad, the pivot (xorigin, yorigin) in surface pixels from
// its top-left corner landing on (x, y): corner offsets (dx, dy) from the pivot go to
// x + scale * (dx cos a + dy sin a), y + scale * ratio * (dy cos a - dx sin a), a the angle in
// degrees, counter-clockwise on screen.
void surface_draw_skewed(double surface, double xorigin, double yorigin, double x, double y,
                         double angle, double ratio, double scale);
// The same about the surface's exact centre.
void surface_draw_skewed_centered(double surface, double x, double y, double angle, double ratio,
                                  double scale);

namespace detail {
// The skewed quad that surface_draw_skewed and draw_sprite_skewed share: the corners top-left,
// top-right, bottom-left, bottom-right of a w x h image, with texture coordinates (0, 0),
// (1, 0), (0, 1), (1, 1), as one triangle strip in the current draw colour and alpha.
void skewed_quad_draw(const engine::Value& texture, double w, double h, double ox, double oy,
                      double x, double y, double angle, double ratio, double scale);
}  // namespace detail

}  // namespace skirmada
