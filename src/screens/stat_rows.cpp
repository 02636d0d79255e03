/*
 * Turns stat values into text and wraps them in row definitions. The stat row formats its value,
 * gives up on a zero, and otherwise pairs the stat's name with the text in a box that answers
 * hover and click; the custom row shares the layout helpers but takes finished text. Both events
 * build the description card from the stat id kept in the row's properties. DARK_UI_MODE is read
 * while a definition is built, so an existing one keeps its colours.
 */
#include "src/screens/stat_rows.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/stats.h"
#include "src/combat/world_units.h"
#include "src/core/text/numberstring.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;
constexpr double kGold = 2203876;

double number_or(const Value& v, double fallback) {
  return v.is_undefined() ? fallback : v.number();
}

double row_background() { return static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873; }

// Horizontal alignment 0 puts the text at the left and 2 at the right; the fixed 1 centres it
// vertically.
Value row_text(const Value& text, double alignment, double scale) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", FONT_HEADER_BASE_SCALE * 0.6 * scale},
                        {"alignment", array_of({alignment, 1})},
                        {"color", kCream}});
}

// The spacer before an indented row; undefined at indent 0.
Value indent_spacer(double indent, double scale) {
  // Compared as Values, so an indent within the engine's tolerance of 0 counts as none.
  if (Value(indent) == Value(0)) return undefined;
  // Indent 2 at scale 0.5 gives 40 x 2 x 0.5 = 40 pixels.
  return struct_create({{"name", "Indent Spacer"}, {"size", array_of({40 * indent * scale, 5})}});
}

Value name_row(const Value& text, double scale) {
  return struct_create({{"name", "Stat Name Row"},
                        {"size", array_of({-1, -1})},
                        {"renderers", array_of({row_text(text, 0, scale)})}});
}

// Width 0, unlike the name's content-sized -1, lets this cell take the width the name leaves,
// which brings the right-aligned text to the far side of the box.
Value value_row(const Value& text, double scale) {
  return struct_create({{"name", "Stat Value Row"},
                        {"size", array_of({0, -1})},
                        {"renderers", array_of({row_text(text, 2, scale)})}});
}

}  // namespace

std::string stat_value_to_text(const Value& stat_id, const Value& value, const Value& with_unit) {
  // An id that is not a string becomes empty, matches no case below and ends as a whole percent.
  const std::string id = is_string(stat_id) ? engine::string(stat_id) : std::string();
  const double v = value.number();
  // Rounds up, so 1234.2 becomes 1,235 and 0.3 becomes 1 rather than 0.
  if (id == "hpmax" || id == "stun_resistance") return numberstring_add_commas(std::ceil(v));
  if (id == "speed") {
    const double pixels = RUN_SPEED_PIXELS_PER_SECOND.number();
    const double per_foot = PIXELS_PER_FOOT.number();
    // The value multiplies the base run speed. With, say, 100 pixels per second, 50 pixels per
    // foot and a value of 1.5, the result is 100 x 3 x 1.5 / 50 = 9.
    const std::string n = engine::string(Value(std::ceil(pixels * 3 * v / per_foot)));
    if (with_unit.is_undefined() || static_cast<bool>(with_unit))
      return loctext_fill("combat_stat_speed_text", struct_create({{"speed", Value(n)}}));
    return n;
  }
  if (id == "healing_surge") {
    // A surge value of 1 means no change: 1.25 gives 0.25 and reads +25%, while 0.8 gives -0.2 and
    // gets no plus.
    const double surge = v - 1;
    const std::string text = numberstring_as_percent(surge, 0, true);
    return Value(surge) >= Value(0) ? "+" + text : text;
  }
  if (id == "throw_targets") return engine::string(Value(std::ceil(v)));
  if (id == "dps" || id == "attack_speed" || id == "damage")
    return numberstring_with_decimal_precision(v, 1, true);
  if (id == "regeneration") return numberstring_as_percent(value, 1, true);
  return numberstring_as_percent(value, 0, true);
}

Value tooltip_stat_row(const Value& stat_id, const Value& value, const Value& indent,
                       const Value& scale) {
  const double in = number_or(indent, 0);
  const double s = number_or(scale, 1);
  // Formatted before the zero test, so the value has to be numeric even for a row that is then
  // dropped.
  const Value text = Value(stat_value_to_text(stat_id, value, true));
  if (value == Value(0)) return undefined;
  // The handlers capture nothing; they read the stat id back from the frame's properties, so it
  // has to stay under that key.
  const Value box = struct_create(
      {{"size", array_of({0, -1})},
       {"interactive", true},
       {"properties", struct_create({{"stat_id", stat_id}})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          mouseover_tooltip_spawn(tooltip_stat_row_hover_description(self["properties"]["stat_id"]),
                                  undefined, self["id"]);
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          popup_tooltip_spawn(tooltip_stat_row_hover_description(self["properties"]["stat_id"]),
                              undefined, undefined);
          return Value();
        })},
       {"cells_gap", 10 * s},
       {"padding", array_of({20 * s, 10 * s})},
       {"renderers", array_of({background_renderer(row_background())})},
       {"cells", array_of({name_row(Value(stat_get_name(engine::string(stat_id))), s),
                           value_row(text, s)})}});
  // At indent 0 the first entry is undefined rather than left out, so the box is the second cell
  // in either case.
  return struct_create({{"name", "Stat Cell"},
                        {"size", array_of({1, -1})},
                        {"cells_type", "row"},
                        {"cells_gap", 0},
                        {"cells", array_of({indent_spacer(in, s), box})}});
}

// Has no zero test: a value text of 0 still gives a row, and the result is never undefined.
Value tooltip_custom_row(const Value& label, const Value& value_text, const Value& indent,
                         const Value& scale) {
  const double in = number_or(indent, 0);
  const double s = number_or(scale, 1);
  const Value box =
      struct_create({{"size", array_of({0, -1})},
                     {"cells_gap", 10 * s},
                     {"padding", array_of({20 * s, 10 * s})},
                     {"renderers", array_of({background_renderer(row_background())})},
                     {"cells", array_of({name_row(label, s), value_row(value_text, s)})}});
  return struct_create({{"size", array_of({1, -1})},
                        {"cells_type", "row"},
                        {"cells_gap", 0},
                        {"cells", array_of({indent_spacer(in, s), box})}});
}

// Runs for each hover or click. The tooltip functions write an id and properties into the
// definition they receive, so this has to return a new struct rather than a shared one.
Value tooltip_stat_row_hover_description(const Value& stat_id) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double fill = dark ? 4276545 : 2883781;
  const double border = dark ? 263172 : 74;
  const double backing = dark ? 263172 : 74;
  const std::string id = engine::string(stat_id);
  const Value name =
      struct_create({{"name", "Stat Name"},
                     {"size", array_of({1, -1})},
                     {"renderers", struct_create({{"font", FONT_HEADER},
                                                  {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                                  {"text", Value(stat_get_name(id))},
                                                  {"color", kCream},
                                                  {"alignment", array_of({0, 1})}})}});
  const Value description = struct_create(
      {{"name", "Stat Description"},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(backing),
                               struct_create({{"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                              {"text", Value(stat_get_description(id))},
                                              {"colorstring", true},
                                              {"color", kGold},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})}})})}});
  // Of the 1200 pixels, 30 of padding on each side leave 1140 for the cells; the description's own
  // 20 on each side leave 1100 for its text.
  return struct_create(
      {{"size", array_of({1200, -1})},
       {"padding", array_of({30, 20})},
       {"renderers", array_of({background_renderer(fill, border, undefined, false, undefined)})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells", array_of({name, description})}});
}

}  // namespace skirmada
