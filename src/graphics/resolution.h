#pragma once
// The size of the GUI layer, in GUI pixels: GUI coordinates run from 0 to GUIWIDTH across and
// from 0 to GUIHEIGHT down, and GUI_XCENTER, GUI_YCENTER are the half sizes. Start-up gives them
// the safe size of 3840 x 2160; applying a resolution or window size sets them again.

namespace skirmada {

inline double GUIWIDTH = 3840;
inline double GUIHEIGHT = 2160;
inline double GUI_XCENTER = 1920;
inline double GUI_YCENTER = 1080;
// The width of the safe GUI area (the part of the GUI layer clear of screen notches and rounded
// corners), in GUI pixels; set once by the start-up.
inline double RESOLUTION_SAFE_WIDTH = 3840;
// The window mode, from the setting "fs": 0 windowed, 1 windowed maximised, 2 windowed with a
// border, 3 fullscreen.
inline double SCREEN_MODE = 1;

// Applies the GUI size to the engine's GUI layer and derives the GUI centre from it. The
// window, application-surface and viewport sizing from the display and the settings come with
// the display subsystem.
void resolution_set();

}  // namespace skirmada
