#pragma once
// The developer tools' automatic screenshots.

#include "engine/core/value.h"

namespace skirmada {

// True while the automatic screenshot run is going.
inline engine::Value AUTO_SCREENSHOTTING = false;

// Starts the automatic screenshot run. The screenshotter object comes with the developer tools;
// until then the run is only marked as going.
void auto_screenshotter_begin();

}  // namespace skirmada
