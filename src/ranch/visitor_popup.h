#pragma once
// The visitors' popups as far as the ranch needs them before each visitor brings its own: a
// panel with the visitor's portrait and the shared dismiss row, registered under the visitor's
// popup id and attached to "ranch_main_area".

#include "engine/core/value.h"

namespace skirmada {

// Opens the popup under the id with the portrait (show sound, else "sfx_ui_merchant_show");
// its dismiss row plays the dismiss sound. Nothing while that popup is open already or while
// "ranch_main_area" is missing.
void ranch_visitor_popup_spawn(const char* id, const engine::Value& portrait,
                               const char* show_sound, const char* dismiss_sound);

}  // namespace skirmada
