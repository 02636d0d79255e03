#include "src/ranch/cash_tracker.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/run/run_stat_row.h"
#include "src/run/run_stats.h"
#include "src/screens/background_renderer.h"
#include "src/screens/tooltips.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

}  // namespace

Value _get_run_stat_rows_recursive(const Value& stat_id, const Value& scale,
                                   const Value& rows_arg) {
  const Value rows = rows_arg.is_undefined() ? array_create(0) : rows_arg;
  const Value info = run_stat_get(stat_id);
  const Value depth = info.is_struct_value() ? info["depth"] : Value(0);
  array_push(rows, run_stat_row(stat_id, scale, depth));
  const Value children = info.is_struct_value() ? info["children"] : Value();
  if (children.is_array()) {
    for (const Value& child : array_items(children))
      _get_run_stat_rows_recursive(child, scale, rows);
  }
  return rows;
}

Value cash_tracker_hover_frame(const Value& scale_arg) {
  const double s = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const Value rows = array_create(0);
  const Value inner =
      struct_create({{"padding", 20 * s},
                     {"size", array_of({1, -1})},
                     {"renderers", array_of({background_renderer(dark() ? 1513239 : 458873)})},
                     {"cells_gap", 10},
                     {"cells_type", "column"},
                     {"cells", rows}});
  const Value outer = struct_create(
      {{"size", array_of({std::round(1100 * s), -1})},
       {"padding", std::round(30 * s)},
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
  return struct_create(
      {{"id", "cash_tracker"},
       {"size", array_of({-1, 110})},
       {"padding", array_of({30, 0})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          mouseover_tooltip_spawn(cash_tracker_hover_frame(), undefined, self["id"]);
          return Value();
        })},
       {"on_hover_end", function_value([](const Value&, Args) {
          mouseover_tooltip_despawn();
          return Value();
        })},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    popup_tooltip_spawn(cash_tracker_hover_frame());
                                    return Value();
                                  })}})},
       {"renderers",
        array_of({background_renderer(dark() ? 4276545 : 2883781, dark() ? 263172 : 74, undefined,
                                      false),
                  struct_create({{"text", function_value([](const Value&, Args) -> Value {
                                    return Value("$" + engine::string(CASH));
                                  })},
                                 {"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                 {"color", 2203876}})})}});
}

}  // namespace skirmada
