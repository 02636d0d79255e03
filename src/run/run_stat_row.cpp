/*
 * Turns one run statistic into a nested struct that describes its row: an indentation cell, then a
 * content cell with the name, the line and the amount. The rounded value is worked out first,
 * because it decides whether there is a row at all. Nothing is drawn here, and a caller has to
 * expect undefined in place of a row.
 */
#include "src/run/run_stat_row.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"

namespace skirmada {

using namespace engine;

namespace {

// The colors carry blue in the highest byte and red in the lowest: 0x21A0E4 is red 0xE4, green
// 0xA0, blue 0x21.
constexpr double kGold = 0x21A0E4;
constexpr double kCream = 0xD3E9F8;

// An unregistered id has no info struct and counts as having no children, so its row takes the
// cream color.
bool has_children(const Value& stat_id) {
  const Value info = run_stat_get(stat_id);
  const Value children = info.is_struct_value() ? info["children"] : Value();
  return children.is_array() && array_length(children) > 0;
}

}  // namespace

Value run_stat_row(const Value& stat_id, const Value& scale, const Value& depth_arg) {
  // Rounding comes before the test for 0, so a total of 0.4 gives no row, and the amount shown is
  // the same rounded number that was tested. A negative total such as -3 still gets its row.
  const double value = engine::round(real(run_stat_get_value(stat_id)));
  if (value == 0 && stat_id != Value("total_earnings") && stat_id != Value("money_spent")) {
    return undefined;
  }
  const double depth = depth_arg.is_undefined() ? 0 : real(depth_arg);
  const double s = real(scale);
  const double color = has_children(stat_id) ? kGold : kCream;
  // Name and amount share this scale and the color, so the two texts of a row match.
  const Value text_scale = FONT_HEADER_BASE_SCALE * 0.6 * s;
  const double line_color = static_cast<bool>(DARK_UI_MODE) ? 0x272727 : 0x280D9D;
  const Value name =
      struct_create({{"size", array_of({-1, -1})},
                     {"size_max", array_of({0.55, infinity})},
                     {"renderers", struct_create({{"text", Value(run_stat_get_name(stat_id))},
                                                  {"font", FONT_HEADER},
                                                  {"scale", text_scale},
                                                  {"color", color},
                                                  {"alignment", array_of({0, 1})}})}});
  const Value line = struct_create(
      {{"size", array_of({0, 10})},
       {"renderers", struct_create({{"type", "line"}, {"color", line_color}, {"width", 4}})}});
  // The width limits of name and amount, 0.55 and 0.25, add up to 0.8; raising either one leaves
  // less for the line between them.
  const Value amount =
      struct_create({{"size", array_of({-1, -1})},
                     {"size_max", array_of({0.25, infinity})},
                     {"renderers", struct_create({{"text", Value(cash_to_text(value))},
                                                  {"font", FONT_HEADER},
                                                  {"scale", text_scale},
                                                  {"alignment", array_of({2, 1})},
                                                  {"color", color}})}});
  // The indentation grows with both scale and depth: scale 1.5 at depth 2 gives 40 * 1.5 * 2 =
  // 120. A root has undefined here instead of a cell.
  const Value gap = depth == 0
                        ? Value()
                        : struct_create({{"name", "Indentation Gap"},
                                         {"size", array_of({engine::round(40 * s * depth), 10})}});
  const Value content = struct_create({{"size", array_of({0, -1})},
                                       {"renderers", array_create(0)},
                                       {"cells_gap", 10},
                                       {"cells", array_of({name, line, amount})}});
  // The gap keeps its place in the array even when undefined, so the content is the second entry
  // at any depth.
  return struct_create({{"size", array_of({1, -1})}, {"cells", array_of({gap, content})}});
}

}  // namespace skirmada
