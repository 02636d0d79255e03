#include "src/ranch/gameplay_right_sidebar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "src/assets/sprites.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/resolution.h"
#include "src/graphics/sprite_drawing.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/flyers.h"
#include "src/run/item_acquisition_order.h"
#include "src/screens/background_renderer.h"
#include "src/screens/gameplay_frames.h"
#include "src/screens/relic_offers.h"
#include "src/screens/summary_frame.h"
#include "src/screens/tooltips.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kItemFrameFlashColour = 13887992;

}  // namespace

void gameplay_sidebar_refresh_sizes() {
  double icon = 110;
  double per_column = 16;
  double top_bar = 124;
  const bool wide = GUIWIDTH > real(RESOLUTION_SAFE_WIDTH) * 1.1;
  if (wide || GUIHEIGHT > real(RESOLUTION_SAFE_HEIGHT) * 1.05) icon = std::floor(icon * 1.1);
  if (wide) top_bar = std::floor(124 * 1.1);
  if (static_cast<bool>(ADAPTIVE_ICONS)) {
    const double n = array_length(ITEM_ACQUISITION_ORDER);
    const double t = std::max(0.0, n - 40) / (90 - 40);
    icon = std::max(1.0, icon * (1 + (0.8 - 1) * t));
  }
  const double gap = real(GAMEPLAY_SIDEBAR_GAP);
  const double top = top_bar + 20 + 40;
  const double height = GUIHEIGHT - 40 - top + gap;
  // A GUI too short for one icon, or icons shrunk to nothing by a very long item list, would
  // leave no icon per column and the icon size below divide by zero.
  per_column = std::max(1.0, std::floor(height / (icon + gap)));
  icon = std::max(1.0, std::floor((height - gap * (per_column - 1)) / per_column));
  RANCH_TOP_BAR_HEIGHT = top_bar;
  GAMEPLAY_SIDEBAR_ICON_SIZE = icon;
  GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN = per_column;
}

void gameplay_sidebar_refresh_open() {
  if (Value(array_length(RELIC_ACQUISITION_ORDER)) < NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON) {
    GAMEPLAY_SIDEBAR_OPEN = true;
  }
}

namespace {

// One item's icon frame in the sidebar, by the kind of item; undefined for any other kind.
Value sidebar_item_frame(const Value& item) {
  const Value type = item["type"];
  if (type == Value("relic")) return relic_icon_frame(item["id"]);
  if (type == Value("trinket")) return trinket_gameplay_frame(item["id"]);
  if (type == Value("food")) {
    const Value food = item["food"];
    return food_gameplay_frame(food.is_struct_value() ? food["id"] : item["id"], undefined, food);
  }
  return undefined;
}

// Every column again from the acquisition order: the first column (the rightmost) takes the
// first items, each further column opens to the left of the others.
Value sidebar_rebuild(const Value& self, Args) {
  const Value id = self["id"];
  tl_destroy_cells(id);
  gameplay_sidebar_refresh_sizes();
  const double per_column = real(GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN);
  double count = 0;
  Value column;
  for (const Value& item : std::vector<Value>(array_items(ITEM_ACQUISITION_ORDER))) {
    if (column.is_undefined() || std::fmod(count, per_column) == 0) {
      tl_add_cell(id,
                  struct_create({{"size", array_of({-1, -1})},
                                 {"cells_type", "column"},
                                 {"cells_gap", GAMEPLAY_SIDEBAR_GAP},
                                 {"cells", array_create(0)}}),
                  0);
      column = tl_get_cells(id).at(0)["id"];
    }
    const Value cell = sidebar_item_frame(item);
    if (!cell.is_undefined()) tl_add_cell(column, cell);
    count += 1;
  }
  return undefined;
}

}  // namespace

Value gameplay_right_sidebar_frame() {
  // The counters and flashes belong to the frames built here: a new sidebar starts them empty.
  gameplay_frames_clear();
  if (array_length(ITEM_ACQUISITION_ORDER) == 0) return undefined;
  return struct_create(
      {{"id", "gameplay_right_sidebar"},
       {"active", GAMEPLAY_SIDEBAR_OPEN},
       {"size", array_of({-1, -1})},
       {"origin", array_of({1, 0})},
       {"anchor", array_of({1, 0})},
       {"on_create", function_value([](const Value&, Args) {
          tl_event_emit("right_sidebar_populate");
          return undefined;
        })},
       {"callbacks",
        array_of({struct_create({{"events", array_of({"resolution_change", "right_sidebar_populate",
                                                      "relic_purchase"})},
                                 {"persistent", true},
                                 {"callback", function_value(sidebar_rebuild)}})})},
       {"cells_type", "row"},
       {"cells_alignment", array_of({2, 0})},
       {"cells_gap", GAMEPLAY_SIDEBAR_GAP},
       {"cells", array_create(0)}});
}

namespace {

// The wearer's icon in the bottom-right corner, a third of the edge; undefined without a type.
Value dude_type_badge(const Value& dude_type_id, double edge) {
  if (!dude_type_id.is_string()) return undefined;
  return struct_create(
      {{"name", "Dude Type Badge"},
       {"size", edge / 3},
       {"anchor", array_of({1, 1})},
       {"origin", array_of({1, 1})},
       {"renderers", struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})}});
}

Value icon_frame(const Value& sprite, const Value& size, const Value& badge, bool plate) {
  const Value edge = size.is_undefined() ? GAMEPLAY_SIDEBAR_ICON_SIZE : size;
  const Value renderers = array_create(0);
  if (plate)
    array_push(renderers, background_renderer(static_cast<bool>(DARK_UI_MODE) ? 263172 : 74));
  array_push(renderers, struct_create({{"sprite", sprite}}));
  const Value attachments = array_create(0);
  if (!badge.is_undefined()) array_push(attachments, dude_type_badge(badge, real(edge)));
  return struct_create({{"size", edge}, {"renderers", renderers}, {"attachments", attachments}});
}

bool badge_shown(const Value& show_badge) {
  return show_badge.is_undefined() || static_cast<bool>(show_badge);
}

}  // namespace

double gameplay_item_frame_flash_colour(const Value& frame, double panel) {
  const Value p = frame["properties"];
  if (!p.is_struct_value()) return panel;
  const double timer = real(p["flash_timer"]);
  if (!(timer > 0)) return panel;
  const double fade = real(p["flash_fade_seconds"]);
  const double amount = timer < fade ? timer / fade : 1;
  struct_set(p, "flash_timer", timer - real(SLOMO_SECONDS));
  return merge_colour(panel, kItemFrameFlashColour, amount);
}

void gameplay_item_frame_draw_counter(const Value& frame) {
  const Value p = frame["properties"];
  if (!p.is_struct_value()) return;
  const Value text = p["counter_text"];
  if (!text.is_string() || text.str().empty()) return;
  const Value canvas = frame["visual"]["canvas"];
  font_set(FONT_OUTLINE, fa_right, fa_bottom);
  const double scale =
      real(FONT_HEADER_BASE_SCALE) * (static_cast<bool>(LARGE_UI_MODE) ? 0.5 : 0.45);
  drawtext(real(canvas["right"]), real(canvas["bottom"]) + 5, text.str(), scale, 0,
           kItemFrameFlashColour, 1);
}

namespace {

// A trinket's panel under its icon: the plate of the sidebar's item frames, flashing, with the
// icon fitted to the canvas and the counter over it.
Value trinket_frame_draw(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value frame = args[0];
  const Value e = frame["visual"]["edge"];
  const double panel =
      gameplay_item_frame_flash_colour(frame, real(frame["properties"]["background_color_base"]));
  draw_roundrect_colour_ext(real(e["left"]), real(e["top"]), real(e["right"]), real(e["bottom"]),
                            real(UI_CORNERS), real(UI_CORNERS), panel, panel, false);
  const Value canvas = frame["visual"]["canvas"];
  draw_sprite_pixels(self["icon"], 0, real(canvas["xcenter"]), real(canvas["ycenter"]),
                     real(canvas["width"]), 0, c_white, 1);
  gameplay_item_frame_draw_counter(frame);
  return Value();
}

}  // namespace

Value trinket_gameplay_frame(const Value& trinket_id, const Value& size, const Value& dude_type_id,
                             const Value& show_badge) {
  const Value wearer =
      dude_type_id.is_undefined() ? trinket_get_dude_type(trinket_id) : dude_type_id;
  const Value frame = icon_frame(trinket_get_icon(trinket_id), size,
                                 badge_shown(show_badge) ? wearer : Value(), false);
  struct_set(frame, "padding", 0.1);
  struct_set(frame, "tags", gameplay_frame_get_id(trinket_id, true));
  struct_set(
      frame, "properties",
      struct_create({{"trinket_id", trinket_id},
                     {"flash_timer", 0},
                     {"flash_fade_seconds", 0.2},
                     {"counter", 0},
                     {"counter_text", ""},
                     {"background_color_base", static_cast<bool>(DARK_UI_MODE) ? 263172 : 74}}));
  struct_set(frame, "renderers",
             array_of({ui_kit_custom_renderer(
                 struct_create({{"icon", trinket_get_icon(trinket_id)}}), trinket_frame_draw)}));
  // The trinket's card while pointed at, its summary on a click.
  struct_set(frame, "interactive", true);
  struct_set(frame, "on_click", function_value([](const Value& self, Args) {
               summary_frame_spawn(self["properties"]["trinket_id"]);
               return Value();
             }));
  struct_set(frame, "on_hover_start", function_value([](const Value& self, Args) {
               if (tl_cursor_is_dragging()) return Value();
               mouseover_tooltip_spawn(
                   trinket_tooltip_frame(self["properties"]["trinket_id"], FLYER_WIDTH, undefined,
                                         undefined, true, undefined, undefined),
                   undefined, self["id"]);
               return Value();
             }));
  // A trinket that counts or reacts on screen takes its frame callbacks over as the frame's own.
  const Value info = trinket_get_info(trinket_id);
  const Value own = info.is_struct_value() ? info["frame_callbacks"] : Value();
  if (own.is_struct_value()) struct_set(frame, "callbacks", array_of({own}));
  return frame;
}

Value food_gameplay_frame(const Value&, const Value& size, const Value& food,
                          const Value& show_badge) {
  const Value type = food.is_struct_value() ? food["type"] : Value();
  const Value kind = type.is_string() && struct_exists(FOOD_TYPES, engine::string(type))
                         ? struct_get(FOOD_TYPES, engine::string(type))
                         : Value();
  const Value sprite = kind.is_struct_value() ? kind["icon"] : Value(-1);
  const Value eater = food.is_struct_value() ? food["dude_type"] : Value();
  return icon_frame(sprite, size, badge_shown(show_badge) ? eater : Value(), true);
}

}  // namespace skirmada
