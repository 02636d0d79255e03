#pragma once
// The UI kit's framed backgrounds: renderer definitions for the frames and buttons of the game's
// screens. The kit's glow while dragging comes with the UI kit; until then a bordered background
// is a rounded rectangle inside a rounded border.

#include "engine/core/value.h"

namespace skirmada {

// The kit's border width, and the border colour of a hovered or selected highlightable frame.
inline engine::Value SKD_UI_BORDER_WIDTH = 6;
inline engine::Value SKD_UI_HIGHLIGHT_COLOR = 0xD3E9F8;  // #F8E9D3

// Without a border colour: a rounded rectangle of the main colour with the kit's corner radius
// (UI_CORNERS) over the frame's edge box. With one: the same inside a border of the border
// colour, the border width wide (SKD_UI_BORDER_WIDTH when undefined), drawn in #F8E9D3 while the
// frame is hovered or selected unless the highlightable border is off (it is on when undefined).
engine::Value background_renderer(const engine::Value& color,
                                  const engine::Value& border_color = engine::undefined,
                                  const engine::Value& glow_while_dragging = engine::undefined,
                                  const engine::Value& highlightable_border = engine::undefined,
                                  const engine::Value& border_width = engine::undefined);
// A renderer definition: a rounded button background, lighter while hovered.
engine::Value button_background_renderer();

}  // namespace skirmada
