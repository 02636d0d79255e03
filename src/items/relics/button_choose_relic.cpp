/*
 * Builds the button row for choosing a relic and carries out the choice. The relic id travels in
 * the button's variables record, which the press handler captures and hands to
 * button_choose_relic_action. Label font and text are functions, looked up when called, while the
 * colours are fixed when the row is built and follow a change of dark mode only in a new row.
 */
#include "src/items/relics/button_choose_relic.h"

#include <limits>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/items/relics.h"
#include "src/ranch/flyers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

Value relic_pick_sound() { return asset_get_index("snd_relic_pick"); }

// The relic is granted before the victory chain moves on, so whatever the chain opens next already
// sees it as owned.
void button_choose_relic_action(const Value& relic_id) {
  sonavel_play(relic_pick_sound());
  relic_acquire(relic_id);
  victory_ui_advance();
}

Value button_choose_relic(const Value& relic_id) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value variables = struct_create({{"relic_id", relic_id}});
  const Value format = struct_create({{"type", "button"},
                                      {"sound", "sfx_ui_click"},
                                      {"variables", variables},
                                      {"action", function_value([variables](const Value&, Args) {
                                         // The id is read from the shared record at the moment of
                                         // the press, not copied into the handler, so replacing it
                                         // there changes what the button grants.
                                         button_choose_relic_action(variables["relic_id"]);
                                         return Value();
                                       })}});
  const Value label = struct_create(
      {{"font", function_value([](const Value&, Args) { return FONT_HEADER; })},
       {"text", function_value([](const Value&, Args) { return Value(loctext("button_choose")); })},
       {"scale", FONT_HEADER_BASE_SCALE},
       {"color", dark ? 0x040404 : 0x00004A},
       {"alignment", array_of({1, 1})}});
  const Value button =
      struct_create({{"name", "Relic Choose Button"},
                     {"priority", 1},
                     {"size", array_of({-1, -1})},
                     {"padding", array_of({60, 20})},
                     {"format", format},
                     {"renderers", array_of({button_background_renderer(), label})}});
  // The outer container takes the full flyer width and centres the button, whose own size is
  // independent of it.
  return struct_create(
      {{"name", "Select Relic Button Container"},
       {"size", array_of({FLYER_WIDTH, -1})},
       {"attachments", array_of({horizontal_filigree_frame(1, dark ? 0x272727 : 0x280D9D)})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({button})}});
}

}  // namespace skirmada
