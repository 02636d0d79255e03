/*
 * Shows on the combat HUD how many dudes are conscious out of how many there are, as a totals line
 * followed by one row per dude type. Spawning builds the rows from ROSTER_ORDER and attaches the
 * panel to "combat_ui". After that the labels keep themselves current: each listens for
 * "dude_roster_change" and rewrites its own text from the roster queries. Labels and icon buttons
 * carry their type id on the frame, so plain functions without captures can serve all rows.
 */
#include "src/screens/victory_roster.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/combat_healthbars.h"
#include "src/run/tiers.h"
#include "src/screens/summary_frame.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// Goes through an integer because std::to_string on a double would print 3 as "3.000000". A
// fraction is cut off, not rounded: 2.9 gives "2".
std::string whole(double n) { return std::to_string(static_cast<long long>(n)); }

// Writes to the first renderer only, so a label's text renderer must stay first in its list. A
// label without renderers is left as it is.
void set_first_text(const Value& label, const std::string& text) {
  const Value renderers = label.get("renderers");
  if (renderers.is_array() && array_length(renderers) > 0) renderers.at(0).set("text", text);
}

// The totals walk ROSTER_ORDER afresh, so a type that joined after the spawn is counted.
Value totals_refresh(const Value& self, Args) {
  double conscious = 0, total = 0;
  const Value order = ROSTER_ORDER;
  // Two types standing at 2 of 3 and 1 of 2 add up to "3/5". An empty order gives "0/0".
  for (const Value& type_id : array_items(order)) {
    conscious += dude_type_get_num_conscious(type_id);
    total += roster_get_num_zuvov_of_type(type_id);
  }
  set_first_text(self, victory_roster_count_text(conscious, total));
  return Value();
}

Value type_refresh(const Value& self, Args) {
  // The id comes from the label's own properties, where count_label put it; without that entry
  // this callback could not tell which type to count.
  const Value type_id = self["properties"]["dude_type_id"];
  set_first_text(self, victory_roster_count_text(dude_type_get_num_conscious(type_id),
                                                 roster_get_num_zuvov_of_type(type_id)));
  return Value();
}

// Takes a plain function pointer, so the callback cannot capture anything and has to find its data
// through the frame it receives as self. Both kinds of label use this one subscription, which
// keeps them reacting to the same event.
Value roster_change_callback(Value (*fn)(const Value&, Args)) {
  return array_of({struct_create({{"event", "dude_roster_change"},
                                  {"refresh", true},
                                  {"persistent", true},
                                  {"callback", function_value(fn)}})});
}

// The button format hands its action the button frame, whose format variables name the type.
Value button_dude_type(Args args) {
  // Each level is checked before it is read, and the result is undefined if one of them is
  // missing.
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value properties = frame.is_struct_value() ? frame.get("properties") : Value();
  const Value variables = properties.is_struct_value() ? properties.get("variables") : Value();
  return variables.is_struct_value() ? variables.get("dude_type_id") : Value();
}

Value icon_button(const Value& type_id) {
  return struct_create(
      {{"size", COMBAT_HEALTHBARS_HEIGHT},
       {"renderers", array_of({struct_create({{"sprite", dude_type_get_icon(type_id)}})})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"dude_type_id", type_id}})},
                                 {"action", function_value([](const Value&, Args args) {
                                    // TIER is read at the click and not when the panel is built,
                                    // so the summary opens at the tier of that moment.
                                    summary_frame_spawn(button_dude_type(args), TIER);
                                    return Value();
                                  })}})}});
}

Value count_label(const Value& type_id, const std::string& text, const Value& scale) {
  // The label is four fifths as high as the icon beside it. The caller passes the first text in,
  // so the count is right from the start and type_refresh only has to replace it later.
  return struct_create(
      {{"size", array_of({-1, COMBAT_HEALTHBARS_HEIGHT * 0.8})},
       {"properties", struct_create({{"dude_type_id", type_id}})},
       {"callbacks", roster_change_callback(&type_refresh)},
       {"renderers", array_of({struct_create(
                         {{"font", function_value([](const Value&, Args) { return FONT_OUTLINE; })},
                          {"text", text},
                          {"scale", scale},
                          {"color", VICTORY_ROSTER_COUNT_COLOR}})})}});
}

}  // namespace

std::string victory_roster_count_text(double conscious, double total) {
  return whole(conscious) + "/" + whole(total);
}

void victory_ui_roster_spawn() {
  // A second call while the panel stands changes nothing, not even the rows: a type that joined in
  // between is counted in the totals but gets no row until the panel is spawned anew.
  if (tl_exists("victory_roster")) return;
  // The panel lives on the combat HUD; a reward chain run without one (outside a battle) has
  // nowhere to show it.
  if (!tl_exists("combat_ui")) return;
  // Kept in its own variable and shared with root, so the rows pushed below become part of the
  // panel although root is described first.
  const Value cells = array_create(0);
  const Value root = struct_create(
      {{"id", "victory_roster"},
       {"size", array_of({-1, -1})},
       {"origin", array_of({0, 0})},
       {"anchor", array_of({0, 0})},
       {"cells_alignment", array_of({0, 0})},
       {"cells_type", "column"},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"seconds", 0.35},
                                              {"start_value", 0.9},
                                              {"end_value", 1},
                                              {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
       {"cells_gap", 10},
       {"cells", cells}});
  // Pushed before the type rows so that the totals stand on top of the column. Its "0/0" is a
  // starting text that totals_refresh overwrites with the real sums.
  array_push(cells,
             struct_create(
                 {{"size", array_of({-1, -1})},
                  {"callbacks", roster_change_callback(&totals_refresh)},
                  {"renderers", array_of({struct_create({{"font", FONT_OUTLINE},
                                                         {"scale", FONT_HEADER_BASE_SCALE * 0.85},
                                                         {"color", VICTORY_ROSTER_TOTALS_COLOR},
                                                         {"alignment", array_of({0, 1})},
                                                         {"text", "0/0"}})})}}));
  // Rows follow the roster's order. A type with 2 of its 4 dudes conscious starts as "2/4", and an
  // empty order leaves the totals line alone in the panel.
  const Value order = ROSTER_ORDER;
  for (double i = 0; i < array_length(order); ++i) {
    const Value type_id = order.at(i);
    const std::string text = victory_roster_count_text(dude_type_get_num_conscious(type_id),
                                                       roster_get_num_zuvov_of_type(type_id));
    array_push(
        cells,
        struct_create(
            {{"size", array_of({-1, -1})},
             {"cells_gap", 10},
             {"cells", array_of({icon_button(type_id),
                                 count_label(type_id, text, FONT_HEADER_BASE_SCALE * 0.75)})}}));
  }
  // Done last, once the rows are in place. The panel becomes part of the combat HUD here instead
  // of a screen of its own, and the zero anchor and origin put its top left corner on the HUD's.
  tl_attach("combat_ui", root, undefined, undefined, undefined);
}

}  // namespace skirmada
