#include "src/screens/mainmenu.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "src/graphics/resolution.h"
#include "src/screens/back_action.h"
#include "src/screens/background_renderer.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"

namespace skirmada {

using namespace engine;

void new_run_modal_spawn() { NEW_RUN_MODAL_SPAWNS += 1; }

void mainmenu_spawn_ui() {
  if (tl_exists("mainmenu_ui")) return;
  const Value exit = struct_create(
      {{"id", "mainmenu_exit_button"},
       {"size", 160},
       {"anchor", array_of({1, 1})},
       {"origin", array_of({1, 1})},
       {"offset", array_of({-60, -60})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    trigger_back_action();
                                    return Value();
                                  })}})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"sprite", asset_get_index("sp_ui_exit")}})})}});
  tl_parse(struct_create({{"id", "mainmenu_ui"},
                          {"size", array_of({GUIWIDTH, GUIHEIGHT})},
                          {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                          {"attachments", array_of({exit})}}));
}

Value o_mainmenu_register() { return object_register<o_mainmenu>("o_mainmenu"); }
Value o_mainmenu_object() { return object_of<o_mainmenu>(); }

void o_mainmenu::on_create() { mainmenu_spawn_ui(); }

void o_mainmenu::on_room_end() { tl_destroy("mainmenu_ui"); }

}  // namespace skirmada
