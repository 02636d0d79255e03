#pragma once
// The size of the GUI layer, in GUI pixels: GUI coordinates run from 0 to GUIWIDTH across and
// from 0 to GUIHEIGHT down, and GUI_XCENTER, GUI_YCENTER are the half sizes. Start-up gives them
// the safe size of 3840 x 2160; applying a resolution or window size sets them again.

namespace skirmada {

inline double GUIWIDTH = 3840;
inline double GUIHEIGHT = 2160;
inline double GUI_XCENTER = 1920;
inline double GUI_YCENTER = 1080;

// Applies the GUI size to the engine's GUI layer and derives the GUI centre from it. The
// window, application-surface and viewport sizing from the display and the settings come with
// the display subsystem.
void resolution_set();

}  // namespace skirmada
