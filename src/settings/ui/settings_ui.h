#pragma once
// The settings screen: the full-screen page of the settings room, one frame tree "settings_ui"
// with the back button on the left, the scrolling list of settings in the middle and the
// version lines on the right. The list holds a page header, a header per category run, one row
// per setting the user may see, then the credits and progress-reset buttons and, in developer
// mode, the developer tools. Leaving the screen saves the settings file.

#include "engine/core/value.h"

namespace skirmada {

// Builds and parses the screen, fills its list and selects the row of the first setting.
void settings_ui_spawn();
// Destroys the screen, which saves the settings file.
void settings_ui_despawn();

// A developer button of the list: [0.5, -1], the button plate and the label, its action run on
// click. Undefined variables become an empty record.
engine::Value button_in_settings(const engine::Value& label, const engine::Value& variables,
                                 const engine::Value& action);
// "RESET PROGRESS" over a filigree strip as wide as the list: asks before anything is reset.
engine::Value button_settings_reset_progress();
// The developer buttons; undefined outside developer mode.
engine::Value button_settings_reset_collectibles();
engine::Value button_settings_unlock_collectibles();
engine::Value button_settings_master_collectibles();
engine::Value button_settings_windows_force_crash();
engine::Value button_settings_windows_force_audio_crash();
engine::Value button_settings_achievement_ui();
engine::Value button_settings_achievement_reset();

// The settings screens' text that the general table does not hold: the controls heading, in the
// section "settings_controls".
void init_settings_ui_loctext();

}  // namespace skirmada
