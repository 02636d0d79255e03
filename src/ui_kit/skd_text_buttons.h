#pragma once
// The UI kit's text buttons: a 100 pixel high button with a centred label on the kit's button
// plate, and the filigree housing that lays buttons out in a row over a horizontal strip. The
// factories return frame definitions; a parameter left undefined takes its default.

#include "engine/core/value.h"

namespace skirmada {

// "Button": [width (0), 100], padding [20, 10], priority 1; a button format with the click as
// its sound and fail sound; the plate, then the label in the header font at 0.7 of its base
// scale, whose colour follows the button's usable state at every draw.
engine::Value button_with_text(const engine::Value& text, const engine::Value& action,
                               const engine::Value& selectable = engine::undefined,
                               const engine::Value& cooldown = engine::undefined,
                               const engine::Value& width = engine::undefined,
                               const engine::Value& variables = engine::undefined,
                               const engine::Value& usable = engine::undefined);
// "Housing": [width (0), -1], the caller's cells centred 20 pixels apart over a filigree strip.
engine::Value filigree_button_container(const engine::Value& filigree_color,
                                        const engine::Value& width, const engine::Value& cells);
// A housing with one text button half its width; the strip takes the colour of a usable label
// unless a colour is given.
engine::Value button_with_filigree_backing(const engine::Value& text,
                                           const engine::Value& filigree_color = engine::undefined,
                                           const engine::Value& action = engine::undefined,
                                           const engine::Value& selectable = engine::undefined,
                                           const engine::Value& cooldown = engine::undefined,
                                           const engine::Value& width = engine::undefined,
                                           const engine::Value& variables = engine::undefined,
                                           const engine::Value& usable = engine::undefined);

}  // namespace skirmada
