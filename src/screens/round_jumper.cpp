/*
 * Builds a popup with a title over a row of tier icons and turns a click on an icon into a text
 * dialog. The palette is chosen once per opening and handed down to the buttons, so an open popup
 * keeps its colours when the interface mode changes. Control ends here with the dialog's id stored
 * in the persistent controller; the answer arrives later and is not waited for.
 */
#include "src/screens/round_jumper.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/dialog.h"
#include "engine/world/instance.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kTitleColor = 13887992;  // RGB (248, 233, 211) in both interfaces

struct Palette {
  double fill, dark;  // the panel and its border, shadow and buttons
};

Palette palette() {
  if (static_cast<bool>(DARK_UI_MODE)) return {4276545, 263172};  // RGB (65, 65, 65), (4, 4, 4)
  return {2883781, 74};                                           // RGB (197, 0, 44), (74, 0, 0)
}

Value tier_button(int64_t tier, double color) {
  const Value action = function_value([](const Value&, Args) {
    get_round_to_jump_to();
    return Value();
  });
  return struct_create(
      {{"size", array_of({400, 200})},
       {"padding", 15},
       {"selectable", true},
       {"format", struct_create({{"type", "button"},
                                 {"variables", struct_create({{"tier", tier}})},
                                 {"sound", "sfx_ui_click"},
                                 {"action", action}})},
       {"renderers", array_of({background_renderer(color, color),
                               struct_create({{"sprite", tier_get_icon(tier)}})})}});
}

}  // namespace

void round_jumper_spawn() {
  const Palette colors = palette();
  const Value row = struct_create({{"size", array_of({-1, -1})},
                                   {"cells_gap", 20},
                                   {"cells_alignment", array_of({1, 1})},
                                   {"cells", array_create(0)}});
  // Entry 0 of TIER_INFO gets no button: with five entries the row holds tiers 1 to 4, and with
  // one entry or none it stays empty.
  for (int64_t t = 1; t < static_cast<int64_t>(array_length(TIER_INFO)); ++t) {
    // The push goes into the array the row already holds, so the row needs no second assignment.
    array_push(row["cells"], tier_button(t, colors.dark));
  }
  const Value root = struct_create(
      {{"id", "round_jumper"},
       {"size", array_of({-1, -1})},
       {"padding", 100},
       {"renderers", array_of({background_renderer(colors.fill, colors.dark, undefined, false)})},
       {"selection_group", true},
       {"cells_type", "column"},
       {"cells_gap", 50},
       {"cells_alignment", array_of({1, 1})},
       {"cells",
        array_of({header_frame("Choose Tier to Jump To", kTitleColor, colors.dark), row})}});
  popup_tooltip_spawn(root);
}

void get_round_to_jump_to() {
  // The call returns before the player has typed anything. The id is what ties the later answer to
  // this question, so it has to be kept.
  const double id = get_string_async("Input round number to jump to.", 1);
  with<o_persistent_controller>(o_persistent_controller_object(),
                                [&](o_persistent_controller& c) { c.async_dialogue_id = id; });
}

}  // namespace skirmada
