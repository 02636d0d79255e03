#pragma once
// The game UI kit's shared pieces that the battle HUD draws with: the large-interface flag, the
// gameplay width, the panel background renderer and the rounded progress bar. The kit's frames,
// dialogs and toasts come with the kit itself.

#include "engine/core/value.h"

namespace skirmada {

// True while the large interface setting is on; false until the settings apply it.
inline engine::Value LARGE_UI_MODE = false;

// The gameplay width in GUI pixels: the GUI width clamped between RESOLUTION_SAFE_WIDTH and
// GUI_WIDTH_MAX.
double ui_get_gameplay_gui_width();
// A panel background renderer (a definition for a frame's renderers). Without a border colour a
// plain rounded rectangle of the main colour over the frame's edge (corners UI_CORNERS); with one
// the frame is filled in the main colour inside a ring of the border colour, border_width wide
// (UI_GOLD_BORDER_WIDTH when undefined). The hover, selection and drag variations of the border
// come with the kit.
engine::Value background_renderer(const engine::Value& color,
                                  const engine::Value& border_color = engine::undefined,
                                  const engine::Value& border_glow = engine::undefined,
                                  const engine::Value& highlightable = engine::undefined,
                                  const engine::Value& border_width = engine::undefined);
// Draws a rounded progress bar inside the frame's visual edge E: E in the colour (radius
// UI_CORNERS), the track inset by 4 (radius - 4) in the track colour (undefined: #040404 in the
// dark interface, else #4A0000) and, for a value above 0, the fill inset by 8 (radius - 8) to
// clamp(value / maximum, 0, 1) of the way.
void skd_progress_bar_draw(const engine::Value& frame, const engine::Value& color,
                           const engine::Value& value, const engine::Value& maximum,
                           const engine::Value& track_color = engine::undefined);

}  // namespace skirmada
