#include "src/screens/mainmenu_liminal_frame.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/graphics/resolution.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

void mainmenu_spawn_liminal_frame() {
  ++MAINMENU_LIMINAL_FRAME_SPAWNS;
  if (tl_exists("mainmenu_ui")) tl_destroy("mainmenu_ui");
  if (tl_exists("mainmenu_liminal_frame")) tl_destroy("mainmenu_liminal_frame");
  tl_parse(struct_create({{"id", "mainmenu_liminal_frame"},
                          {"size", array_of({GUIWIDTH, GUIHEIGHT})},
                          {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                          {"renderers", struct_create({{"color", 0x0E0E2A}})}}));
}

}  // namespace skirmada
