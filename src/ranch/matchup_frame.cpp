/*
 * Builds the list of fights on offer as one nested frame: a card per entry of MATCHUPS, led on a
 * boss round by the arena modifier panel, with the round number attached to the list. A card holds
 * payout, fight button and one row per enemy type with its traits. WEEK, MATCHUPS and DARK_UI_MODE
 * are read during building, so the frames have to be built again when these change. The handlers
 * are static and capture nothing; they find their matchup, enemy or modifier in the frame they are
 * called for. Names and button labels renew themselves on "language_change".
 */
#include "src/ranch/matchup_frame.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifier_frames.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/matchup.h"
#include "src/battle/trait_frames.h"
#include "src/battle/traits.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/log/echo.h"
#include "src/input/actions/input_getters.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ranch/ranch_enemy_summary.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/round_schedule.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

// The first two values equal kGoldText and kCream, written in hex in knockout_report.cpp.
constexpr double kGold = 2203876, kCream = 13887992, kUnusableLabel = 10331831;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// Called during building it fixes a colour for the frame's life; called inside a renderer
// function, as the fight button's label does, it follows the mode.
double pick(double when_dark, double when_light) { return dark() ? when_dark : when_light; }

// The frame a renderer or handler is evaluated for: its first argument, else self.
Value frame_of(const Value& self, Args args) { return args.size() > 0 ? args[0] : self; }

Value header_font() {
  // Hands out a function instead of the font itself, so renderers using it look FONT_HEADER up
  // when they need it. Renderers that store FONT_HEADER directly need a "language_change" callback
  // to replace it. One shared function is enough, as it depends on nothing in the frame.
  static const Value f = function_value([](const Value&, Args) -> Value { return FONT_HEADER; });
  return f;
}

// The matchup editor's room; enemy rows use another icon and padding there.
bool in_editor_room() { return room() == room_get_index("rm_custom_matchup"); }

// The list's panels: the fill and border of a boss round or of an ordinary one; a border that
// never lights up.
Value panel_background(bool boss) {
  const double fill = boss ? pick(263172, 74) : pick(4276545, 2883781);
  // A boss round's border takes the two values that an ordinary round uses as its fill, so gold
  // marks ordinary rounds.
  const double border = boss ? pick(4276545, 2883781) : kGold;
  return background_renderer(fill, border, undefined, false);
}

// The heading is a function and follows the language. The number is turned into text once, so the
// panel shows the round it was built in.
Value round_panel(bool boss) {
  const Value header = struct_create(
      {{"name", "Round"},
       {"size", array_of({1, -1})},
       {"renderers", struct_create({{"text", function_value([](const Value&, Args) -> Value {
                                       return Value(loctext("round_header"));
                                     })},
                                    {"color", kGold},
                                    {"font", header_font()},
                                    {"scale", 0.7},
                                    {"alignment", array_of({1, 1})}})}});
  // Shares its name with the outer panel returned below; neither has an id, so look-ups can't tell
  // them apart by name.
  const Value number =
      struct_create({{"name", "Round Number"},
                     {"size", array_of({1, -1})},
                     {"padding", 10},
                     {"renderers", array_of({background_renderer(pick(1513239, 458873)),
                                             struct_create({{"text", Value(engine::string(WEEK))},
                                                            {"font", header_font()},
                                                            {"scale", 1.25},
                                                            {"alignment", array_of({1, 1})},
                                                            {"color", kCream}})})}});
  return struct_create({{"name", "Round Number"},
                        {"size", array_of({350, -1})},
                        {"padding", 20},
                        {"anchor", array_of({0, 0.5})},
                        {"origin", array_of({1, 0.5})},
                        {"offset", array_of({-20, 0})},
                        {"renderers", array_of({panel_background(boss)})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", array_of({header, number})}});
}

double timer_offset_of(const Value& frame) {
  // A frame without a properties struct gets offset 0 and simply moves without a phase of its own.
  const Value props = frame.is_struct_value() ? frame["properties"] : Value();
  return props.is_struct_value() ? real(props["timer_offset"]) : 0;
}
// Without TRELLANEFRAMES the time stays 0, so the skulls hold one pose and the null pointer isn't
// touched.
double ui_seconds() { return TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0; }

}  // namespace

// One boss skull tile on a boss round, else undefined: the skull sprite, mirrored by a negative
// scale, drifting and rocking on its own random phase.
Value _boss_skull_frame(const Value& scale_arg = undefined, const Value& size_arg = undefined) {
  // Both skulls are skipped on an ordinary round, so a caller must be ready for undefined.
  if (!round_has_boss(WEEK)) return undefined;
  const Value scale = scale_arg.is_undefined() ? Value(1) : scale_arg;
  const Value size = size_arg.is_undefined() ? Value(95) : size_arg;
  // Both skulls share this one function and differ through the timer_offset in their properties.
  // The drift stays within 4 units on each axis. The axes run at different speeds, 3.7 and 4.95,
  // so the skull wanders instead of sliding along a line. At time 0 with offset 0 it stands at x =
  // 0 and y = 4 * sin(20), about 3.65.
  static const Value offset = function_value([](const Value& self, Args args) -> Value {
    const double t = ui_seconds(), o = timer_offset_of(frame_of(self, args));
    return array_of({4 * std::sin(3.7 * t + o), 4 * std::sin(4.95 * t + o + 20)});
  });
  // Two waves of 10 each are added, so the angle stays between -20 and 20. Their unequal speeds
  // make the rocking look irregular, and the same offset as in the drift is used, so one random
  // number sets the whole motion.
  static const Value rotation = function_value([](const Value& self, Args args) -> Value {
    const double t = ui_seconds(), o = timer_offset_of(frame_of(self, args));
    return 10 * std::sin(4.5 * t + o) + 10 * std::sin(6.1 * t + o + 15);
  });
  // The random offset is drawn once per frame and stored, not drawn again at each evaluation,
  // which would make the skull jump about. The horizontal scale alone takes the argument: -1 flips
  // the skull left to right and leaves its height as it is.
  return struct_create(
      {{"name", "Boss Skull Frame"},
       {"size", size},
       {"padding", array_of({15, 0})},
       {"properties", struct_create({{"timer_offset", engine::random(20)}})},
       {"renderers", array_of({background_renderer(pick(2565927, 2624925)),
                               struct_create({{"sprite", assets_sprite_find("sp_ui_boss_skull")},
                                              {"scale", array_of({scale, 1})},
                                              {"offset", offset},
                                              {"rotation", rotation}})})}});
}

// One arena modifier of the boss fight: its icon and name; hovering shows its whole frame,
// clicking opens it larger as a popup.
Value _matchup_arenamod_row(const Value& arenamod_id) {
  // Runs with the name frame as self, so it needs the modifier id in that frame's own properties.
  // It writes to renderer 0, the name's single renderer; one placed before it would receive the
  // text instead.
  static const Value name_refresh = function_value([](const Value& self, Args) -> Value {
    const Value renderer = self["renderers"].at(0);
    renderer.set("font", FONT_HEADER);
    renderer.set("text", Value(arenamod_get_name(self["properties"]["arenamod_id"])));
    return Value();
  });
  static const Value hover = function_value([](const Value& self, Args) -> Value {
    // No tooltip opens during a drag, when the cursor merely passes over the row.
    if (tl_cursor_is_dragging()) return Value();
    mouseover_tooltip_spawn(arenamod_frame(self["properties"]["arenamod_id"], 1200), undefined,
                            self["id"]);
    return Value();
  });
  // The zoom factor is applied to the width of 1200 and also passed as the scale, so text and
  // icons grow along with the frame. At a factor of 1.5, for instance, the width would be 1800 and
  // the contents 1.5 times as large.
  static const Value click = function_value([](const Value& self, Args) -> Value {
    popup_tooltip_spawn(arenamod_frame(self["properties"]["arenamod_id"],
                                       Value(1200) * ZOOMED_TOOLTIP_SCALE, ZOOMED_TOOLTIP_SCALE));
    return Value();
  });
  const Value icon = struct_create(
      {{"name", "Modifier Icon"},
       {"size", MATCHUP_FRAME_ICON_SIZE},
       {"renderers", array_of({struct_create(
                         {{"sprite", arenamod_get_icon(arenamod_id)}, {"color", kCream}})})}});
  // The font is stored directly here, unlike in the panel headers, which is why this frame carries
  // the "language_change" callback.
  const Value name =
      struct_create({{"name", "Modifier Name"},
                     {"size", array_of({-1, -1})},
                     {"properties", struct_create({{"arenamod_id", arenamod_id}})},
                     {"callbacks", struct_create({{"event", "language_change"},
                                                  {"persistent", true},
                                                  {"callback", name_refresh}})},
                     {"renderers", struct_create({{"font", FONT_HEADER},
                                                  {"text", Value(arenamod_get_name(arenamod_id))},
                                                  {"scale", FONT_HEADER_BASE_SCALE * 0.65},
                                                  {"color", kCream},
                                                  {"alignment", array_of({0, 1})}})}});
  // One colour serves as fill and border, so the row shows no outline.
  const double fill = pick(263172, 74);
  // The modifier id is stored a second time, on the row, because hover and click run with the row
  // as self while the refresh runs with the name.
  return struct_create({{"size", array_of({0, -1})},
                        {"cells_gap", 10},
                        {"cells_alignment", array_of({0, 1})},
                        {"padding", 10},
                        {"renderers", array_of({background_renderer(fill, fill)})},
                        {"properties", struct_create({{"arenamod_id", arenamod_id}})},
                        {"interactive", true},
                        {"on_hover_start", hover},
                        {"on_click", click},
                        {"cells", array_of({icon, name})}});
}

// The boss fight's arena modifier panel of a boss round, else undefined: "Modifier" or
// "Modifiers" between two skulls over a gold filigree, then a row per modifier. A modifier
// this build does not know is left out, with a log line.
Value _matchup_arenamods_frame() {
  if (!round_has_boss(WEEK)) return undefined;
  const double header_scale = 0.9, filigree_color = kGold;
  const Value fight = boss_fight_get_for_round(WEEK);
  // A fight that isn't a struct leaves mods undefined and the list empty. The panel is still
  // built, with its header and no rows.
  const Value mods = fight.is_struct_value() ? fight["arena_modifiers"] : Value();
  // A modifier this build lacks gets no row, and the header word counts only the rows shown.
  const Value shown = array_create(0);
  const double listed = mods.is_array() ? array_length(mods) : 0;
  for (double i = 0; i < listed; ++i) {
    const Value id = array_get(mods, i);
    // Testing before the row is built keeps an unknown id out of _matchup_arenamod_row, which asks
    // for its icon and name without checking.
    if (arenamod_get(id).is_struct_value()) {
      array_push(shown, id);
    } else {
      echo("Matchup list: no arena modifier", id, "in this build; its row is left out.");
    }
  }
  // Taken from the filtered list: two listed modifiers of which one is unknown give 1 and the
  // singular word. A count of 0 takes the other word, as everything but 1 does.
  const double count = array_length(shown);
  const Value header = struct_create(
      {{"name", "Header"},
       {"size", array_of({-1, -1})},
       {"size_max", array_of({0.8, std::numeric_limits<double>::infinity()})},
       {"renderers",
        array_of({background_renderer(pick(2565927, 2624925)),
                  struct_create({{"font", header_font()},
                                 {"text", Value(loctext(count == 1 ? "ranch_modifier_singular"
                                                                   : "ranch_modifier_two"))},
                                 {"scale", header_scale},
                                 {"color", kCream},
                                 {"shadow_offset", array_of({0, 8 * header_scale})},
                                 {"shadow_color", pick(1513239, 458873)},
                                 {"alignment", array_of({1, 1})}})})}});
  // The second skull is built with scale -1, so the two are mirror images on either side of the
  // header. The round was checked on entry, so neither call returns undefined for want of a boss.
  const Value container = struct_create(
      {{"name", "Header Container"},
       {"size", array_of({1, MATCHUP_FRAME_TOP_ROW_HEIGHT})},
       {"attachments",
        array_of({struct_create(
            {{"priority", -1}, {"template", horizontal_filigree_frame(1, filigree_color)}})})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({_boss_skull_frame(), header, _boss_skull_frame(-1)})}});
  const Value cells = array_of({container});
  // The header container is already in the array, so the rows follow below it in the order the
  // fight lists them.
  for (double i = 0; i < count; ++i) array_push(cells, _matchup_arenamod_row(array_get(shown, i)));
  return struct_create({{"size", array_of({MATCHUP_FRAME_WIDTH, -1})},
                        {"padding", 10},
                        {"renderers", array_of({background_renderer(pick(2565927, 2624925))})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", cells}});
}

Value hoverable_enemy_frame(const Value& enemy_id, const Value& count, const Value& scale_arg) {
  // Scale enlarges gap, text and icon together: 0.8 turns the gap of 10 into 8. Left undefined, it
  // counts as 1.
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const double gap = 10 * scale;
  const double text_scale = real(FONT_HEADER_BASE_SCALE) * 0.65 * scale;
  // The name is asked for with the count, so the wording can depend on the number. Both values are
  // therefore kept in the name frame's properties for use after a language change.
  static const Value name_refresh = function_value([](const Value& self, Args) -> Value {
    const Value props = self["properties"];
    const Value renderer = self["renderers"].at(0);
    renderer.set("text", Value(animal_type_get_name(props["enemy_id"], props["count"])));
    renderer.set("font", FONT_HEADER);
    return Value();
  });
  // The digits need no refresh, and header_font() supplies the current font, so this frame has no
  // callback.
  const Value counter =
      struct_create({{"name", "Counter"},
                     {"size", array_of({-1, -1})},
                     {"renderers", struct_create({{"font", header_font()},
                                                  {"scale", text_scale},
                                                  {"text", Value(engine::string(count))},
                                                  {"color", kGold},
                                                  {"alignment", array_of({0, 1})}})}});
  const Value name = struct_create(
      {{"name", "Enemy Type Name"},
       {"size", array_of({0, -1})},
       {"properties", struct_create({{"enemy_id", enemy_id}, {"count", count}})},
       {"callbacks",
        struct_create(
            {{"event", "language_change"}, {"persistent", true}, {"callback", name_refresh}})},
       {"renderers", struct_create({{"font", FONT_HEADER},
                                    {"scale", text_scale},
                                    {"text", Value(animal_type_get_name(enemy_id, count))},
                                    {"color", kCream},
                                    {"alignment", array_of({0, 1})}})}});
  // In the editor the icon comes from custom_matchup_ui_enemy_frame at a fixed 80 and ignores
  // scale; elsewhere the icon size is scaled and rounded to a whole number.
  const Value icon =
      in_editor_room()
          ? custom_matchup_ui_enemy_frame(enemy_id, 80)
          : struct_create(
                {{"name", "Enemy Icon"},
                 {"size", engine::round(real(MATCHUP_FRAME_ICON_SIZE) * scale)},
                 {"renderers", struct_create({{"sprite", animal_type_get_icon(enemy_id)}})}});
  return struct_create({{"name", "Enemy Info Row"},
                        {"cells_gap", engine::round(gap)},
                        {"size", array_of({0, -1})},
                        {"cells", array_of({icon, counter, name})}});
}

Value matchup_enemy_frame(const Value& enemy_id, const Value& enemy_count, const Value& width_arg,
                          const Value& scale_arg) {
  const Value width = width_arg.is_undefined() ? Value(0) : width_arg;
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const Value type = animal_type_get(enemy_id);
  // An enemy id without a type struct, or a type whose traits aren't an array, gives a row without
  // trait icons.
  const Value traits = type.is_struct_value() ? type["traits"] : Value();
  const double n_traits = traits.is_array() ? array_length(traits) : 0;
  const bool editor = in_editor_room();
  // The row can be tapped when all three hold: ranch or battle room, at least one trait, and a
  // touchscreen. The trait icons are passed the opposite flag, so the two must be kept in step.
  // All of this is settled at building time, so a later switch of input device doesn't reach a row
  // that already stands.
  const bool touch_interactive =
      (room() == room_ranch() || room() == room_battle()) && n_traits > 0 && using_touchscreen();
  // Reads the enemy from the row's properties, as one static handler serves the rows of different
  // enemies. It is set on each row, while "interactive" decides whether the row responds.
  static const Value tap = function_value([](const Value& self, Args) -> Value {
    ranch_enemy_summary_spawn(self["properties"]["enemy_id"]);
    return Value();
  });
  const Value cells = array_of({hoverable_enemy_frame(enemy_id, enemy_count, scale)});
  // The same rounding as for the enemy icon, so trait icons match its size outside the editor.
  const Value icon_size = engine::round(real(MATCHUP_FRAME_ICON_SIZE) * scale);
  for (double i = 0; i < n_traits; ++i) {
    array_push(cells, trait_icon_frame(array_get(traits, i), icon_size, !touch_interactive));
  }
  // The editor's padding is 5 whatever the scale; elsewhere it is 10 times the scale, rounded. The
  // frame's name is asked for without a count, unlike the name shown in the row.
  return struct_create(
      {{"name", Value(animal_type_get_name(enemy_id))},
       {"size", array_of({width, -1})},
       {"properties", struct_create({{"enemy_id", enemy_id}, {"enemy_count", enemy_count}})},
       {"interactive", touch_interactive},
       {"on_click", tap},
       {"padding", editor ? 5.0 : engine::round(scale * 10)},
       {"renderers", array_of({background_renderer(pick(263172, 74))})},
       {"cells_gap", engine::round(scale * 10)},
       {"cells", cells}});
}

Value matchup_frame(const Value& matchup) {
  // The handlers below are created once and shared by the cards. Capturing the matchup would tie
  // them to the first card ever built, so each reads its data from the frame it is given. The
  // payout's text is made on evaluation from the stored amount.
  static const Value payout_text = function_value([](const Value& self, Args args) -> Value {
    return Value(cash_to_text(frame_of(self, args)["properties"]["payout"]));
  });
  // Asks the button's own usable function, with the frame as its argument, each time the colour is
  // evaluated, so the label dims and recovers without a rebuild. If the frame holds no such
  // function, the label takes the usable colour.
  static const Value label_color = function_value([](const Value& self, Args args) -> Value {
    const Value frame = frame_of(self, args);
    const Value usable = frame["properties"]["button_usable_function"];
    const bool ok = !usable.is_method() || static_cast<bool>(method_call(usable, Args(&frame, 1)));
    return ok ? Value(pick(1513239, 458873)) : Value(kUnusableLabel);
  });
  // Renderer 0 is the button's background and 1 its label, so this index has to change if the
  // order of the renderers does.
  static const Value label_refresh = function_value([](const Value& self, Args) -> Value {
    const Value renderer = self["renderers"].at(1);
    renderer.set("font", FONT_HEADER);
    renderer.set("text", Value(loctext("ranch_button_fight")));
    return Value();
  });
  // The check and the failed press call the same function with a different flag, so both rest on
  // the same conditions. The failed press drops the result, as it just wants what the call does.
  static const Value usable =
      function_value([](const Value&, Args) -> Value { return fight_button_usable(false); });
  static const Value fail_action = function_value([](const Value&, Args) -> Value {
    fight_button_usable(true);
    return Value();
  });
  // Takes the matchup from the button's variables, filled from the format struct below, so
  // pressing starts the fight of the card it belongs to.
  static const Value action = function_value([](const Value& self, Args) -> Value {
    matchup_begin(self["variables"]["matchup"]);
    return Value();
  });

  // 1. The top row: the payout, then the fight button.
  const Value payout =
      struct_create({{"name", "Payout Display"},
                     {"padding", array_of({15, 10})},
                     {"size", array_of({0, 1})},
                     {"properties", struct_create({{"payout", matchup["payout"]}})},
                     {"renderers", array_of({background_renderer(pick(2565927, 2624925)),
                                             struct_create({{"font", header_font()},
                                                            {"scale", FONT_HEADER_BASE_SCALE * 0.9},
                                                            {"text", payout_text},
                                                            {"color", kCream},
                                                            {"alignment", array_of({1, 1})}})})}});
  // Label font and text are stored as plain values and renewed by label_refresh, while the colour
  // is a function evaluated anew.
  const Value fight = struct_create(
      {{"name", "Fight Button"},
       {"padding", array_of({15, 10})},
       {"size", array_of({0, 1})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_open"},
                                 {"fail_sound", "sfx_ui_click_small"},
                                 {"cooldown", 0.5},
                                 {"variables", struct_create({{"matchup", matchup}})},
                                 {"usable", usable},
                                 {"fail_action", fail_action},
                                 {"action", action}})},
       {"callbacks",
        array_of({struct_create(
            {{"event", "language_change"}, {"persistent", true}, {"callback", label_refresh}})})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                              {"text", Value(loctext("ranch_button_fight"))},
                                              {"color", label_color},
                                              {"alignment", array_of({1, 1})}})})}});
  const Value top = struct_create({{"size", array_of({0, MATCHUP_FRAME_TOP_ROW_HEIGHT})},
                                   {"cells_type", "row"},
                                   {"cells_gap", 10},
                                   {"cells", array_of({payout, fight})}});
  // 2. The enemy column, 3. the card around both.
  const Value rows = array_create(0);
  // The column receives the array while it is still empty. The pushes at the end reach the
  // finished card because rows and the column's cells are the same array; replacing rows with a
  // new array would leave the card without enemies.
  const Value column = struct_create(
      {{"size", array_of({0, -1})}, {"cells_type", "column"}, {"cells_gap", 5}, {"cells", rows}});
  const Value card =
      struct_create({{"name", "Matchup " + engine::string(matchup["week"])},
                     {"size", array_of({MATCHUP_FRAME_WIDTH, -1})},
                     {"padding", 10},
                     {"properties", struct_create({{"matchup", matchup}})},
                     {"renderers", array_of({background_renderer(pick(1513239, 458873))})},
                     {"cells_type", "column"},
                     {"cells_gap", 10},
                     {"cells", array_of({top, column})}});
  // 4.-6. One row per enemy type, the fewest first.
  const Value enemies = matchup["enemies"];
  // The enemies come as a struct of id to count, which can't be sorted, so they are first turned
  // into an array of small structs.
  const Value entries = array_create(0);
  if (enemies.is_struct_value()) {
    for (const std::string& id : struct_get_names_list(enemies)) {
      // An unknown type is skipped with a log line, so the rest of the card is still shown and the
      // fight can still be picked.
      if (!animal_type_get(Value(id)).is_struct_value()) {
        echo("Matchup list: no enemy type", id, "in this build; its row is left out.");
        continue;
      }
      array_push(entries, struct_create({{"id", id}, {"count", struct_get(enemies, id)}}));
    }
  }
  // Counts of 5, 1 and 3 give rows in the order 1, 3, 5.
  sort_by(entries, "count", true);
  for (const Value& e : array_items(entries)) {
    // Width and scale are left at their defaults, which suit the card's own fixed width.
    array_push(rows, matchup_enemy_frame(e["id"], e["count"]));
  }
  return card;
}

Value matchups_frame() {
  // Shared with the panel below and filled after the root is put together, so it must be pushed to
  // and not replaced.
  const Value cells = array_create(0);
  // One value gives the list panel and the round panel the same boss or ordinary colours.
  const bool boss = round_has_boss(WEEK);
  const Value panel = struct_create({{"name", "Matchups Available"},
                                     {"size", array_of({-1, -1})},
                                     {"padding", 20},
                                     {"cells_gap", 10},
                                     {"renderers", array_of({panel_background(boss)})},
                                     {"cells_alignment", array_of({1, 0})},
                                     {"cells", cells}});
  // The round panel is an attachment and not a cell, so it doesn't become another entry in the
  // root's row.
  const Value root = struct_create({{"name", "Matchup List"},
                                    {"id", "matchup_selection_frame"},
                                    {"spillover", true},
                                    {"interactive", true},
                                    {"origin", array_of({1, 1})},
                                    {"anchor", array_of({1, 1})},
                                    {"size", array_of({-1, -1})},
                                    {"renderers", array_create(0)},
                                    {"attachments", array_of({round_panel(boss)})},
                                    {"cells_type", "row"},
                                    {"cells_alignment", array_of({1, 1})},
                                    {"cells_gap", 20},
                                    {"cells", array_of({panel})}});
  // The test keeps the undefined that the modifier panel returns on an ordinary round out of the
  // cells. Pushed before the cards, the panel comes first in the list.
  if (round_has_boss(WEEK)) array_push(cells, _matchup_arenamods_frame());
  // If MATCHUPS isn't an array yet, the list is built without cards.
  const double n = MATCHUPS.is_array() ? array_length(MATCHUPS) : 0;
  for (double i = 0; i < n; ++i) array_push(cells, matchup_frame(array_get(MATCHUPS, i)));
  return root;
}

Value matchups_frame_right_padding() {
  // Counts full columns: with 6 items per column, 13 items give 2 and 5 items give 0.
  const double columns =
      std::floor(array_length(ITEM_ACQUISITION_ORDER) / real(GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN));
  // Gaps lie between columns, hence one fewer than the columns. With icons of 100 and gaps of 10,
  // two columns would make 210 and the padding 210 * 0.18 = 37.8.
  const double width =
      real(GAMEPLAY_SIDEBAR_ICON_SIZE) * columns + real(GAMEPLAY_SIDEBAR_GAP) * (columns - 1);
  // With no full column the sum above is minus one gap, so it must not be used as a size; the
  // caller gets undefined and no spacer.
  if (columns == 0) return undefined;
  return struct_create(
      {{"name", "gameplay sidebar right padding"}, {"size", array_of({width * 0.18, 5})}});
}

}  // namespace skirmada
