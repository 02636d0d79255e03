#pragma once
// Text on top of the engine's text drawing: the game's fonts drawn at their vertical offset, a
// shadowed text, measuring wrapped text as it is drawn, and fitting a text to a box by the
// ratios of the sizes or by shrinking step by step.
//
// Sizes. A text's unscaled size is in the pixels of its font as the engine measures it; its
// drawn size is that times the scale. Line separations are given unscaled; wrap widths drawn.
//
// Defaults. A declared default (shadowtext) replaces a missing or undefined argument; a default
// by count (draw_text_to_fit_oneline) replaces only an argument the call leaves out, so an
// explicit undefined reaches the engine, which raises its error.
//
// Draw state. drawtext, drawtext_ext, shadowtext and draw_text_to_fit_oneline pass colour and
// alpha with each call and change nothing; get_text_scale leaves the draw font set to its font,
// draw_text_to_fit the font and both alignments.

#include "engine/core/value.h"

namespace skirmada {

// Draws the text at (x, y + the offset of FONT_CURRENT times the scale), scaled on both axes,
// turned by angle, in the colour at all four corners.
void drawtext(double x, double y, engine::StrArg text, double scale, double angle, double colour,
              double alpha);
// Draws the wrapped text at (x, y + the offset of FONT_CURRENT times the scale), unturned: lines
// break where the drawn text reaches width, and lie separation * scale apart.
void drawtext_ext(double x, double y, engine::StrArg text, double scale, double separation,
                  double width, double colour, double alpha);
// Draws the text twice: first at (x, y + shadow offset) in the shadow colour, then at (x, y) in
// the colour, both with the alpha and without the font's offset. A missing or undefined shadow
// offset is 2 (drawn pixels); a missing, undefined or null shadow colour is
// color_change(colour, 0.35).
void shadowtext(double x, double y, engine::StrArg text, double xscale, double yscale, double angle,
                double colour, double alpha, const engine::Value& shadow_offset = engine::undefined,
                const engine::Value& shadow_colour = engine::undefined);
// The drawn height of the text as drawtext_ext wraps it, never less than separation * scale.
double string_height_scaled(engine::StrArg text, double scale, double separation, double width);

// The scale at which the text, measured as one block in the current font (each size at least
// one pixel), fits width x height: the smaller of the two ratios, from 0.01 up to largest.
double text_get_scale_to_fit(engine::StrArg text, double width, double height, double largest);
// Draws the text at (x, y) at the scale that fits width x height, from smallest up to largest
// (the largest wins when they cross), shadowed when the shadow offset exceeds 0; returns the
// scale. Defaults by count: smallest 0.25, largest 1, white, shadow offset 0, alpha 1, angle 0.
double draw_text_to_fit_oneline(engine::StrArg text, double width, double height, double x,
                                double y, const engine::Value& smallest = 0.25,
                                const engine::Value& largest = 1,
                                const engine::Value& colour = 16777215,
                                const engine::Value& shadow_offset = 0,
                                const engine::Value& alpha = 1, const engine::Value& angle = 0);
// With the draw font set to font: from scale 1 down in steps of 0.02, while the scale exceeds
// smallest, the first scale s at which the text wrapped at width / s, its lines the height of
// "M" apart, is at most height / s high when scaled by s. The result can lie below smallest by
// less than a step; an undefined smallest, or one of 1 or more, gives 1 unmeasured.
double get_text_scale(engine::StrArg text, double width, double height, const engine::Value& font,
                      const engine::Value& smallest);
// With the draw font and the alignments set: the same search in steps of 0.025 with the given
// separation, the height strictly below height / s; then draws the text there in white,
// wrapped at width / s.
void draw_text_to_fit(engine::StrArg text, double width, double height, double separation,
                      const engine::Value& font, double valign, double halign, double x, double y,
                      const engine::Value& smallest);

}  // namespace skirmada
