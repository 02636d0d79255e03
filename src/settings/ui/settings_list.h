#pragma once
// The settings list: the body of the settings screen, one heading per category and one row per
// setting the user may see. The rows come with the settings screen; until then filling the list
// only counts the fills, so the applying of settings can be followed.

namespace skirmada {

// How many times the list has been filled since the program started.
inline int SETTINGS_BODY_POPULATE_COUNT = 0;

// Fills the settings screen's list again, so that its texts take the current fonts.
void settings_body_populate();

}  // namespace skirmada
