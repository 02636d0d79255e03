#pragma once
// Drawing by hand into a frame's content area (its canvas box): a sprite placed by fractions of
// the canvas, a sprite fitted to it, and a line of text fitted to it. They draw at once with the
// current drawing state and target and change nothing in the frame; a frame that does not exist
// or is inactive draws nothing.
//
// Placement is [horizontal, vertical] fractions of the canvas (default the centre); one that is
// no array of two entries raises the engine's array error. An offset whose absolute value is
// below 1 is a fraction of the canvas's size on its axis, any other is pixels; a padding
// strictly between 0 and 1 is a fraction of the canvas's size per axis, any other pixels.
// Padding only shrinks the space fitted into; it never moves the placement point.

#include "engine/core/value.h"

namespace skirmada {

using engine::undefined;

// The sprite's origin at the placement point, moved by the offsets.
void trellane_draw_sprite_ext(
    const engine::Value& id, const engine::Value& sprite, const engine::Value& subimage = undefined,
    const engine::Value& xscale = undefined, const engine::Value& yscale = undefined,
    const engine::Value& colour = undefined, const engine::Value& angle = undefined,
    const engine::Value& alpha = undefined, const engine::Value& placement = undefined,
    const engine::Value& xoffset = undefined, const engine::Value& yoffset = undefined);
// Scaled uniformly to fill the padded canvas on its tighter axis, times scale; the x scale factor
// multiplies the horizontal scale only (-1 mirrors).
void trellane_draw_sprite_to_fit(
    const engine::Value& id, const engine::Value& sprite, const engine::Value& subimage = undefined,
    const engine::Value& padding = undefined, const engine::Value& scale = undefined,
    const engine::Value& xscale_factor = undefined, const engine::Value& colour = undefined,
    const engine::Value& angle = undefined, const engine::Value& alpha = undefined,
    const engine::Value& placement = undefined, const engine::Value& xoffset = undefined,
    const engine::Value& yoffset = undefined);
// The text in the current font at the placement point (aligned by the current text alignment),
// shrunk to fit the padded canvas as one line and never above either scale limit; with a shadow
// offset, over a half-bright copy that many pixels lower.
void trellane_draw_text_to_fit(
    const engine::Value& id, const engine::Value& text, const engine::Value& padding = undefined,
    const engine::Value& scale_limit = undefined, const engine::Value& scale_limit_2 = undefined,
    const engine::Value& colour = undefined, const engine::Value& alpha = undefined,
    const engine::Value& shadow_offset = undefined, const engine::Value& placement = undefined,
    const engine::Value& xoffset = undefined, const engine::Value& yoffset = undefined);

}  // namespace skirmada
