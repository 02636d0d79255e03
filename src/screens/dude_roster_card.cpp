/*
 * Assembles a roster card from a header row, the stat panel, the bonus list and a synergy panel
 * that starts closed. The parts find each other by id and tag: the card's id comes from the dude
 * type, the panel's id from the card's, and one shared tag reaches the panels of all cards. Clicks
 * are handled here, while the drag handlers come from the drag code and read the type from the
 * card's properties. The name alone is rewritten in place when the language or the tally changes.
 */
#include "src/screens/dude_roster_card.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/log/echo.h"
#include "src/screens/dude_bonus_list.h"
#include "src/screens/dude_roster_drag.h"
#include "src/screens/dude_type_tally.h"
#include "src/screens/flyer_kit.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// Passes the number of dudes the roster now holds of the type, so the name is worded for that
// count each time it is asked for.
Value type_name(const Value& type) {
  return Value(dude_type_get_name(type, roster_get_num_zuvov_of_type(type)));
}

Value retext_name(const Value& self, Args) {
  // The text renderer has to stay first in the name frame's list, since it is reached by position.
  // Changing it in place updates the name without rebuilding the card. The font is set along with
  // the text because this also answers a language change.
  Value renderer = self["renderers"].at(0);
  renderer.set("text", type_name(self["properties"]["dude_type_id"]));
  renderer.set("font", FONT_HEADER);
  return undefined;
}

// Run once for each frame tagged "dude_type_details", with the frame's id as the first argument.
Value close_details(const Value&, Args args) {
  tl_set_active(args[0], false);
  return undefined;
}

// Opens the card's synergy panel, closing every other one; a click on the open card closes it.
Value toggle_details(const Value& self, Args) {
  const Value card_id = self["id"];
  // Has to match the id given to the panel in dude_type_roster_frame. A card whose panel does not
  // exist ignores the click, without sound or animation.
  const Value details_id = Value(engine::string(card_id) + "_details");
  if (!tl_exists(details_id)) return undefined;
  // Read before the tag call, which closes every panel, this one included. Read afterwards it
  // would be false each time, and a click on an open card would open it again instead of closing
  // it.
  const bool was_open = static_cast<bool>(tl_frame(details_id)->active);
  tl_tag_execute("dude_type_details", function_value(close_details));
  if (!was_open) tl_set_active(details_id, true);
  sonavel_play("sfx_ui_open_dude", was_open ? 0.7 : 1.3);
  // Plays the card's own animator, a half-second elastic scale from 0.95 to 1.0, on opening and on
  // closing alike.
  tl_play_animator(card_id);
  return undefined;
}

}  // namespace

// The one place that forms the id, used when the card is built and again after a drop to find the
// moved card. A type id of 7 gives "ranch_dude_7", and its panel is "ranch_dude_7_details".
std::string _dude_ranch_frame_id(const Value& dude_type_id) {
  return "ranch_dude_" + engine::string(dude_type_id);
}

Value dude_type_roster_frame(const Value& dude_type_id) {
  const Value type = dude_type_get(dude_type_id);
  // Has to come before the icon and colour are read from the type. Callers must be ready for
  // undefined in place of a frame.
  if (!type.is_struct_value()) {
    echo("No dude type to build a roster card for:", dude_type_id);
    return undefined;
  }
  const std::string id = _dude_ranch_frame_id(dude_type_id);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double deep = dark ? 263172 : 74;

  const Value icon =
      struct_create({{"size", 72 * UI_SCALE_RATIO.number()},
                     {"renderers", array_of({struct_create({{"sprite", type.get("icon")}})})}});
  const Value name = struct_create(
      {{"name", "Dude Name"},
       {"size", array_of({0, -1})},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"text", type_name(dude_type_id)},
                                              {"scale", TOOLTIP_TEXT_SCALE},
                                              {"color", type.get("color")},
                                              {"alignment", array_of({0, 1})}})})},
       // The name is the type's in the number its dudes now have: a recruit or a dude sent to
       // training changes that number without building the card again.
       {"callbacks", array_of({struct_create({{"event", "language_change"},
                                              {"persistent", true},
                                              {"callback", function_value(retext_name)}}),
                               struct_create({{"event", "dude_tally_change"},
                                              {"persistent", true},
                                              {"callback", function_value(retext_name)}})})}});
  const Value header = struct_create(
      {{"name", "Dude Icon, Name, & Tally Row"},
       {"size", array_of({0, -1})},
       {"padding", array_of({20, 10})},
       {"cells_gap", 10},
       {"renderers", array_of({background_renderer(deep)})},
       {"cells",
        array_of({icon, dude_type_tally_frame(dude_type_id, false, true), name,
                  dude_type_tags_frame(dude_type_id, undefined, deep, 0, false, false)})}});
  // The synergies are built together with the card even though the panel starts inactive; a click
  // then only has to switch the panel on or off.
  const Value details = struct_create({{"id", Value(id + "_details")},
                                       {"size", array_of({1, -1})},
                                       {"tags", array_of({"dude_type_details"})},
                                       {"active", false},
                                       {"cells_gap", 10},
                                       {"cells_type", "column"},
                                       {"cells", array_of({synergies_frame(type)})}});
  return struct_create(
      {{"id", Value(id)},
       {"name", "Ranch Dude Frame"},
       {"tags", array_of({"dude_roster_frame"})},
       {"size", array_of({0, -1})},
       {"padding", array_of({20, 20})},
       {"properties", struct_create({{"dude_type_id", dude_type_id},
                                     {"order", array_get_index(ROSTER_ORDER, dude_type_id)}})},
       {"on_drag_start", function_value(dude_roster_card_drag_start)},
       {"on_drag_end", function_value(dude_roster_card_drag_end)},
       {"interactive", true},
       {"on_click", function_value(toggle_details)},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"seconds", 0.5},
                                              {"start_value", 0.95},
                                              {"end_value", 1.0},
                                              {"fields", "scale"}})})},
       {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, deep, false)})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells", array_of({header, dude_roster_stats_frame(dude_type_id),
                           dude_bonuses_frame(dude_type_id), details})}});
}

}  // namespace skirmada
