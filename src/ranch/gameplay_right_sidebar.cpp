#include "src/ranch/gameplay_right_sidebar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "src/assets/sprites.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/resolution.h"
#include "src/graphics/sprite_drawing.h"
#include "src/items/food/food.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/run/item_acquisition_order.h"
#include "src/screens/relic_offers.h"
#include "src/screens/summary_frame.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kItemFrameFlashColour = 13887992, kFoodGold = 2203876;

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
    return food_gameplay_frame(food.is_struct_value() ? food["id"] : item["id"]);
  }
  return undefined;
}

// The tag of a relic's or a trinket's icon frame; undefined for any other kind of item.
Value sidebar_item_tag(const Value& item) {
  const Value type = item["type"];
  if (type != Value("relic") && type != Value("trinket")) return undefined;
  return gameplay_frame_get_id(item["id"], type == Value("trinket"));
}

// The properties of each item's icon in the sidebar (its counter among them), by the icon's tag.
Value sidebar_icon_properties(const Value& sidebar_id) {
  const Value shown = struct_create();
  for (const Value& item : array_items(ITEM_ACQUISITION_ORDER)) {
    const Value tag = sidebar_item_tag(item);
    if (tag.is_undefined()) continue;
    const Value ids = tl_get_tagged_children_ids(sidebar_id, tag, true, false, true);
    if (array_length(ids) == 0) continue;
    const Value p = tl_get_frame_properties(ids.at(0));
    if (p.is_struct_value()) struct_set(shown, string(tag), p);
  }
  return shown;
}

// Every column again from the acquisition order: the first column (the rightmost) takes the
// first items, each further column opens to the left of the others. An icon built again in
// place (a resize, a purchase, a meal) starts from the count its old icon showed, which the
// effects that only add to it could not set again, while that count still stands; an item's own
// frame callbacks still set their count anew as the icon is created.
Value sidebar_rebuild(const Value& self, Args) {
  const Value id = self["id"];
  const Value shown = sidebar_icon_properties(id);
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
    const Value tag = sidebar_item_tag(item);
    const Value old = tag.is_undefined() ? Value() : struct_get(shown, string(tag));
    // Only a count still standing: one cleared while its icon lay hidden (the clear reaches no
    // hidden icon) is gone from the trace, and the new icon starts empty.
    const bool standing =
        !tag.is_undefined() && struct_exists(GAMEPLAY_FRAME_COUNTERS, string(item["id"]));
    if (standing && old.is_struct_value() && cell.is_struct_value() &&
        cell["properties"].is_struct_value()) {
      struct_set(cell["properties"], "counter", old["counter"]);
      struct_set(cell["properties"], "counter_text", old["counter_text"]);
    }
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

Value gameplay_right_sidebar_collapse_button() {
  if (Value(array_length(RELIC_ACQUISITION_ORDER)) < NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON)
    return undefined;
  static const Value tint = function_value([](const Value& self, Args args) -> Value {
    const Value frame = args.size() > 0 ? args[0] : self;
    return frame.is_struct_value() && static_cast<bool>(frame["hover"]) ? kItemFrameFlashColour
                                                                        : kFoodGold;
  });
  static const Value rotation = function_value([](const Value&, Args) -> Value {
    return static_cast<bool>(GAMEPLAY_SIDEBAR_OPEN) ? 0 : 180;
  });
  return struct_create(
      {{"size", GAMEPLAY_SIDEBAR_ICON_SIZE},
       {"padding", 0.1},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    GAMEPLAY_SIDEBAR_OPEN =
                                        !static_cast<bool>(GAMEPLAY_SIDEBAR_OPEN);
                                    tl_set_active("gameplay_right_sidebar", GAMEPLAY_SIDEBAR_OPEN);
                                    return Value();
                                  })}})},
       {"renderers",
        array_of(
            {background_renderer(static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781, kFoodGold),
             struct_create({{"sprite", assets_sprite_find("sp_sidebar_collapse_arrow")},
                            {"color", tint},
                            {"rotation", rotation}})})}});
}

namespace {

bool badge_shown(const Value& show_badge) {
  return show_badge.is_undefined() || static_cast<bool>(show_badge);
}

}  // namespace

Value _dude_type_attachment_frame(const Value& dude_type_id) {
  // An item held by no dude type (a trinket never bound, a meal stored without its eater) shows
  // without a badge rather than with a picture looked up for nothing.
  if (!dude_type_id.is_string()) return undefined;
  return struct_create(
      {{"size", array_of({0.44, 0.44})},
       {"offset", array_of({-2, -2})},
       {"attachment_box", "edge"},
       {"origin", array_of({0, 0})},
       {"anchor", array_of({0, 0})},
       {"renderers", array_of({struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})})}});
}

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

constexpr double kTrinketFill = 7493212, kTrinketOutline = 10858101;

// The trinket's tile: the outline (light while hovered), the flashing fill inside the gold
// border's width, the icon fitted to the inner square, and the counter at the corner.
Value trinket_frame_draw(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value frame = args[0];
  const Value visual = frame["visual"];
  const Value e = visual["edge"];
  const double border = real(UI_GOLD_BORDER_WIDTH);
  const double fill = gameplay_item_frame_flash_colour(frame, kTrinketFill);
  const double outline =
      static_cast<bool>(frame["hover"]) ? kItemFrameFlashColour : kTrinketOutline;
  const double l = real(e["left"]), t = real(e["top"]), r = real(e["right"]), b = real(e["bottom"]);
  draw_roundrect_colour_ext(l, t, r, b, real(UI_CORNERS), real(UI_CORNERS), outline, outline,
                            false);
  draw_roundrect_colour_ext(l + border, t + border, r - border, b - border,
                            real(UI_INTERIOR_CORNERS), real(UI_INTERIOR_CORNERS), fill, fill,
                            false);
  const Value scale = visual["scale"];
  const double zoom = scale.is_array() ? real(scale.at(0)) : scale.is_numeric() ? real(scale) : 1;
  draw_sprite_centered(self["trinket_icon"], 0, real(e["xcenter"]), real(e["ycenter"]),
                       real(self["trinket_icon_scale"]) * zoom, 0, c_white, 1, true);
  gameplay_item_frame_draw_counter(frame);
  return Value();
}

// The scale that fits the sprite's larger side into the tile's inner 80 percent.
double icon_fit_scale(const Value& sprite, double size) {
  const double inner = size * (1 - 2 * 0.1);
  const double w = sprite_exists(sprite) ? sprite_get_width(sprite) : 0;
  const double h = sprite_exists(sprite) ? sprite_get_height(sprite) : 0;
  if (!(w > 0) || !(h > 0)) return 1;
  return std::min(inner / w, inner / h);
}

}  // namespace

Value trinket_gameplay_frame(const Value& trinket_id, const Value& size_arg,
                             const Value& dude_type_id, const Value& show_badge) {
  const Value size = size_arg.is_undefined() ? GAMEPLAY_SIDEBAR_ICON_SIZE : size_arg;
  const Value wielder =
      !dude_type_id.is_string() ? trinket_get_dude_type(trinket_id) : dude_type_id;
  const Value icon = trinket_get_icon(trinket_id);
  const Value frame = struct_create(
      {{"size", size},
       {"padding", 0.1},
       {"interactive", true},
       {"tags", array_of({gameplay_frame_get_id(trinket_id, true)})},
       {"properties", struct_create({{"trinket_id", trinket_id},
                                     {"flash_timer", 0},
                                     {"flash_fade_seconds", 0.2},
                                     {"counter", 0},
                                     {"counter_text", ""}})},
       {"attachments",
        array_of({badge_shown(show_badge) ? _dude_type_attachment_frame(wielder) : Value()})},
       {"renderers", array_of({ui_kit_custom_renderer(
                         struct_create({{"trinket_icon", icon},
                                        {"trinket_icon_scale", icon_fit_scale(icon, real(size))}}),
                         trinket_frame_draw)})},
       {"on_click", function_value([](const Value& self, Args) {
          summary_frame_spawn(self["properties"]["trinket_id"]);
          return Value();
        })},
       {"on_hover_start", function_value([](const Value& self, Args) {
          if (tl_cursor_is_dragging()) return Value();
          mouseover_tooltip_spawn(trinket_tooltip_frame(self["properties"]["trinket_id"],
                                                        FLYER_WIDTH, undefined, undefined, true),
                                  undefined, self["id"]);
          return Value();
        })}});
  // A trinket that counts or reacts on screen takes its frame callbacks over as the frame's own.
  const Value info = trinket_get_info(trinket_id);
  const Value own = info.is_struct_value() ? info["frame_callbacks"] : Value();
  if (own.is_array()) struct_set(frame, "callbacks", own);
  if (own.is_struct_value()) struct_set(frame, "callbacks", array_of({own}));
  return frame;
}

Value food_gameplay_frame(const Value& food_id, const Value& size_arg, const Value& food_arg,
                          const Value& show_badge) {
  const Value size = size_arg.is_undefined() ? GAMEPLAY_SIDEBAR_ICON_SIZE : size_arg;
  const Value food = !food_arg.is_struct_value() ? food_get(food_id) : food_arg;
  // A meal no longer stored shows as the plate alone.
  const Value type = food.is_struct_value() ? food["type"] : Value();
  const Value eater = food.is_struct_value() ? food["dude_type"] : Value();
  return struct_create(
      {{"size", size},
       {"padding", 0.1},
       {"interactive", true},
       {"properties", struct_create({{"food", food}})},
       {"renderers", array_of({background_renderer(kFoodGold, kFoodGold),
                               struct_create({{"sprite", type.is_string() ? food_type_get_icon(type)
                                                                          : Value(-1)}})})},
       {"on_click", function_value([](const Value& self, Args) {
          popup_tooltip_spawn(
              food_get_popup_tooltip_frame(self["properties"]["food"], ZOOMED_TOOLTIP_SCALE));
          return Value();
        })},
       {"on_hover_start", function_value([](const Value& self, Args) {
          if (tl_cursor_is_dragging()) return Value();
          mouseover_tooltip_spawn(food_get_popup_tooltip_frame(self["properties"]["food"]),
                                  undefined, self["id"]);
          return Value();
        })},
       {"attachments",
        array_of({badge_shown(show_badge) ? _dude_type_attachment_frame(eater) : Value()})}});
}

}  // namespace skirmada
