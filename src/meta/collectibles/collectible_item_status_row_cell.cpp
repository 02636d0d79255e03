/*
 * Builds the frame structs for one collectible's icon cell, for the hover card of its star and for
 * the panel of trinket cells. The card asks for the panel when told to show trinkets, and the
 * panel makes its cells through the public cell function. Each cell carries its type, id and tier
 * in its properties, from which the hover and click handlers later work. Tier, background colours
 * and discovery are settled when a cell is built, so progress made afterwards shows only on a
 * newly built cell.
 */
#include "src/meta/collectibles/collectible_item_status_row_cell.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/shader.h"
#include "engine/world/room.h"
#include "src/graphics/sprite_drawing.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collection/collectible_color.h"
#include "src/meta/collection/collection_layout.h"
#include "src/run/tiers.h"
#include "src/screens/summary_frame.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/thing_kinds.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// The mode is read at the call and a plain number returned, so a frame built before DARK_UI_MODE
// changes keeps the colour it was given.
double deep_color() { return dark() ? 263172 : 74; }
double card_color() { return dark() ? 2565927 : 2624925; }
double panel_color() { return dark() ? 1513239 : 458873; }
constexpr double kCream = 13887992;
constexpr double kGoldText = 2203876;

bool in_collection_room() { return room() == room_get_index("rm_collections"); }

// Attached only to cells of discovered relics and trinkets, so whatever is not of type "trinket"
// can go to item_hover_frame. During a drag it returns before building a tooltip.
Value on_hover(const Value& self, Args) {
  if (tl_cursor_is_dragging(undefined, undefined)) return undefined;
  const Value properties = self["properties"];
  const Value id = properties["collectible_id"];
  const Value tooltip =
      properties["type"] == Value("trinket")
          ? trinket_tooltip_frame(id, undefined, undefined, undefined, true, undefined,
                                  properties["tier"])
          : item_hover_frame(properties["type"], id, undefined, properties["tier"]);
  mouseover_tooltip_spawn(tooltip, array_of({-1, -1}), self["id"]);
  return undefined;
}

// The icon fitted to the canvas width, through the undiscovered shader of the mode at this draw
// while the collectible was undiscovered when the cell was built.
Value icon_draw(const Value& self, Args a) {
  const Value canvas = a.empty() ? Value() : a[0]["visual"]["canvas"];
  // Read once, so that shader_set and shader_reset stay paired; a shader left set would also apply
  // to whatever is drawn after the icon.
  const bool discovered = static_cast<bool>(self["discovered"]);
  if (!discovered) shader_set(dark() ? sh_undiscovered_dark : sh_undiscovered_light);
  draw_sprite_pixels(self["icon"], 0, real(canvas["xcenter"]), real(canvas["ycenter"]),
                     real(canvas["width"]), 0, c_white, 1);
  if (!discovered) shader_reset();
  return undefined;
}

// The padding is rounded to whole numbers, halves going to the even neighbour in the default
// rounding mode: scale 0.75 turns 30 and 20 into 22 (from 22.5) and 15. The text scale is not
// rounded.
Value text_box(const Value& text, double colour, double scale) {
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", array_of({std::nearbyint(30 * scale), std::nearbyint(20 * scale)})},
       {"renderers", array_of({background_renderer(deep_color()),
                               struct_create({{"font", FONT_HEADER},
                                              {"color", colour},
                                              {"scale", real(TOOLTIP_TEXT_SCALE) * scale},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})},
                                              {"text", text}})})}});
}

Value on_click(const Value& self, Args) {
  const Value properties = self["properties"];
  summary_frame_spawn(properties["collectible_id"], properties["tier"]);
  return undefined;
}

}  // namespace

Value collectible_item_status_row_cell(const Value& id, const Value& scale_arg,
                                       const Value& tier_arg, const Value& size_arg) {
  const double scale = scale_arg.is_undefined() ? 1 : scale_arg.number();
  // Resolved here rather than in the handlers, so hovering and clicking use the tier the cell was
  // drawn for even if TIER changes later.
  const Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  // A numeric size is taken as it is, without the scale; anything else falls back to the scaled
  // default.
  const Value size = size_arg.is_numeric()
                         ? size_arg
                         : Value(std::nearbyint(LOSS_COLLECTIBLES_ICON_SIZE.number() * scale));
  const bool item =
      struct_exists(RELICS, engine::string(id)) || struct_exists(TRINKETS, engine::string(id));
  // Discovery takes no tier here, while the interior colour does: a relic discovered in tier 1 is
  // interactive in a tier 3 cell even when it has no star there.
  const bool interactive = item && collectible_is_discovered(id);
  const double deep = deep_color();
  return struct_create(
      {{"size", size},
       {"padding", 0.1},
       {"properties",
        struct_create({{"type", thing_id_get_type(id)}, {"collectible_id", id}, {"tier", tier}})},
       {"interactive", interactive},
       {"on_click", interactive ? function_value(on_click) : Value()},
       {"on_hover_start", interactive ? function_value(on_hover) : Value()},
       {"renderers", array_of({background_renderer(collectible_get_interior_color(id, tier), deep,
                                                   undefined, interactive),
                               ui_kit_custom_renderer(
                                   struct_create({{"icon", collectible_get_sprite(id)},
                                                  {"discovered", collectible_is_discovered(id)}}),
                                   &icon_draw)})}});
}

Value collectible_item_status_hover_frame(const Value& text, const Value& scale_arg,
                                          const Value& show_trinkets, const Value& tier) {
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const double width = 1200 * scale;
  const double padding = 30 * scale;
  // May be undefined even when trinkets are asked for, because the container gives nothing in the
  // collection room; the card's cells array still has three entries then, the last undefined.
  const Value trinkets = static_cast<bool>(show_trinkets)
                             ? collectible_status_trinkets_container(width, padding, tier)
                             : Value();
  return struct_create(
      {{"size", array_of({width, -1})},
       {"padding", padding},
       {"renderers", array_of({background_renderer(card_color(), deep_color(), undefined, false)})},
       {"cells_gap", 10 * scale},
       {"cells_type", "column"},
       {"cells", array_of({text_box(text, kCream, scale),
                           text_box(loctext("collectible_dice_explanation"), kGoldText, scale),
                           trinkets})}});
}

Value collectible_status_trinkets_container(const Value& width, const Value& padding,
                                            const Value& tier) {
  if (in_collection_room()) return undefined;
  const double gap = 10;
  const double per_row = real(COLLECTIONS_UI_RELICS_PER_ROW);
  // Takes off the holder's padding, this panel's own padding of one gap per side, and the gaps
  // between cells. With width 1200, padding 30 and eight per row: 1200 - 60 - 20 - 70 = 1050, so a
  // cell is 131.25. The sum assumes 10 between cells, so a row fills the width exactly while
  // COLLECTIONS_UI_RELICS_GAP is 10 too.
  const double cell = (real(width) - 2 * real(padding) - 2 * gap - (per_row - 1) * gap) / per_row;
  const Value rows = array_create(0);
  Value row;
  double count = 0;
  const bool developer = static_cast<bool>(DEVELOPER_MODE);
  for (const Value& id : array_items(TRINKET_IDS)) {
    const Value info = trinket_get_info(id);
    if (!info.is_struct_value() || static_cast<bool>(info["hidden"])) continue;
    if (static_cast<bool>(info["developer"]) && !developer) continue;
    // Rows are opened only when a shown trinket needs one, so skipped trinkets leave no holes and
    // a full last row is not followed by an empty one: 8 shown trinkets give one row, 9 give two.
    if (row.is_undefined() || count >= per_row) {
      row = struct_create({{"size", array_of({1, -1})},
                           {"cells_type", "row"},
                           {"cells_alignment", array_of({0, 1})},
                           {"cells_gap", COLLECTIONS_UI_RELICS_GAP},
                           {"cells", array_create(0)}});
      // Pushed while still empty: rows and the local variable refer to the same struct, so the
      // cells added below appear in the panel.
      array_push(rows, row);
      count = 0;
    }
    array_push(row["cells"], collectible_item_status_row_cell(id, 1, tier, cell));
    count += 1;
    if (count >= per_row) {
      count = 0;
      row = Value();
    }
  }
  // With no trinket shown the panel stays its background with its padding: a frame fitted to no
  // content at all would keep no height.
  const Value height = array_length(rows) == 0 ? Value(2 * gap) : Value(-1);
  return struct_create({{"size", array_of({1, height})},
                        {"cells_type", "column"},
                        {"renderers", array_of({background_renderer(panel_color())})},
                        {"padding", gap},
                        {"cells_alignment", array_of({0, 1})},
                        {"cells_gap", gap},
                        {"cells", rows}});
}

}  // namespace skirmada
