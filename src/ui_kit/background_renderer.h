#pragma once
// The UI kit's panel backgrounds: renderer definitions (plain data) that a frame carries in its
// `renderers`. The framework types each by its fields: one with `corners` is a rounded
// rectangle, one with a `draw` method a custom renderer, which is called with the frame at
// every draw.

#include "engine/core/method.h"
#include "engine/core/value.h"

namespace skirmada {

// The highlight of a hovered or selected border and of a hovered button, RGB (248, 233, 211).
inline constexpr double UI_HIGHLIGHT_COLOR = 13887992;
// A usable button and a selected selectable button, RGB (228, 160, 33).
inline constexpr double UI_GOLD_COLOR = 2203876;
// A button that cannot be used, RGB (121, 103, 105).
inline constexpr double UI_UNUSABLE_COLOR = 6907769;

// A custom renderer record holding the fields (in their order) and a draw method bound to the
// record itself, so that the draw reads the record's fields as they are at each draw. The
// framework takes such a record as it is instead of copying it into a renderer of its own.
engine::Value ui_kit_custom_renderer(const engine::Value& fields, engine::NativeFunction draw);

// Without a border colour: {corners: UI_CORNERS (as it is now), color: the main colour, box:
// "edge"}, the other arguments ignored. With one (0 included): {border_color,
// border_glow_while_dragging (default true), main_color, highlightable_border (default true),
// border_width (default UI_GOLD_BORDER_WIDTH), draw}; draw rereads the five fields and the
// corner radii at each draw and fills the edge box with the border colour (radius UI_CORNERS)
// and, inset by the width, the inside (radius UI_INTERIOR_CORNERS). The border turns to the
// highlight while the frame is hovered or selected when it is highlightable, but not during a
// drag unless it may glow while dragging. Colours may be methods, called with the frame.
engine::Value background_renderer(
    const engine::Value& main_color, const engine::Value& border_color = engine::undefined,
    const engine::Value& border_glow_while_dragging = engine::undefined,
    const engine::Value& highlightable_border = engine::undefined,
    const engine::Value& border_width = engine::undefined);
// {corners: UI_CORNERS, color: grey while the button is unusable, else cream while hovered,
// else gold; box: "edge"}.
engine::Value button_background_renderer();
// {corners: UI_CORNERS, color: cream while hovered, else gold while selected, else the dark
// panel colour (RGB (4, 4, 4) in the dark interface, RGB (74, 0, 0) otherwise, read at each
// draw); box: "edge"}.
engine::Value button_selectable_background_renderer();
// {corners: 30, color: black, box: "edge", alpha: 0.2 + 0.2 x highlighted}.
engine::Value cell_background_renderer(const engine::Value& highlighted = engine::undefined);

}  // namespace skirmada
