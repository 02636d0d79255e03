#pragma once
// The UI kit's loading spinner, the width the gameplay screens lay themselves out in, and the
// rounded progress bar that the battle HUD draws with. The panel background renderer is in
// background_renderer.h, the large-interface flag among the settings.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/settings/skd_settings.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

// The bounce of a clicked button: its frames carry it among their animators and play it on a
// click ("click": an elastic ease of the scale from 0.9 to 1 over 0.65 seconds).
inline engine::Value ANIM_BUTTON_BOUNCE = engine::struct_create({{"id", "click"},
                                                                 {"type", "ease_out_elastic"},
                                                                 {"start_value", 0.9},
                                                                 {"end_value", 1},
                                                                 {"seconds", 0.65},
                                                                 {"fields", "scale"}});

// Draws sp_loading_spinner at the GUI point scaled to the size in width: two ripples growing,
// turning and fading once a second by the engine clock, then the still sprite on top.
void skd_draw_spinner(double x, double y, double size);
// clamp(gui_width_mod(), RESOLUTION_SAFE_WIDTH, GUI_WIDTH_MAX), read at each call.
double ui_get_gameplay_gui_width();
// Draws a rounded progress bar inside the frame's visual edge E: E in the colour (radius
// UI_CORNERS), the track inset by 4 (radius - 4) in the track colour (undefined: #040404 in the
// dark interface, else #4A0000) and, for a value above 0, the fill inset by 8 (radius - 8) to
// clamp(value / maximum, 0, 1) of the way.
void skd_progress_bar_draw(const engine::Value& frame, const engine::Value& color,
                           const engine::Value& value, const engine::Value& maximum,
                           const engine::Value& track_color = engine::undefined);

}  // namespace skirmada
