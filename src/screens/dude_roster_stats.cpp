/*
 * Builds the cells of a stat panel and answers their hover, click and language events. A cell's
 * number is passed in by the caller and stays fixed, while its card is built at the moment of the
 * hover or click and reads the stat again through dude_stat_get_value. The handlers find what they
 * need in the properties of the frame they run on, so the property names here and in the handlers
 * must match.
 */
#include "src/screens/dude_roster_stats.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/combat_stat.h"
#include "src/combat/stats.h"
#include "src/screens/dude_roster_stat_hover.h"
#include "src/screens/stat_rows.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// No card is spawned while something is being dragged, so hovering cells on the way does not cover
// the drag.
Value stat_cell_hover(const Value& self, Args) {
  if (tl_cursor_is_dragging()) return undefined;
  const Value p = self["properties"];
  mouseover_tooltip_spawn(
      stats_hover_frame(p["dude_type_id"], p["stat_id"], p["using_defaults"], 1), undefined,
      self["id"]);
  return undefined;
}

Value stat_cell_click(const Value& self, Args) {
  const Value p = self["properties"];
  popup_tooltip_spawn(stats_hover_frame(p["dude_type_id"], p["stat_id"], p["using_defaults"],
                                        ZOOMED_TOOLTIP_SCALE));
  return undefined;
}

// Formats the stored number again in the new language without reading the stat anew. The text must
// stay the first renderer of the value cell, since it is fetched by index 0.
Value retext_value(const Value& self, Args) {
  const Value p = self["properties"];
  Value renderer = self["renderers"].at(0);
  renderer.set("text", Value(stat_value_to_text(p["stat_id"], p["stat_value"], false)));
  // The cell was built with the font as a plain value, so a changed FONT_HEADER has to be assigned
  // again.
  renderer.set("font", FONT_HEADER);
  return undefined;
}

}  // namespace

// The list is built on the first call and the same Value is returned afterwards.
Value dude_roster_stat_ids() {
  static const Value ids =
      array_of({"hpmax", "dps", "speed", "crit_chance", "cleave", "toughness", "evasion",
                "deflection", "block_chance", "healing_surge", "lifesteal", "regeneration"});
  return ids;
}

// Without using_defaults the type must have a stat template that holds this stat as a number.
double dude_stat_get_value(const Value& dude_type_id, const Value& stat_id,
                           const Value& using_defaults) {
  if (static_cast<bool>(using_defaults))
    return dude_type_get_baseline_stat_value(dude_type_id, stat_id).number();
  return stat_template_get(dude_type_id)["stats"][engine::string(stat_id)].number();
}

// Chosen so that the last row is not left nearly empty: 6 gives 3+3 instead of 5+1, 7 gives 4+3,
// 11 gives 4+4+3 instead of 5+5+1, and 12 gives three rows of 4. Other counts use 5, so 9 gives
// 5+4 and up to 5 stay in one row.
int dude_roster_stats_row_length(int n) {
  if (n == 6) return 3;
  if (n == 7 || n == 8 || n == 11 || n == 12) return 4;
  return 5;
}

// The caller should read stat_value with the same using_defaults it passes here, or the cell and
// its card show different numbers.
Value dude_roster_stat_frame(const Value& dude_type_id, const Value& stat_id,
                             const Value& stat_value, const Value& using_defaults) {
  const double deep = static_cast<bool>(DARK_UI_MODE) ? 263172 : 74;
  const CombatStat* stat = stat_find(engine::string(stat_id));
  const Value icon = struct_create(
      {{"size", 50},
       {"renderers", array_of({struct_create(
                         {{"sprite", stat ? stat->icon : Value(-1)}, {"color", 8770299}})})}});
  // The value cell has properties of its own because retext_value runs on it and not on the outer
  // cell, whose properties serve the hover and the click.
  const Value value = struct_create(
      {{"size", array_of({-1, -1})},
       {"callbacks", array_of({struct_create({{"event", "language_change"},
                                              {"persistent", true},
                                              {"callback", function_value(retext_value)}})})},
       {"properties", struct_create({{"stat_id", stat_id}, {"stat_value", stat_value}})},
       {"renderers",
        array_of({struct_create({{"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.5},
                                 {"text", Value(stat_value_to_text(stat_id, stat_value, false))},
                                 {"color", 13887992},
                                 {"alignment", array_of({1, 1})}})})}});
  return struct_create({{"size", array_of({-1, -1})},
                        {"padding", array_of({10, 5})},
                        {"properties", struct_create({{"dude_type_id", dude_type_id},
                                                      {"stat_id", stat_id},
                                                      {"using_defaults", using_defaults}})},
                        {"interactive", true},
                        {"on_click", function_value(stat_cell_click)},
                        {"on_hover_start", function_value(stat_cell_hover)},
                        {"renderers", array_of({background_renderer(deep, deep)})},
                        {"cells_gap", 5},
                        {"cells", array_of({icon, value})}});
}

}  // namespace skirmada
