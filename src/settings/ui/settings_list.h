#pragma once
// The settings list: the body of the settings screen, one heading per category run and one row
// per setting the user may see, then the buttons at the end of the list.

namespace skirmada {

// How many times the list has been asked to fill itself since the program started.
inline int SETTINGS_BODY_POPULATE_COUNT = 0;

// Fills the list "settings_list" of the settings screen from scratch (nothing while it does not
// exist), so that its texts take the current fonts.
void settings_body_populate();

}  // namespace skirmada
