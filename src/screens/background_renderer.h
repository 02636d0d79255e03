#pragma once
// The UI kit's framed background: a renderer definition for the frames of the game's screens.
// The bordered form (border colour, glow while dragging, highlightable border, border width)
// comes with the UI kit; until then every background is the plain rounded rectangle.

#include "engine/core/value.h"

namespace skirmada {

// A rounded rectangle of the main colour with the kit's corner radius (UI_CORNERS) over the
// frame's edge box.
engine::Value background_renderer(const engine::Value& color,
                                  const engine::Value& border_color = engine::undefined,
                                  const engine::Value& glow_while_dragging = engine::undefined,
                                  const engine::Value& highlightable_border = engine::undefined,
                                  const engine::Value& border_width = engine::undefined);

}  // namespace skirmada
