#include "src/tools/auto_screenshotter.h"

namespace skirmada {

using namespace engine;

void auto_screenshotter_begin() { AUTO_SCREENSHOTTING = true; }

}  // namespace skirmada
