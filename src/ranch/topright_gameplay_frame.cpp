/*
 * Builds the status corner as nested struct definitions that the UI tree turns into frames.
 * topright_gameplay_frame returns a column of an empty row over the item sidebar, and rebuild, the
 * row's callback, empties and refills that row according to the current room. The cell builders
 * read globals such as WEEK, the active arena modifiers and the custom matchup flag as they run,
 * so a cell shows the state of its last build. What a hover, click or animation needs later
 * travels in the frame's "properties", because the handlers are static and shared between builds.
 */
#include "src/ranch/topright_gameplay_frame.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/arena_modifier_frames.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/scoreboard_stats.h"
#include "src/ranch/cash_tracker.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hud.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/run/game_modes.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/round_schedule.h"
#include "src/run/run_map.h"
#include "src/run/run_map_hover.h"
#include "src/run/tier_round_frame.h"
#include "src/screens/relic_offers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

// Runs as a frame callback, so self is the row and its id names the parent of the new cells. The
// size refresh comes ahead of the builders, which copy RANCH_TOP_BAR_HEIGHT into their definitions
// and do not follow a later change until the next rebuild.
Value rebuild(const Value& self, Args) {
  const Value id = self["id"];
  gameplay_sidebar_refresh_sizes();
  // The cells carry fixed ids such as "boss_round_frame"; without this step a second run would add
  // another set next to the first.
  tl_destroy_cells(id);
  const bool ranch = room() == room_ranch(), battle = room() == room_battle();
  // Array order is the order in the row. A cell that does not belong to the room is undefined in
  // its place, and the modifier and boss builders can return undefined in battle too. In a room
  // that is neither ranch nor battle, the last three entries remain.
  tl_add_cells(
      id, array_of({ranch ? run_map_frame() : Value(), battle ? arenamod_gameplay_frame() : Value(),
                    battle ? boss_round_frame() : Value(), battle ? round_number_frame() : Value(),
                    tier_round_frame(), cash_tracker_frame(), relic_summary_button()}));
  return Value();
}

}  // namespace

namespace {

// The gold borders every panel made by bar_background; the cream colours the round label.
constexpr double kBarGold = 2203876, kBarCream = 13887992;

// The top bar's panel: dark grey or red, gold border.
Value bar_background() {
  return background_renderer(static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781, kBarGold);
}

// The top bar's frames carry ids of their own: a frame without one draws its id from the
// engine's generator, which the battle's seeded fights share, so that the bar's layout would
// shift every fight that follows.
Value with_id(const Value& definition, const char* id) {
  // Writes into the definition it was handed and returns that same one. An undefined definition
  // passes through untouched, so a builder that yields no frame can be wrapped without a check at
  // the call.
  if (definition.is_struct_value()) struct_set(definition, "id", id);
  return definition;
}

// The promoter's match is tested first, so its name hides the week's number while it lasts.
// Otherwise WEEK fills the text's "round_number" placeholder: in week 12 the placeholder becomes
// 12. Both the first build and the language refresh use this, which keeps the two labels alike.
std::string round_label_text() {
  if (static_cast<bool>(PROMOTER_FIGHTING)) return loctext("promoter_underground_match");
  return loctext_fill("round_number", struct_create({{"round_number", WEEK}}));
}

}  // namespace

Value arenamod_gameplay_frame() {
  // The array test comes first so that array_length is not asked about a value that is no array.
  if (!ARENA_MODIFIERS_ACTIVE.is_array() || array_length(ARENA_MODIFIERS_ACTIVE) == 0)
    return undefined;
  // Made once, on the first call that gets this far, and shared by all the icons. It captures
  // nothing and finds its modifier through the "arenamod_id" property of the frame it is called
  // on.
  static const Value hover = function_value([](const Value& self, Args) {
    mouseover_tooltip_spawn(arenamod_frame(self["properties"]["arenamod_id"], 1200), undefined,
                            self["id"]);
    return Value();
  });
  static const Value click = function_value([](const Value& self, Args) {
    // The 1200 grows by the same factor that is passed as the scale, which keeps the enlarged
    // frame in proportion: a factor of 1.5 gives 1800.
    popup_tooltip_spawn(arenamod_frame(self["properties"]["arenamod_id"],
                                       1200 * real(ZOOMED_TOOLTIP_SCALE), ZOOMED_TOOLTIP_SCALE));
    return Value();
  });
  const Value cells = array_create(0);
  for (size_t i = 0; i < array_length(ARENA_MODIFIERS_ACTIVE); ++i) {
    const Value id = ARENA_MODIFIERS_ACTIVE.at(static_cast<int64_t>(i));
    array_push(
        cells,
        struct_create(
            {{"size", RANCH_TOP_BAR_HEIGHT},
             {"padding", 0.1},
             {"properties", struct_create({{"arenamod_id", id}})},
             {"interactive", true},
             {"on_click", click},
             {"on_hover_start", hover},
             {"renderers",
              array_of({bar_background(), struct_create({{"sprite", arenamod_get_icon(id)}})})}}));
  }
  return struct_create({{"id", "arenamod_gameplay_frame"},
                        {"size", array_of({-1, -1})},
                        {"cells_gap", 20},
                        {"cells", cells}});
}

Value boss_round_frame() {
  // The skull needs a boss in the current WEEK and a real run; a custom matchup hides it even when
  // its week number is a boss round.
  if (!round_has_boss(WEEK) || static_cast<bool>(CUSTOM_MATCHUP_MODE)) return undefined;
  // A function in place of a fixed pair, so the offset can change with time. Each axis swings
  // between -4 and 4, and the different rates and the extra phase of 20 keep the skull from
  // sliding along one straight line. Both sines return to their start together after 40 pi
  // seconds, about 126, which is 74 swings of the first and 99 of the second. Time counts as 0
  // while TRELLANEFRAMES is not set.
  static const Value offset = function_value([](const Value& self, Args args) -> Value {
    // The frame is taken from the first argument when there is one and from self otherwise, so
    // both ways of calling work.
    const Value frame = args.size() > 0 ? args[0] : self;
    const double t = TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0;
    const double o = real(frame["properties"]["timer_offset"]);
    return array_of({4 * std::sin(3.7 * t + o), 4 * std::sin(4.95 * t + o + 20)});
  });
  // Two sines of 10 each are added, so the angle stays between -20 and 20, reaching near the ends
  // just when both peak together. It shares timer_offset with the offset above, so one phase
  // drives the whole wobble.
  static const Value rotation = function_value([](const Value& self, Args args) -> Value {
    const Value frame = args.size() > 0 ? args[0] : self;
    const double t = TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0;
    const double o = real(frame["properties"]["timer_offset"]);
    return 10 * std::sin(4.5 * t + o) + 10 * std::sin(6.1 * t + o + 15);
  });
  // Shared by hover and click, which differ in the scale they pass. The static handlers below
  // outlive this call, so they must capture this lambda by value; a reference would dangle once
  // the function returns.
  const auto tooltip = [](const Value& p, const Value& scale) {
    return _run_map_hover_frame(p["tooltip_id"], p["round_number"], p["round_title"],
                                p["hover_text"], p["hover_sprite"], undefined, scale);
  };
  static const Value hover = function_value([tooltip](const Value& self, Args) {
    mouseover_tooltip_spawn(tooltip(self["properties"], undefined), array_of({-1, -1}), self["id"]);
    return Value();
  });
  static const Value click = function_value([tooltip](const Value& self, Args) {
    popup_tooltip_spawn(tooltip(self["properties"], ZOOMED_TOOLTIP_SCALE), array_of({-1, -1}));
    return Value();
  });
  // timer_offset is drawn once per build and kept in the properties, since a new draw on each
  // evaluation would make the skull jump. The round number and texts are stored there as well, so
  // the card describes the round for which the frame was built.
  return struct_create(
      {{"id", "boss_round_frame"},
       {"size", array_of({-1, RANCH_TOP_BAR_HEIGHT})},
       {"padding", 20},
       {"properties", struct_create({{"timer_offset", engine::random(20)},
                                     {"round_title", Value(loctext("round_type_boss"))},
                                     {"tooltip_id", "boss"},
                                     {"round_number", WEEK},
                                     {"hover_text", Value(loctext("round_normal_description"))},
                                     {"hover_sprite", scoreboard_stat_get_icon("kills")}})},
       {"interactive", true},
       {"on_click", click},
       {"on_hover_start", hover},
       {"renderers", array_of({bar_background(),
                               struct_create({{"sprite", assets_sprite_find("sp_ui_boss_skull")},
                                              {"scale", array_of({1, 1})},
                                              {"offset", offset},
                                              {"rotation", rotation}})})}});
}

Value round_number_frame() {
  // The label reads the language, the header font and the round again on a language change.
  static const Value refresh = function_value([](const Value& self, Args) {
    // Index 0 is the label's only renderer, the text. A renderer placed ahead of it would receive
    // these writes instead. Font and scale are replaced together with the text because they are
    // set as a matching pair in the label below.
    const Value renderer = self["renderers"].at(0);
    struct_set(renderer, "font", FONT_HEADER);
    struct_set(renderer, "scale", FONT_HEADER_BASE_SCALE);
    struct_set(renderer, "text", Value(round_label_text()));
    return Value();
  });
  const Value label = struct_create(
      {{"id", "round_number_label"},
       {"size", array_of({-1, 1})},
       {"callbacks", array_of({struct_create({{"events", array_of({"language_change"})},
                                              {"persistent", true},
                                              {"callback", refresh}})})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE},
                                              {"text", Value(round_label_text())},
                                              {"color", kBarCream}})})}});
  // Whether the frame reacts to clicks is decided at build time, so switching developer mode shows
  // its effect at the next rebuild. The click handler is attached in either case and relies on
  // that flag alone.
  return struct_create(
      {{"name", "Round Number Frame"},
       {"id", "round_number_frame"},
       {"origin", array_of({1, 0})},
       {"anchor", array_of({1, 0})},
       {"size", array_of({-1, RANCH_TOP_BAR_HEIGHT})},
       {"padding", array_of({30, 20})},
       {"interactive",
        static_cast<bool>(DEVELOPER_MODE) && !static_cast<bool>(CUSTOM_MATCHUP_MODE)},
       {"on_click", function_value([](const Value&, Args) {
          current_round_to_custom_matchup_clipboard();
          return Value();
        })},
       {"renderers", array_of({bar_background()})},
       {"cells_gap", 10},
       {"cells", array_of({label, with_id(game_mode_frame(), "round_number_game_mode")})}});
}

Value topright_gameplay_frame() {
  item_acquisition_order_refresh_scavenger();
  gameplay_sidebar_refresh_open();
  gameplay_sidebar_refresh_sizes();
  // The row starts without cells; "refresh" is what makes rebuild run on registration, in addition
  // to the event. The definition names no id, and rebuild reads the one the row has from self.
  const Value row = struct_create(
      {{"size", array_of({-1, -1})},
       {"cells_gap", 20},
       {"callbacks", array_of({struct_create({{"event", "resolution_change"},
                                              {"persistent", true},
                                              {"refresh", true},
                                              {"callback", function_value(&rebuild)}})})},
       {"cells_alignment", array_of({2, 0})},
       {"cells", array_create(0)}});
  // With origin and anchor both at {1, 0} the right edge stays put, and a row that gains cells
  // grows to the left. The sidebar is built here, after the refreshes at the top of the function,
  // so it sees their results.
  return struct_create({{"id", "topright_gameplay_frame"},
                        {"origin", array_of({1, 0})},
                        {"anchor", array_of({1, 0})},
                        {"priority", -1},
                        {"size", array_of({-1, -1})},
                        {"cells_alignment", array_of({2, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({row, gameplay_right_sidebar_frame()})}});
}

}  // namespace skirmada
