#pragma once
// The game's UI kit, as far as the trinket popup uses it beside the framed backgrounds
// (background_renderer.h) and the confirmation dialog (skd_confirmation.h): the filigree header
// and strip. The kit's full look comes with the game's UI kit; until then the filigree is a
// plain strip.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// A frame definition: the header text (at the text scale, 1 when undefined) in its colour with
// its shadow over a strip of the filigree colour on the backing colour.
engine::Value header_with_filigree_backing(const engine::Value& text, const engine::Value& width,
                                           const engine::Value& filigree_color,
                                           const engine::Value& text_color,
                                           const engine::Value& shadow_color,
                                           const engine::Value& backing_color,
                                           const engine::Value& text_scale = engine::undefined,
                                           const engine::Value& extra0 = engine::undefined,
                                           const engine::Value& extra1 = engine::undefined);
// A frame definition holding a horizontal filigree strip of the width (a fraction of its parent
// when 1 or less) in the colour (#E4A021 when undefined), placed across its parent's bottom.
engine::Value horizontal_filigree_frame(const engine::Value& width,
                                        const engine::Value& color = engine::undefined);

}  // namespace skirmada
