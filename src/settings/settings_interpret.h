#pragma once
// Applying settings: settings_interpret is the one way the settings act on the game. It reads
// every setting's effective value and sets the audio group gains, the globals the battle, the
// interface and the effects read, the interface scale, the language, the frame rate, the screen
// mode, resolution and aspect, the screen-corner insets and the toddler style; in the settings
// room it restarts the room when the dark mode changed and otherwise refills the list when the
// header font changed. It compares with the globals as they were before the call and acts only
// on differences, so a second call without a change re-sets no language or resolution.
//
// While the in-run audio popup ("audio_settings_ui") exists only the audio gains and the battle
// volume modifier are applied.

#include "engine/core/value.h"

namespace skirmada {

// "rc" on, or the phone aspect test: the interface is tucked in from the corners.
inline engine::Value ROUNDED_CORNERS = false;
// "popup_numbers": popup texts are spawned only while it is on.
inline engine::Value POPUP_TEXT_ENABLED = false;
// "scroll_speed" / 100: the share of the GUI height one mouse-wheel step scrolls.
inline engine::Value MOUSEWHEEL_SCROLL_DISTANCE = 0.25;
// The text scale of tooltip texts.
inline engine::Value TOOLTIP_TEXT_SCALE = 1;
// The large interface's scale against the normal one (1 when normal).
inline engine::Value UI_SCALE_RATIO = 1;
// The gain factor of every combat sound: the battle volume setting, lowered in crowded battles.
inline engine::Value COMBAT_SOUND_MODIFIER = 1;
// The battle volume setting ("combat_sound") as last applied.
inline engine::Value COMBAT_SOUND_SETTING_MODIFIER = 1;

void settings_interpret();
// COMBAT_SOUND_MODIFIER = (1 - 0.2 x min(1, NUM_COMBATANTS / 500)) x the setting; run by the
// battle every frame.
void combat_sound_adjust_gain();
// The GUI pixels one mouse-wheel step scrolls: MOUSEWHEEL_SCROLL_DISTANCE x GUIHEIGHT.
double get_vertical_mousewheel_distance();

}  // namespace skirmada
