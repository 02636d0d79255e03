#pragma once
// The screen's sizes. The GUI layer is the safe rectangle (RESOLUTION_SAFE_WIDTH x
// RESOLUTION_SAFE_HEIGHT, 3840 x 2160) widened or heightened to the screen's aspect, so that the
// safe rectangle always fits in it, centred; GUI coordinates run from 0 to GUIWIDTH across and
// from 0 to GUIHEIGHT down, and GUI_XCENTER, GUI_YCENTER are the half sizes. Every room's view
// is the GUI's size in room pixels; the application surface has its own pixel resolution, chosen
// by RESOLUTION_MODE.

#include "engine/core/value.h"

namespace skirmada {

inline double GUIWIDTH = 3840;
inline double GUIHEIGHT = 2160;
inline double GUI_XCENTER = 1920;
inline double GUI_YCENTER = 1080;

// The application surface's resolution: 0 automatic, 1 720 lines, 2 1080, 3 1440, 4 2160.
inline engine::Value RESOLUTION_MODE = engine::Value::int64(0);

// Derives every size of the screen from the display (or the forced size), the window mode, the
// resolution setting and the developer's aspect test, and applies them all: the GUI layer and its
// centre, the screen-corner insets of the new GUI size (on or off by ROUNDED_CORNERS, as the
// settings and the screenshotter apply them), the camera and viewport of every room from 0 to 199,
// the application surface, the current view and the window (on a desktop only). Destroys every
// notch overlay and makes one again for the phone aspect test (5). Ends by emitting
// "resolution_change", on every call. A given display width or height (not undefined) stands for
// the display's.
void resolution_set(const engine::Value& display_width = engine::undefined,
                    const engine::Value& display_height = engine::undefined);

// Replaces the room's camera 0 by a new view of width x height at (0, 0) and makes viewport 0
// visible at (0, 0) with that size. -1 for a room that does not exist (nothing changes), else
// undefined.
engine::Value room_setup_view(const engine::Value& room, double width, double height);

// The width-to-height ratio that an aspect test (SCREEN_ASPECT 1 to 13) puts in place of the
// display's; undefined for 0 and for any value outside the table.
engine::Value resolution_aspect_ratio(const engine::Value& aspect);

}  // namespace skirmada
