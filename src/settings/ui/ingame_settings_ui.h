#pragma once
// The audio settings a player can change during a run: an icon button for the run summary popup
// and the popup it opens, "audio_settings_ui", with the four audio rows of the settings screen.
// Closing the popup writes the settings file.

#include "engine/core/value.h"

namespace skirmada {

// Opens "audio_settings_ui" as a popup: the "cat_audio" header over the rows of
// "st_mastervolume", "m", "s" and "combat_sound", in that order.
void ingame_settings_ui_spawn();
// The 120-square icon button that opens the popup, for the top-right corner of the frame it is
// attached to. A plain definition; the caller attaches it.
engine::Value button_ingame_audio_settings();

}  // namespace skirmada
