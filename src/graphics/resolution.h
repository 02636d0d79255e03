#pragma once
// The size of the GUI layer, in GUI pixels: GUI coordinates run from 0 to GUIWIDTH across and
// from 0 to GUIHEIGHT down. Start-up gives them the safe size of 3840 x 2160; re-sizing the
// screen sets them again.

namespace skirmada {

inline double GUIWIDTH = 3840;
inline double GUIHEIGHT = 2160;

}  // namespace skirmada
