#include "src/graphics/resolution.h"

#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

void resolution_set() {
  GUI_XCENTER = GUIWIDTH * Value(0.5);
  GUI_YCENTER = GUIHEIGHT * Value(0.5);
}

}  // namespace skirmada
