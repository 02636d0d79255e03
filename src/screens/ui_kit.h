#pragma once
// The game UI kit's shared pieces that the battle HUD draws with: the gameplay width and the
// rounded progress bar. The panel background renderer is in background_renderer.h, the
// large-interface flag among the settings; the kit's frames, dialogs and toasts come with the kit
// itself.

#include "engine/core/value.h"
#include "src/screens/background_renderer.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

// The gameplay width in GUI pixels: the GUI width clamped between RESOLUTION_SAFE_WIDTH and
// GUI_WIDTH_MAX.
double ui_get_gameplay_gui_width();
// Draws a rounded progress bar inside the frame's visual edge E: E in the colour (radius
// UI_CORNERS), the track inset by 4 (radius - 4) in the track colour (undefined: #040404 in the
// dark interface, else #4A0000) and, for a value above 0, the fill inset by 8 (radius - 8) to
// clamp(value / maximum, 0, 1) of the way.
void skd_progress_bar_draw(const engine::Value& frame, const engine::Value& color,
                           const engine::Value& value, const engine::Value& maximum,
                           const engine::Value& track_color = engine::undefined);

}  // namespace skirmada
