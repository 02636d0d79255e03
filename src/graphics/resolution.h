#pragma once
// The size of the GUI layer, in GUI pixels: GUI coordinates run from 0 to GUIWIDTH across and
// from 0 to GUIHEIGHT down, and GUI_XCENTER, GUI_YCENTER are the half sizes. Start-up gives them
// the safe size of 3840 x 2160; applying a resolution or window size sets them again.

namespace skirmada {

inline double GUIWIDTH = 3840;
inline double GUIHEIGHT = 2160;
inline double GUI_XCENTER = 1920;
inline double GUI_YCENTER = 1080;
// The height of the safe GUI area (the part of the GUI layer clear of screen notches and
// rounded corners), in GUI pixels; the resolution code keeps it current.
inline double RESOLUTION_SAFE_HEIGHT = 2160;

}  // namespace skirmada
