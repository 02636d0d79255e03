#pragma once
// Pieces shared by the reward chain's step screens: the panel's pop-in and its way back to the
// GUI centre after a resolution change.

#include "engine/core/value.h"

namespace skirmada {

// The elastic pop-in, scale 0.65 to 1 in 0.6 seconds, played at once only while popup
// animations are on (read now).
engine::Value reward_screen_popin_animator();
// A button of the step screens: priority 1, the size, padding [20, 10], a "button" format with
// "sfx_ui_click", a cooldown of 0.5 seconds and the action; the label's text in the header font
// at 0.7 of its scale, dark on the button's gold, centred.
engine::Value reward_screen_button(const engine::Value& name, const engine::Value& size,
                                   const engine::Value& label, const engine::Value& action);
// A persistent "resolution_change" callback that moves the frame back to the GUI centre.
engine::Value reward_screen_recentre_callback();

}  // namespace skirmada
