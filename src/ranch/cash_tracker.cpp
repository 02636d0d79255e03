/*
 * Builds the cash display of the top bar and the money breakdown that opens from it. The display
 * reads CASH through a function, while the breakdown is a fresh frame for each hover and each
 * click. Its rows come from a recursive walk over the run statistics, which appends to one array
 * shared by the whole walk. Colours follow DARK_UI_MODE as it stands when a frame is built.
 */
#include "src/ranch/cash_tracker.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/run/run_stat_row.h"
#include "src/run/run_stats.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

}  // namespace

// The same rows array is handed down to every level, so the order of calls is the order of rows: a
// parent, then its first child with all its descendants, then the next child. The walk ends at
// statistics without a children array and keeps no record of visited ids, so the children must
// form a tree.
Value _get_run_stat_rows_recursive(const Value& stat_id, const Value& scale,
                                   const Value& rows_arg) {
  const Value rows = rows_arg.is_undefined() ? array_create(0) : rows_arg;
  const Value info = run_stat_get(stat_id);
  // A statistic whose lookup gives no struct still gets a row, at depth 0 and with nothing below
  // it.
  const Value depth = info.is_struct_value() ? info["depth"] : Value(0);
  array_push(rows, run_stat_row(stat_id, scale, depth));
  const Value children = info.is_struct_value() ? info["children"] : Value();
  if (children.is_array()) {
    for (const Value& child : array_items(children))
      _get_run_stat_rows_recursive(child, scale, rows);
  }
  return rows;
}

// Colours are packed with red in the lowest byte: 458873 is 0x070079, so red 0x79, green 0 and
// blue 7. At scale 1.2 the outer width is 1320 and its padding 36, while the gaps stay 10 at every
// scale.
Value cash_tracker_hover_frame(const Value& scale_arg) {
  const double s = scale_arg.is_undefined() ? 1 : real(scale_arg);
  // Goes into the inner panel still empty; the two calls at the end fill this same array, which is
  // why their results can be ignored.
  const Value rows = array_create(0);
  const Value inner =
      struct_create({{"padding", 20 * s},
                     {"size", array_of({1, -1})},
                     {"renderers", array_of({background_renderer(dark() ? 1513239 : 458873)})},
                     {"cells_gap", 10},
                     {"cells_type", "column"},
                     {"cells", rows}});
  const Value outer = struct_create(
      {{"size", array_of({engine::round(1100 * s), -1})},
       {"padding", engine::round(30 * s)},
       {"cells_type", "column"},
       {"renderers", array_of({background_renderer(dark() ? 4276545 : 2883781, dark() ? 263172 : 74,
                                                   undefined, false)})},
       {"cells_gap", 10},
       {"cells", array_of({inner})}});
  _get_run_stat_rows_recursive("total_earnings", s, rows);
  _get_run_stat_rows_recursive("money_spent", s, rows);
  return outer;
}

Value cash_tracker_frame() {
  const Value icon = asset_get_index("sp_cash");
  // A function instead of a finished string, so the amount is read from CASH when the text is
  // asked for. It captures nothing, so one static instance can serve every tracker built.
  static const Value cash_text =
      function_value([](const Value&, Args) -> Value { return Value(cash_to_text(CASH)); });
  // The figure follows the header font of a new language without a rebuild.
  static const Value refont = function_value([](const Value& self, Args) {
    // Only the first renderer is touched, so the text has to stay the first one of the figure.
    const Value renderer = self["renderers"].at(0);
    struct_set(renderer, "font", FONT_HEADER);
    struct_set(renderer, "scale", FONT_HEADER_BASE_SCALE);
    return Value();
  });
  // Its cells carry ids of their own, so that building the tracker draws nothing from the
  // engine's generator, which the battle's seeded fights share.
  const Value figure = struct_create(
      {{"id", "cash_tracker_figure"},
       {"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE},
                                              {"text", cash_text},
                                              {"color", 13887992}})})},
       {"callbacks", array_of({struct_create({{"events", array_of({"language_change"})},
                                              {"persistent", true},
                                              {"callback", refont}})})}});
  return struct_create(
      {{"id", "cash_tracker"},
       {"origin", array_of({1, 0})},
       {"anchor", array_of({1, 0})},
       {"size", array_of({-1, RANCH_TOP_BAR_HEIGHT})},
       {"interactive", true},
       {"padding", 20},
       {"cells_gap", 10},
       {"renderers", array_of({background_renderer(dark() ? 4276545 : 2883781, 2203876)})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          mouseover_tooltip_spawn(cash_tracker_hover_frame(), undefined, self["id"]);
          return Value();
        })},
       {"on_click", function_value([](const Value&, Args) {
          popup_tooltip_spawn(cash_tracker_hover_frame(1.2));
          return Value();
        })},
       {"cells",
        array_of({struct_create({{"id", "cash_tracker_icon_left"},
                                 {"size", array_of({-1, -1})},
                                 {"renderers",
                                  array_of({struct_create({{"sprite", icon}, {"scale", 0.33}})})}}),
                  figure,
                  struct_create({{"id", "cash_tracker_icon_right"},
                                 {"size", array_of({-1, -1})},
                                 {"renderers", array_of({struct_create(
                                                   {{"sprite", icon},
                                                    {"scale", array_of({-0.33, 0.33})}})})}})})}});
}

}  // namespace skirmada
