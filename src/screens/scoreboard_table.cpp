/*
 * Builds the frame definitions of the scoreboard table and of its statistic popups.
 * zuvov_scoreboard_frame stacks the header row and the dude type rows, whose cells keep their ids,
 * value and share in "properties" for the draw, hover and click callbacks to read later.
 * SCOREBOARD_NORMALIZED is the switch they share: the checkbox writes it and emits
 * scoreboard_normalized_toggle, on which the statistic cells recompute themselves. The header
 * names and popups look the switch up when they are asked for.
 */
#include "src/screens/scoreboard_table.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/io/environment.h"
#include "src/assets/sprites.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_stats.h"
#include "src/core/text/numberstring.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/scoreboard_breakdown.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;  // 0xD3E9F8
constexpr double kGold = 2203876;    // 0x21A0E4
constexpr double kZoomedScale = 1.2;
constexpr double kBreakdownClickScale = 1.3;

// These helpers read their globals at the call, so a callback that uses them sees the current
// setting and not the one in force when its frame was built.
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
bool normalized() { return static_cast<bool>(SCOREBOARD_NORMALIZED); }
double section_width() { return SCOREBOARD_SECTION_WIDTH.number(); }
double header_scale() { return FONT_HEADER_BASE_SCALE.number(); }

// text may be a string or, as in header_cell, a function that yields one. h and v become the
// alignment pair in that order.
Value text_renderer(const Value& text, double scale, double color, double h, double v) {
  return struct_create({{"font", FONT_HEADER},
                        {"scale", scale},
                        {"text", text},
                        {"color", color},
                        {"alignment", array_of({h, v})}});
}

// The shown form of a cell's value: rounded up, in the short number form.
std::string value_text(double value) { return numberstring_truncated(std::ceil(value), true); }

Value header_cell(const Value& stat_id) {
  double scale = header_scale() * 0.5;
  // Language 6 gets a smaller header, 0.5 * 0.9 = 0.45 of the base scale.
  if (LOCTEXT->current_language == Value(6)) scale *= 0.9;
  // The text is a function of the frame, so the name follows the mode current at the call. This
  // cell registers no callback for the toggle event, so a fixed string here would keep the old
  // mode's name.
  Value text = text_renderer(
      function_value([](const Value&, Args a) {
        const Value frame = arg(a, 0);
        return Value(scoreboard_stat_get_name(frame["properties"]["stat_id"], normalized()));
      }),
      scale, kCream, 0, 2);
  text.set("multi_line", true);
  return struct_create({{"name", "Stat Header " + engine::string(stat_id)},
                        {"size", array_of({section_width(), -1})},
                        {"padding", array_of({array_of({0, 10}), 0})},
                        {"interactive", true},
                        {"properties", struct_create({{"stat_id", stat_id}})},
                        {"on_hover_start", function_value([](const Value& self, Args) {
                           // A statistic may have no description in the current mode; the popup is
                           // then undefined and must not reach the tooltip call. The click handler
                           // below makes the same test.
                           const Value popup =
                               scoreboard_stat_popup_description(self["properties"]["stat_id"], 1);
                           if (!popup.is_undefined())
                             mouseover_tooltip_spawn(popup, undefined, self["id"]);
                           return Value();
                         })},
                        {"on_click", function_value([](const Value& self, Args) {
                           // The click version is the same popup enlarged: 1100 wide on hover,
                           // 1100 * 1.2 = 1320 here.
                           const Value popup = scoreboard_stat_popup_description(
                               self["properties"]["stat_id"], kZoomedScale);
                           if (!popup.is_undefined())
                             popup_tooltip_spawn(popup, undefined, undefined);
                           return Value();
                         })},
                        {"renderers", array_of({text})}});
}

// The bar under a cell's number: from the cell's left edge across its share, from the row's
// fill colour to the brighter end colour, in the colours of the current mode.
Value draw_bar(const Value&, Args a) {
  // The renderer's function receives the frame as its first argument; the share is read from the
  // properties, which the cell's refresh callback overwrites after a toggle.
  const Value frame = arg(a, 0);
  const double p = frame["properties"]["proportion"].number();
  // A share of zero or less draws nothing, leaving the number alone in the cell.
  if (!(Value(p) > Value(0))) return Value();
  // The path runs from the frame to its visual and on to the visual's edge box. A link that is
  // absent or of another type ends in a null edge, and the bar is left out for that call.
  const Trellane* f = struct_cast<Trellane>(frame);
  const TrellaneVisual* visual = f ? struct_cast<TrellaneVisual>(f->visual) : nullptr;
  const TrellaneBox* edge = visual ? struct_cast<TrellaneBox>(visual->edge) : nullptr;
  if (!edge) return Value();
  const double left = edge->left.number(), right = edge->right.number();
  // With left 100, right 300 and a share of 0.25 the bar ends at 100 + 200 * 0.25 = 150; a share
  // of 1 reaches the right edge.
  const double end = left + (right - left) * p;
  const double c1 = dark() ? 263172 : 74;
  const double c2 = dark() ? 2565927 : 458873;
  // The corner colours run clockwise from the top left, so c1 holds the left side and c2 the
  // right. The gradient spans the drawn bar, not the cell, so a short bar ends in the full c2 as
  // well.
  draw_rectangle_colour(left, edge->top.number(), end, edge->bottom.number(), c1, c2, c2, c1,
                        false);
  return Value();
}

// Gate shared by the click and the hover handler, so both open a breakdown under the same
// conditions. It reads the stored value, which is why refresh has to update the properties and not
// just the shown text.
bool cell_reacts(const Value& props) {
  if (props["value"] == Value(0)) return false;
  return scoreboard_stat_has_sources(props["dude_type"], props["stat_id"]);
}

// Computes the value and the share once for the first display and stores them with the two ids in
// "properties". From then on the callbacks work from self alone and capture nothing, so those
// property names are a contract between this function, draw_bar and cell_reacts.
Value stat_cell(const Value& dude_type_id, const Value& stat_id) {
  const double value = scoreboard_stat_get_total_for_dude_type(dude_type_id, stat_id, normalized());
  const double proportion =
      scoreboard_stat_get_proportion_for_dude_type(dude_type_id, stat_id, normalized());
  // Rounding up keeps a small positive value from showing as nothing: 0.2 is formatted as 1. The
  // bar and the stored value use the unrounded figures.
  Value number = text_renderer(Value(value_text(value)), header_scale() * 0.6, kCream, 0, 1);
  number.set("alpha", value > 0 ? 1.0 : 0.25);
  // Runs with the cell as self when the toggle event arrives. It asks for the numbers again in the
  // new mode and changes the cell in place, so the table need not be rebuilt.
  const Value refresh = function_value([](const Value& self, Args) {
    const Value props = self["properties"];
    const double v =
        scoreboard_stat_get_total_for_dude_type(props["dude_type"], props["stat_id"], normalized());
    props.set("value", v);
    props.set("proportion", scoreboard_stat_get_proportion_for_dude_type(
                                props["dude_type"], props["stat_id"], normalized()));
    const Value renderers = self["renderers"];
    if (renderers.is_array() && array_length(renderers) > 1) {
      // Index 1 is the number because the renderers list below puts the bar first and the number
      // second. Reordering that list, or adding a renderer before the number, would make this line
      // write the text into the wrong entry.
      renderers.at(1).set("text", Value(value_text(v)));
    }
    return Value();
  });
  return struct_create(
      {{"name", "Stat " + engine::string(stat_id)},
       {"size", array_of({section_width(), -1})},
       {"interactive", true},
       {"properties", struct_create({{"dude_type", dude_type_id},
                                     {"stat_id", stat_id},
                                     {"value", value},
                                     {"proportion", proportion}})},
       {"callbacks", array_of({struct_create(
                         {{"event", "scoreboard_normalized_toggle"}, {"callback", refresh}})})},
       {"on_click", function_value([](const Value& self, Args) {
          const Value props = self["properties"];
          if (!cell_reacts(props)) return Value();
          // A click opens the breakdown at 1.3 scale; the hover handler leaves the scale undefined
          // and passes the cell's id along with the tooltip.
          popup_tooltip_spawn(dude_type_scoreboard_breakdown(props["dude_type"], props["stat_id"],
                                                             kBreakdownClickScale),
                              undefined, undefined);
          return Value();
        })},
       {"on_hover_start", function_value([](const Value& self, Args) {
          const Value props = self["properties"];
          if (!cell_reacts(props)) return Value();
          mouseover_tooltip_spawn(
              dude_type_scoreboard_breakdown(props["dude_type"], props["stat_id"], undefined),
              undefined, self["id"]);
          return Value();
        })},
       {"renderers", array_of({struct_create({{"draw", function_value(draw_bar)}}), number})}});
}

}  // namespace

// The cell width, the gap of 20 and the padding of 10 match those in dude_type_scoreboard_row and
// must change together, or the headers drift off their columns. There is no counterpart to the 700
// wide heading, so this row is 700 + 20 = 720 narrower than a data row, and lining up also depends
// on the cells_alignment of the table.
Value scoreboard_stat_header_row() {
  const Value cells = array_create(0);
  for (double i = 0; i < array_length(SCOREBOARD_STAT_IDS); ++i) {
    array_push(cells, header_cell(array_get(SCOREBOARD_STAT_IDS, i)));
  }
  return struct_create({{"size", array_of({-1, -1})},
                        {"padding", 10},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({1, 2})},
                        {"cells", cells}});
}

Value scoreboard_normalized_toggle_button() {
  const Value checkbox = struct_create(
      {{"size", 90},
       {"format", struct_create({{"type", "checkbox"},
                                 {"sprite", assets_sprite_find("sp_ui_toggle")},
                                 {"value_update", function_value([](const Value&, Args) {
                                    return Value(normalized());
                                  })},
                                 {"on_change", function_value([](const Value&, Args a) {
                                    sonavel_play("sfx_ui_click");
                                    // The new mode must be stored before the event goes out: the
                                    // cells' refresh callbacks read the global, and with the two
                                    // lines swapped they would recompute the old view.
                                    SCOREBOARD_NORMALIZED = static_cast<bool>(arg(a, 0));
                                    tl_event_emit("scoreboard_normalized_toggle");
                                    return Value();
                                  })}})}});
  Value label = text_renderer(Value(loctext("end_scoreboard_per_dude_scores")),
                              header_scale() * 0.6, dark() ? 263172 : 74, 0, 0);
  // text_renderer always adds an alignment; this label goes without one, so the two zeros passed
  // above have no effect.
  struct_remove(label, "alignment");
  label.set("alpha", 0.9);
  // Origin {0, 1} on anchor {0, 0} puts the button's lower left corner on the upper left corner of
  // the frame it is attached to, and the offset lifts it by another 10.
  return struct_create({{"name", "Normalize Toggle Button"},
                        {"origin", array_of({0, 1})},
                        {"anchor", array_of({0, 0})},
                        {"offset", array_of({0, -10})},
                        {"size", array_of({-1, -1})},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({0, 1})},
                        {"cells", array_of({checkbox, struct_create({{"size", array_of({-1, -1})},
                                                                     {"renderers", label}})})}});
}

// Two different counts are in play: count is the number of dude ids the type has now and goes to
// the name lookup, while conscious and total come from the recorded states and make up the
// counter.
Value dude_type_scoreboard_row(const Value& dude_type_id) {
  const Value ids = dude_type_get_dude_ids(dude_type_id);
  const double count = ids.is_array() ? array_length(ids) : 0;
  double conscious = 0, total = 0;
  const Value states = struct_get(SCOREBOARD_DUDE_STATES, engine::string(dude_type_id));
  // A type without recorded states keeps zeros in both halves of the counter.
  if (states.is_struct_value()) {
    conscious = struct_get(states, "conscious").number();
    total = struct_get(states, "total").number();
  }
  const std::string counter =
      numberstring_truncated(conscious) + "/" + numberstring_truncated(total);
  const Value heading = struct_create(
      {{"size", array_of({700, -1})},
       {"cells_gap", 10},
       {"cells",
        array_of({struct_create({{"name", "Unit Icon"},
                                 {"size", 70},
                                 {"renderers",
                                  struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})}}),
                  struct_create({{"name", "Counter"},
                                 {"size", array_of({-1, -1})},
                                 {"renderers", text_renderer(Value(counter), header_scale() * 0.6,
                                                             kGold, 0, 1)}}),
                  struct_create(
                      {{"name", "Unit Type Name"},
                       {"size", array_of({0, -1})},
                       {"renderers", text_renderer(Value(dude_type_get_name(dude_type_id, count)),
                                                   header_scale() * 0.65, kCream, 0, 1)}})})}});
  // The heading comes first and the statistics follow in the order of SCOREBOARD_STAT_IDS, the
  // same order the header row uses. If that global is not an array, the row consists of its
  // heading.
  const Value cells = array_of({heading});
  if (SCOREBOARD_STAT_IDS.is_array()) {
    for (double i = 0; i < array_length(SCOREBOARD_STAT_IDS); ++i) {
      array_push(cells, stat_cell(dude_type_id, array_get(SCOREBOARD_STAT_IDS, i)));
    }
  }
  return struct_create(
      {{"name", "Dude Type Scoreboard Row " + engine::string(dude_type_id)},
       {"size", array_of({-1, -1})},
       {"padding", 10},
       {"spillover", true},
       {"renderers", array_of({background_renderer(dark() ? 263172 : 74, undefined, undefined,
                                                   undefined, undefined)})},
       {"cells_gap", 20},
       {"cells", cells}});
}

Value zuvov_scoreboard_frame() {
  const Value cells = array_of({scoreboard_stat_header_row()});
  // Types that already have a row, kept as strings so that ids from all three sources below
  // compare alike.
  std::set<std::string> shown;
  for (double i = 0; i < array_length(ROSTER_ORDER); ++i) {
    const Value type = array_get(ROSTER_ORDER, i);
    const Value row = dude_type_scoreboard_row(type);
    array_push(cells, row);
    // The toggle is attached to the row rather than added to the cells, so it takes no place in
    // the column.
    if (i == 0) row.set("attachments", array_of({scoreboard_normalized_toggle_button()}));
    shown.insert(engine::string(type));
  }
  for (double i = 0; i < array_length(DUDE_IDS); ++i) {
    const Value dude = dude_get(array_get(DUDE_IDS, i));
    // An id without a dude record is reported and skipped, and the remaining ids still get their
    // rows.
    if (!dude.is_struct_value()) {
      show_debug_message(Value("scoreboard :: no roster dude " +
                               engine::string(array_get(DUDE_IDS, i)) +
                               " in DUDE_IDS; no row for it"));
      continue;
    }
    const std::string type = engine::string(dude["type"]);
    // insert reports true just for a type not seen before, so three dudes of one type missing from
    // ROSTER_ORDER add one row, not three.
    if (shown.insert(type).second) array_push(cells, dude_type_scoreboard_row(Value(type)));
  }
  for (const char* summoned : {"skeleton", "echo"}) {
    // Summoned types are looked up by name, and one with no entry in SCOREBOARD_STATS gets no row.
    // The set check after it prevents a second row if an earlier loop has already shown the type.
    if (struct_get(SCOREBOARD_STATS, summoned).is_undefined()) continue;
    if (shown.insert(summoned).second) array_push(cells, dude_type_scoreboard_row(summoned));
  }
  return struct_create({{"name", "Scoreboard"},
                        {"size", array_of({-1, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells_alignment", array_of({2, 1})},
                        {"cells", cells}});
}

// Builds the popup for one statistic, with its name and description taken for the current mode. An
// undefined scale counts as 1.
Value scoreboard_stat_popup_description(const Value& stat_id, const Value& scale_arg) {
  const double s = scale_arg.is_undefined() ? 1.0 : scale_arg.number();
  const Value description = scoreboard_stat_get_description(stat_id, normalized());
  // Callers have to test for undefined before passing the result to a tooltip.
  if (description.is_undefined()) return undefined;
  const bool d = dark();
  const double fill = d ? 2565927 : 2624925;
  const double border = d ? 263172 : 74;
  const Value title = struct_create(
      {{"size", array_of({1, -1})},
       {"renderers", text_renderer(Value(scoreboard_stat_get_name(stat_id, normalized(), true)),
                                   header_scale() * 0.7 * s, kCream, 0, 1)}});
  Value text = text_renderer(description, header_scale() * 0.6 * s, kGold, 0, 1);
  text.set("multi_line", true);
  const Value panel = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers",
        array_of(
            {background_renderer(border, undefined, undefined, undefined, undefined), text})}});
  // At scale 1.2 the padding is 24 and the width 1320; rounding keeps both whole at other scales.
  // The inner panel's padding of 20 and the gap of 10 do not grow with the scale.
  return struct_create(
      {{"padding", engine::round(20 * s)},
       {"size", array_of({engine::round(1100 * s), -1})},
       {"renderers", array_of({background_renderer(fill, border, undefined, false, undefined)})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells", array_of({title, panel})}});
}

}  // namespace skirmada
