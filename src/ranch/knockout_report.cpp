/*
 * Builds the report popup as a tree of structs and hands it to the tl_ functions, which find
 * frames by id. The button and the DISMISS bar act on "knockout_report", the table on
 * "knockout_interior". Spawning attaches an empty interior, whose "dude_tally_change" callback
 * recounts DUDE_IDS into four columns per type and builds the rows anew. The column maxima must be
 * complete before a row is built, because headers and rows both take their widths from them.
 * Counts and colours are read while a frame is built, so a later change to them shows after a
 * rebuild.
 */
#include "src/ranch/knockout_report.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/graphics/resolution.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// The same two values stand in decimal as kCream and kGold in matchup_frame.cpp, so a new shade
// has to be entered in both places to keep the two screens alike.
constexpr double kCream = 0xD3E9F8, kGoldText = 0x21A0E4;

// The mode is read at each call, but a colour picked while a frame is built is stored as a plain
// number, so an open frame keeps its old colour when DARK_UI_MODE changes.
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double pick(double dark_colour, double light_colour) { return dark() ? dark_colour : light_colour; }

// The rounds a dude still sleeps, as a column: the ranch caps them at 3, and anything outside
// 0 to 3 is put in the nearest column rather than past the table.
int64_t column_of(const Value& rounds) {
  // A dude whose rounds are missing or not a number counts as awake, in column 0.
  const double r = rounds.is_numeric() ? real(rounds) : 0;
  // Clamping comes before the cast, so the result is an index from 0 to 3: 5 gives 3, -1 gives 0,
  // and 2.7 is cut down to 2.
  return static_cast<int64_t>(std::clamp(r, 0.0, 3.0));
}

// Draws the pills of one table cell. The count arrives in self, the struct that
// knockout_report_dude_subsection hands to ui_kit_custom_renderer, and the area to fill arrives in
// the first argument.
Value pill_draw(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value canvas = args[0]["visual"]["canvas"];
  // A pill of 18 plus a gap of 4 makes a step of 22, so three pills start at 0, 22 and 44 from the
  // canvas's left edge. knockout_report_get_subsection_width reserves room with the same two
  // constants.
  const double w = real(KNOCKOUT_REPORT_DUDE_WIDTH), step = w + real(KNOCKOUT_REPORT_DUDE_GAP);
  const double top = real(canvas["top"]), bottom = real(canvas["bottom"]);
  double x = real(canvas["left"]);
  const double n = real(self["num_zuvov"]);
  // A count of 0 draws nothing and leaves the bare box. The canvas's right edge isn't checked
  // here; the pills fit because the cell was sized for the column's maximum.
  for (double i = 0; i < n; ++i, x += step)
    draw_roundrect_colour_ext(x, top, x + w, bottom, w, w, kCream, kCream, false);
  return Value();
}

}  // namespace

// Each call gives a key, the default text and a note on where the text appears. The keys are
// repeated as literals where the frames are built, so renaming one here means renaming it there
// too. Column 0 has no key because its header stays blank.
void init_knockout_report_loctext() {
  skd_loctext_setup("knockout_report", "Revive Report",
                    "This is the title text for the Revive Report UI, as well as the button that "
                    "opens the Revive Report.");
  skd_loctext_setup("knockout_report_recover",
                    "Your unconscious Zarav will revive soon. I'm almost sure of it!",
                    "This is the text shown in the Revive Report UI indicating that unconscious "
                    "Zarav will recover soon.");
  skd_loctext_setup("knockout_report_1_round", "1 Round",
                    "This text is above the column representing how many of your Zarav will "
                    "recover from being unconscious in 1 round.");
  skd_loctext_setup("knockout_report_2_rounds", "2 Rounds",
                    "This text is above the column representing how many of your Zarav will "
                    "recover from being unconscious in 2 rounds.");
  skd_loctext_setup("knockout_report_3_rounds", "3 Rounds",
                    "This text is above the column representing how many of your Zarav will "
                    "recover from being unconscious in 3 rounds.");
}

Value button_knockout_report() {
  // Callers have to cope with undefined in place of a frame.
  if (NUM_UNCONSCIOUS_ZUVOV == Value(0)) return undefined;
  // Font and text are functions, so they are looked up when called and can follow a change of
  // language or font. The label colour further down is picked once, when the button is built.
  static const Value font = function_value([](const Value&, Args) -> Value { return FONT_HEADER; });
  static const Value text =
      function_value([](const Value&, Args) -> Value { return Value(loctext("knockout_report")); });
  return struct_create(
      {{"id", "button_knockout_report"},
       {"name", "Knockout Report Button"},
       {"padding", array_of({35, 10})},
       {"size", array_of({-1, -1})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    // The popup's id is the only record of whether the report is
                                    // open, so this toggle stays right even when the report was
                                    // closed by its own DISMISS button.
                                    if (tl_exists("knockout_report")) {
                                      tl_destroy("knockout_report");
                                    } else {
                                      knockout_report_spawn();
                                    }
                                    return Value();
                                  })}})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"font", font},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                              {"text", text},
                                              {"color", pick(0x171717, 0x070079)},
                                              {"alignment", array_of({1, 1})}})})}});
}

Value button_knockout_report_dismiss() {
  const Value dismiss = struct_create(
      {{"name", "Dismiss Button"},
       {"priority", 1},
       {"size", array_of({0.4, 100})},
       {"padding", array_of({20, 10})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"cooldown", 0.5},
                                 {"action", function_value([](const Value&, Args) {
                                    // Closes by id and not through self, since self here is the
                                    // button, several levels below the popup's root.
                                    tl_destroy("knockout_report");
                                    return Value();
                                  })}})},
       {"renderers", array_of({button_background_renderer(),
                               struct_create({{"font", FONT_HEADER},
                                              {"text", Value(loctext("button_dismiss_window"))},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                              {"color", pick(0x171717, 0x070079)},
                                              {"alignment", array_of({1, 1})}})})}});
  // The outer bar has the 1500 width of the title and the recover line and centres the button in
  // it; the filigree is attached to this bar, not to the button.
  return struct_create(
      {{"name", "Knockout Report Dismiss Button"},
       {"size", array_of({1500, -1})},
       {"attachments", array_of({horizontal_filigree_frame(1, pick(0x272727, 0x280D9D))})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 20},
       {"cells", array_of({dismiss})}});
}

void knockout_report_spawn() {
  // The id has to stay unique, because closing the report and testing whether it is open both go
  // by it.
  if (tl_exists("knockout_report")) return;
  // The mode is read once and captured by value, so the colours chosen through this lambda agree
  // with each other across the popup.
  const bool is_dark = dark();
  const auto choose = [is_dark](double d, double l) { return is_dark ? d : l; };
  const Value title = Value(loctext("knockout_report"));
  const Value recover = Value(loctext("knockout_report_recover"));
  const Value header = header_with_filigree_backing(
      title, 1500, kGoldText, kGoldText, choose(0x272727, 0x280D9D), choose(0x414141, 0x2C00C5));
  // The width is held at 1500 while the maximum height is infinite, so a longer translation can
  // wrap onto more lines without being cut off by a limit.
  const Value recover_line =
      struct_create({{"size", array_of({1500, -1})},
                     {"size_max", array_of({1500, std::numeric_limits<double>::infinity()})},
                     {"padding", 10},
                     {"renderers", array_of({background_renderer(choose(0x272727, 0x280D9D)),
                                             struct_create({{"font", FONT_HEADER},
                                                            {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                                            {"text", recover},
                                                            {"color", kCream},
                                                            {"alignment", array_of({1, 1})}})})}});
  // The popup grows from scale 0.8 to 1 within 0.4 seconds; POPUP_ANIMATIONS_ENABLED decides
  // whether that plays at once. Title and recover line go in here, and the table and the DISMISS
  // bar are added below.
  const Value root = struct_create(
      {{"id", "knockout_report"},
       {"size", array_of({-1, -1})},
       {"priority", 3},
       {"offset", array_of({0, 80})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"seconds", 0.4},
                                              {"fields", "scale"},
                                              {"start_value", 0.8},
                                              {"end_value", 1},
                                              {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
       {"padding", 40},
       {"interactive", true},
       {"renderers", array_of({background_renderer(choose(0x414141, 0x2C00C5),
                                                   choose(0x040404, 0x00004A), undefined, false)})},
       {"cells_gap", 20},
       {"cells_type", "column"},
       {"cells", array_of({header, recover_line})}});
  // The interior starts without cells and this function doesn't fill it, so the rows depend on the
  // callback registered here. The frame itself survives a refresh; just its cells are replaced,
  // which keeps its id and callback in place.
  const Value interior = struct_create(
      {{"name", "Interior Section"},
       {"id", "knockout_interior"},
       {"size", array_of({-1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(choose(0x272727, 0x280D9D))})},
       {"cells_gap", 10},
       {"cells_type", "column"},
       {"cells", array_create(0)},
       {"callbacks",
        array_of({struct_create({{"event", "dude_tally_change"},
                                 {"refresh", true},
                                 {"callback", function_value([](const Value& self, Args) {
                                    knockout_report_interior_refresh(self["id"]);
                                    return Value();
                                  })}})})}});
  // Pushing through root["cells"] changes the array the root already holds. The order of the
  // pushes is the order down the column: title, recover line, table, DISMISS bar.
  array_push(root["cells"], interior);
  array_push(root["cells"], button_knockout_report_dismiss());
  // Attached last, once the tree is complete.
  tl_attach("ranch_main_area", root);
}

// The width depends on the column's maximum and not on a row's own count, which is what makes the
// boxes of different types line up under one header.
Value knockout_report_get_subsection_width(const Value& column, const Value& maxima) {
  const double n = real(maxima.at(static_cast<int64_t>(real(column))));
  // The gap is counted n - 1 times, as none follows the last pill. With the default sizes 15 pills
  // need 270 + 56 + 20 = 346 and get the minimum of 350, while 16 need 288 + 60 + 20 = 368. For n
  // = 0 the sum is 16, so the minimum applies there too.
  return std::max(real(KNOCKOUT_REPORT_DUDE_WIDTH) * n + real(KNOCKOUT_REPORT_DUDE_GAP) * (n - 1) +
                      real(KNOCKOUT_REPORT_SUBSECTION_RIGHT_PADDING) +
                      real(KNOCKOUT_REPORT_SUBSECTION_LEFT_PADDING),
                  real(KNOCKOUT_REPORT_SUBSECTION_MIN_WIDTH));
}

Value knockout_report_headers_row(const Value& maxima) {
  static const char* const kKeys[] = {nullptr, "knockout_report_1_round",
                                      "knockout_report_2_rounds", "knockout_report_3_rounds"};
  // An empty cell as wide as the dude icon shifts the headers right by the same amount as the
  // boxes in the rows below. Its size and the row's cells_gap of 10 must match those in
  // knockout_report_dude_row.
  const Value cells = array_of(
      {struct_create({{"name", "Icon Gap"}, {"size", array_of({KNOCKOUT_REPORT_ICON_SIZE, 10})}})});
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(maxima)); ++i) {
    // Column 0 and anything past 3 have no text but still get a cell, so the later headers keep
    // their places. The test also keeps the null first key and an index past the end of kKeys from
    // being used.
    const Value renderers = i == 0 || i > 3
                                ? array_of({undefined})
                                : array_of({struct_create({{"font", FONT_HEADER},
                                                           {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                                           {"text", Value(loctext(kKeys[i]))},
                                                           {"color", kCream},
                                                           {"alignment", array_of({0, 1})}})});
    array_push(
        cells,
        struct_create({{"name", "Header " + std::to_string(i)},
                       {"size", array_of({knockout_report_get_subsection_width(i, maxima), -1})},
                       {"padding", array_of({KNOCKOUT_REPORT_SUBSECTION_LEFT_PADDING, 0})},
                       {"renderers", renderers}}));
  }
  return struct_create({{"name", "Headers Row"},
                        {"size", array_of({-1, -1})},
                        {"cells_gap", 10},
                        {"cells_type", "row"},
                        {"cells", cells}});
}

Value knockout_report_dude_subsection(const Value& column, const Value& counts,
                                      const Value& maxima) {
  // The column number serves both as the index into counts and, through the width function, into
  // maxima, so the two arrays must use the same column order.
  const int64_t i = static_cast<int64_t>(real(column));
  // The height adds the padding of 10 above and below to the pill height: 80 + 20 = 100. The count
  // is copied into the renderer's struct now, so a changed tally needs a new cell.
  return struct_create(
      {{"name", "Zarav Recovering in " + std::to_string(i) + " Rounds"},
       {"padding", array_of({array_of({KNOCKOUT_REPORT_SUBSECTION_LEFT_PADDING,
                                       KNOCKOUT_REPORT_SUBSECTION_RIGHT_PADDING}),
                             10})},
       {"size", array_of({knockout_report_get_subsection_width(column, maxima),
                          real(KNOCKOUT_REPORT_DUDE_HEIGHT) + 2 * 10})},
       {"renderers", array_of({background_renderer(pick(0x171717, 0x070079)),
                               ui_kit_custom_renderer(struct_create({{"num_zuvov", counts.at(i)}}),
                                                      pill_draw)})}});
}

Value knockout_report_dude_row(const Value& dude_type_id, const Value& counts,
                               const Value& maxima) {
  const Value cells = array_of({struct_create(
      {{"name", "Dude Icon"},
       {"size", KNOCKOUT_REPORT_ICON_SIZE},
       {"renderers", array_of({struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})})}})});
  // One box per slot, including the empty ones, so that a type with nobody in a column still keeps
  // that column's place.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(counts)); ++i)
    array_push(cells, knockout_report_dude_subsection(i, counts, maxima));
  return struct_create({{"name", "Dude Type Section " + engine::string(dude_type_id)},
                        {"size", array_of({-1, -1})},
                        {"cells_gap", 10},
                        {"cells_type", "row"},
                        {"cells", cells}});
}

void knockout_report_interior_refresh(const Value& interior_id) {
  // The old rows go first; otherwise each tally change would add another table below the last one.
  tl_destroy_cells(interior_id);
  // Maps a type id, as a string, to its four slots: awake, then 1, 2 and 3 rounds.
  const Value counts = struct_create();
  // Holds the largest slot of each column over the types. Counts of {5, 0, 2, 0} and {1, 3, 0, 0}
  // give {5, 3, 2, 0}, before the total below raises column 0.
  const Value maxima = array_of({0, 0, 0, 0});
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) {
    const Value dude = dude_get(id);
    // An id that yields no dude struct is left out of the tally.
    if (!dude.is_struct_value()) continue;
    const std::string type = engine::string(dude["type"]);
    // Each type gets its own fresh array. The slots are then changed in place through the handle
    // from struct_get, so nothing has to be written back to counts.
    if (!struct_exists(counts, type)) struct_set(counts, type, array_of({0, 0, 0, 0}));
    const Value slots = struct_get(counts, type);
    const int64_t r = column_of(dude["knockout_rounds"]);
    array_set(slots, r, slots.at(r) + 1);
  }
  for (const std::string& type : struct_get_names_list(counts)) {
    const Value slots = struct_get(counts, type);
    for (int64_t r = 0; r < 4; ++r)
      if (slots.at(r) > maxima.at(r)) array_set(maxima, r, slots.at(r));
    // Column 0 is widened to the type's whole number, not just its awake dudes. With a total of 20
    // and 12 awake it gets 22 * 20 + 16 = 456 where 12 pills alone would get 350.
    const Value total = roster_get_num_zuvov_of_type(Value(type));
    if (total > maxima.at(0)) array_set(maxima, 0, total);
  }
  tl_add_cell(interior_id, knockout_report_headers_row(maxima));
  // Rows follow ROSTER_ORDER, not the order in which types were met while counting. A type without
  // a counted dude gets no row, and with no dudes at all just the header row remains.
  for (const Value& type : std::vector<Value>(array_items(ROSTER_ORDER))) {
    const std::string key = engine::string(type);
    if (!struct_exists(counts, key)) continue;
    tl_add_cell(interior_id, knockout_report_dude_row(type, struct_get(counts, key), maxima));
  }
}

}  // namespace skirmada
