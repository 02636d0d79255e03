/*
 * Swaps the main menu for a plain full-screen cover, drawn by a custom renderer; nothing here
 * takes the cover away again.
 */
#include "src/screens/mainmenu_liminal_frame.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/resolution.h"
#include "src/startup/game_globals.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

void mainmenu_spawn_liminal_frame() {
  ++MAINMENU_LIMINAL_FRAME_SPAWNS;
  tl_destroy("mainmenu_ui");
  // The palette is read on every draw, so the cover follows a change of the dark interface, while
  // the frame's size is fixed when it is parsed.
  const Value cover = function_value([](const Value&, Args) {
    // #040404 in the dark interface, else #4A0000.
    draw_fullscreen_color(1, static_cast<bool>(DARK_UI_MODE) ? 263172 : 74, true);
    return Value();
  });
  tl_parse(struct_create(
      {{"id", "mainmenu_liminal_frame"},
       {"size", array_of({GUIWIDTH, GUIHEIGHT})},
       {"priority", -10},
       {"renderers", array_of({struct_create({{"type", "custom"}, {"draw", cover}})})}}));
}

}  // namespace skirmada
