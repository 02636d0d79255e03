/*
 * Builds the definition of a stat card out of blocks. stats_hover_frame stacks one block, or three
 * for dps, and dude_stat_display_frame makes each of them. The type id and using_defaults go
 * unchanged into every block, where the same flag picks the value and suppresses the boost label,
 * so the two cannot disagree. A block keeps its stat id in its properties, and the click handler
 * reads it back from there. The scale is multiplied into the sizes, gaps, paddings and text scales
 * set here.
 */
#include "src/screens/dude_roster_stat_hover.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/combat_stat.h"
#include "src/combat/stats.h"
#include "src/core/data/array_basics.h"
#include "src/screens/dude_roster_stat_boost.h"
#include "src/screens/dude_roster_stats.h"
#include "src/screens/glossary_popups.h"
#include "src/screens/stat_rows.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Only undefined takes the fallback; an explicit 0 is kept as the scale.
double number_or(const Value& v, double fallback) {
  return v.is_undefined() ? fallback : v.number();
}

// Takes the stat from the clicked block's properties, so one function serves all blocks. The key
// must stay the same as the one dude_stat_display_frame writes.
Value open_glossary(const Value& self, Args) {
  glossary_popup_spawn(self["properties"]["stat_id"]);
  return undefined;
}

Value block_text(const Value& text, double scale, double color) {
  return struct_create({{"text", text},
                        {"alignment", array_of({0, 1})},
                        {"font", FONT_HEADER},
                        {"scale", TOOLTIP_TEXT_SCALE * scale},
                        {"color", color}});
}

}  // namespace

Value dude_stat_display_frame(const Value& dude_type_id, const Value& stat_id,
                              const Value& using_defaults, const Value& scale_arg) {
  const double scale = number_or(scale_arg, 1);
  const std::string id = engine::string(stat_id);
  const double value = dude_stat_get_value(dude_type_id, stat_id, using_defaults);
  const Value terms = stat_get_glossary_terms(id);
  // Both an absent term list and an empty one leave the block without a click. The array test
  // comes first so that array_empty is asked only about arrays.
  const bool clickable = terms.is_array() && !array_empty(terms);
  const double deep = static_cast<bool>(DARK_UI_MODE) ? 263172 : 74;
  const CombatStat* stat = stat_find(id);
  // A stat that is not found still gets an icon cell, with sprite -1, so the row keeps its layout.
  // At scale 1.5 the cell is 75, or 90 in the large interface mode.
  const Value icon = struct_create(
      {{"size", (static_cast<bool>(LARGE_UI_MODE) ? 60 : 50) * scale},
       {"renderers", array_of({struct_create({{"sprite", stat ? stat->icon : Value(-1)}})})}});
  const Value name = struct_create(
      {{"name", "Stat Name"},
       {"size", array_of({0, -1})},
       {"cells_gap", 10 * scale},
       {"renderers", array_of({block_text(Value(stat_get_name(id)), scale, 10858101)})}});
  const Value value_cell = struct_create(
      {{"name", "Value"},
       {"size", array_of({-1, -1})},
       {"cells_gap", 10 * scale},
       {"renderers", array_of({block_text(Value(stat_value_to_text(stat_id, value, false)), scale,
                                          13887992)})}});
  // The fourth cell is undefined when stat_boost_frame has nothing to show, for example for an
  // unchanged stat or with using_defaults.
  const Value top = struct_create(
      {{"name", "Top Row"},
       {"size", array_of({1, -1})},
       {"cells_gap", 10 * scale},
       {"cells", array_of({icon, name, value_cell,
                           stat_boost_frame(dude_type_id, stat_id, scale, using_defaults)})}});
  Value description_text = block_text(Value(stat_get_description(id)), scale, 2203876);
  // These two flags are set after block_text because only the description wants them; the name and
  // value blocks use the same helper without them.
  description_text.set("colorstring", true);
  description_text.set("multi_line", true);
  const Value description = struct_create({{"name", "Stat Description Row"},
                                           {"size", array_of({1, -1})},
                                           {"renderers", array_of({description_text})}});
  // The click handler is attached to every block; the interactive flag alone tells whether the
  // block has terms to open.
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", 20 * scale},
                        {"renderers", array_of({clickable ? background_renderer(deep, deep)
                                                          : background_renderer(deep)})},
                        {"properties", struct_create({{"stat_id", stat_id}})},
                        {"interactive", clickable},
                        {"on_click", function_value(open_glossary)},
                        {"cells_type", "column"},
                        {"cells", array_of({top, description})}});
}

// The card has one block for an ordinary stat. For dps the divider and the two further blocks are
// made with the same type, flag and scale, so all three numbers come from the same source, either
// the definition or the current template.
Value stats_hover_frame(const Value& dude_type_id, const Value& stat_id,
                        const Value& using_defaults, const Value& scale_arg) {
  const double scale = number_or(scale_arg, 1);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // The const covers the handle and not the array: the pushes below extend the array that is
  // handed to the frame at the end.
  const Value cells =
      array_of({dude_stat_display_frame(dude_type_id, stat_id, using_defaults, scale)});
  if (engine::string(stat_id) == "dps") {
    // The added blocks come from dude_stat_display_frame and not from this function, so a block
    // never grows blocks of its own.
    array_push(cells, horizontal_filigree_frame(1, dark ? 1513239 : 458873));
    array_push(cells, dude_stat_display_frame(dude_type_id, "damage", using_defaults, scale));
    array_push(cells, dude_stat_display_frame(dude_type_id, "attack_speed", using_defaults, scale));
  }
  return struct_create({{"name", "Stats Hover Frame"},
                        {"size", array_of({1200 * scale, -1})},
                        {"padding", 20 * scale},
                        {"cells_gap", 10 * scale},
                        {"cells_type", "column"},
                        {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925,
                                                                    2203876, undefined, false)})},
                        {"cells", cells}});
}

}  // namespace skirmada
