#pragma once
// Screenshots: in every frame's Draw GUI End of the input object, a Steam request or a press of
// Print Screen (key 44) saves the screen as "Screenshots/" + the date-and-time text with "/",
// ":" and " " turned into "_" and lower-cased + ".png" (12/18/2026 3:04:05 AM gives
// Screenshots/12_18_2026_3_04_05_am.png), then hands the file with the window's size to Steam.
// One capture a frame, whichever asked; the same second gives the same name, and the later file
// replaces the earlier one. Steam's request and hand-off go through the Steam layer: without
// Steam the request never comes and the hand-off does nothing.

#include <string>

namespace skirmada {

// The file name of a capture at the date text.
std::string screenshot_file_name(const std::string& date_text);
// Runs the capture when one is asked for this frame.
void screenshot_capture_frame();

}  // namespace skirmada
