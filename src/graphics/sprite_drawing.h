#pragma once
// Drawing sprites by their visual centre (the middle of the full frame) rather than their
// origin, fitted to a square, with one scale, and repeated along a segment. Each passes colour
// and alpha to the engine per call and changes no draw state.

#include "engine/core/value.h"

namespace skirmada {

// Draws the sprite so that its visual centre lands on (x, y), scaled and turned about that
// centre. snap rounds the drawing point to whole pixels; it is false unless a tenth argument is
// passed, which is then used as passed (by the engine's truth test).
void draw_sprite_centered_ext(const engine::Value& sprite, const engine::Value& subimage, double x,
                              double y, double xscale, double yscale, double rotation,
                              double colour, double alpha, const engine::Value& snap = false);
// The same with one scale for both axes; snap is true when missing or undefined.
void draw_sprite_centered(const engine::Value& sprite, const engine::Value& subimage, double x,
                          double y, double scale, double rotation, double colour, double alpha,
                          const engine::Value& snap = engine::undefined);
// Draws the part (left, top, width, height) of the frame, scaled, with its middle on (x, y),
// the drawing point rounded to whole pixels; the sprite's origin plays no part.
void draw_sprite_part_centered(const engine::Value& sprite, const engine::Value& subimage, double x,
                               double y, double left, double top, double width, double height,
                               double scale, double colour, double alpha);
// Draws the sprite with its origin on (x, y), scaled to fit a square of side size.
void draw_sprite_pixels(const engine::Value& sprite, const engine::Value& subimage, double x,
                        double y, double size, double rotation, double colour, double alpha);
// Draws the sprite unrotated and untinted at one scale.
void draw_sprite_scaled(const engine::Value& sprite, const engine::Value& subimage, double x,
                        double y, double scale, double alpha);
// Repeats frame 0 along the segment from (x1, y1) to (x2, y2), each copy centred on its place
// and turned along the segment, spacing pixels apart: ceil(length / (scaled width + spacing))
// copies, the first centre half a step from the start. With stretch (true when missing or
// undefined) the copies shrink uniformly so that they and their gaps fill the segment exactly
// (never above scale); without, they keep scale and may run past the end by less than a step.
// A scaled width plus spacing of 0 or less draws nothing.
void draw_sprite_line(const engine::Value& sprite, double x1, double y1, double x2, double y2,
                      double spacing, double colour, double alpha, double scale,
                      const engine::Value& stretch = engine::undefined);

}  // namespace skirmada
