#include "src/screens/combatant_inspector.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/graphics/resolution.h"
#include "src/screens/background_renderer.h"
#include "src/screens/buff_inspector.h"
#include "src/screens/skd_text_buttons.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

void dude_inspector_despawn() {
  if (tl_exists("dude_inspector")) tl_destroy("dude_inspector");
}

void spawn_dude_inspector(const Value& dude_id) {
  tl_destroy("dude_inspector");
  const Value dude = dude_get(dude_id);
  if (dude.is_struct_value()) {
    if (!DUDE_INSPECTOR_PREVIOUS.is_struct_value()) DUDE_INSPECTOR_PREVIOUS = struct_create();
    struct_set(DUDE_INSPECTOR_PREVIOUS, string(dude["type"]), dude_id);
  }
  // The button row: BUFFS (while the dude has any) opens the buff inspector over the panel,
  // DISMISS closes the panel.
  const Value buttons = array_create(0);
  if (dude_has_buffs(dude_id)) {
    const Value buffs = button_with_text(Value(loctext("buff_inspector_buffs")),
                                         function_value([dude_id](const Value&, Args) {
                                           dude_buffs_inspector_spawn(dude_id);
                                           return Value();
                                         }),
                                         undefined, 0.5, 0.4);
    struct_set(buffs, "name", "Buffs Button");
    array_push(buttons, buffs);
  }
  const Value dismiss = button_with_text(Value(loctext("button_dismiss_window")),
                                         function_value([](const Value&, Args) {
                                           tl_destroy("dude_inspector");
                                           return Value();
                                         }),
                                         undefined, 0.5, 0.4);
  struct_set(dismiss, "name", "Dismiss Button");
  array_push(buttons, dismiss);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  tl_parse(struct_create(
      {{"id", "dude_inspector"},
       {"size", array_of({800, 600})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"origin", array_of({0.5, 0.5})},
       {"anchor", array_of({0.5, 0.5})},
       {"priority", 10},
       {"properties", struct_create({{"dude_id", dude_id}})},
       {"padding", 30},
       {"cells_alignment", array_of({1, 2})},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74,
                                                   undefined, false)})},
       {"cells", array_of({struct_create({{"name", "Dude Inspector Dismiss Button"},
                                          {"size", array_of({1, -1})},
                                          {"cells_alignment", array_of({1, 1})},
                                          {"cells_gap", 20},
                                          {"cells", buttons}})})}}));
}

}  // namespace skirmada
