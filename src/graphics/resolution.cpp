#include "src/graphics/resolution.h"

#include "engine/graphics/display.h"

namespace skirmada {

using namespace engine;

void resolution_set() {
  display_set_gui_size(GUIWIDTH, GUIHEIGHT);
  GUI_XCENTER = GUIWIDTH / 2;
  GUI_YCENTER = GUIHEIGHT / 2;
}

}  // namespace skirmada
