#pragma once
// The display's GUI size and the window mode.

#include "engine/core/value.h"

namespace skirmada {

// Derives the GUI centre from GUIWIDTH and GUIHEIGHT (the full resolution handling of windows,
// surfaces and viewports comes with the display subsystem).
void resolution_set();

}  // namespace skirmada
