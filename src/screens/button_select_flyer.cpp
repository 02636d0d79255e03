/*
 * Builds the button that posts a dude type and carries out the post: the type travels in the
 * button format's variables, and a press hands the frame to button_select_flyer_post, which reads
 * the type back out, records it in FLYERS_POSTED and moves the victory chain on.
 */
#include "src/screens/button_select_flyer.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/ranch/flyers.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

Value button_select_flyer_post(const Value& button_frame) {
  sonavel_play("sfx_ui_flyer_post");
  // Each level is checked before the next is read, so a frame that lacks one ends with an
  // undefined type: nothing is posted, yet the tooltips still close and the chain still advances.
  const Value properties =
      button_frame.is_struct_value() ? button_frame.get("properties") : Value();
  const Value variables = properties.is_struct_value() ? properties.get("variables") : Value();
  const Value dude_type_id = variables.is_struct_value() ? variables.get("dude_type_id") : Value();
  // The push comes before the chain advances, so whatever the chain does next already finds the
  // type listed.
  if (dude_type_id.is_string() && !array_contains(FLYERS_POSTED, dude_type_id)) {
    array_push(FLYERS_POSTED, dude_type_id);
  }
  popup_tooltips_clear_all();
  victory_ui_advance();
  return undefined;
}

Value button_select_flyer(const Value& dude_type_id) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value format =
      struct_create({{"type", "button"},
                     {"sound", "sfx_ui_click"},
                     {"variables", struct_create({{"dude_type_id", dude_type_id}})},
                     {"action", function_value([](const Value&, Args args) {
                        return button_select_flyer_post(args.size() > 0 ? args[0] : Value());
                      })}});
  // Font and text are functions that look up their value when called, while the colour is picked
  // from the dark flag once, at building.
  const Value label = struct_create(
      {{"font", function_value([](const Value&, Args) { return FONT_HEADER; })},
       {"text",
        function_value([](const Value&, Args) { return Value(loctext("flyer_button_post")); })},
       {"scale", FONT_HEADER_BASE_SCALE},
       {"color", dark ? 263172 : 74},
       {"alignment", array_of({1, 1})}});
  const Value button =
      struct_create({{"name", "Flyer Button"},
                     {"priority", 1},
                     {"size", array_of({-1, -1})},
                     {"size_max", array_of({0.9, infinity})},
                     {"padding", array_of({60, 20})},
                     {"format", format},
                     {"renderers", array_of({button_background_renderer(), label})}});
  return struct_create(
      {{"name", "Select Flyer Button Container"},
       {"size", array_of({FLYER_WIDTH, -1})},
       {"attachments", array_of({horizontal_filigree_frame(1, dark ? 2565927 : 2624925)})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({button})}});
}

}  // namespace skirmada
