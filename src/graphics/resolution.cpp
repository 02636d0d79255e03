#include "src/graphics/resolution.h"

namespace skirmada {

void resolution_set() {
  GUI_XCENTER = GUIWIDTH * 0.5;
  GUI_YCENTER = GUIHEIGHT * 0.5;
}

}  // namespace skirmada
