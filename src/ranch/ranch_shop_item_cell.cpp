/*
 * Turns one stock entry into a selectable row of the shop's grid and ties it to the tooltip. The
 * cell function looks the entry up by index, turns away those whose relic or consumable is not
 * defined, and assembles icon, texts and price tag. It stores the entry in the button's variables,
 * where select_start finds it again once the row is selected and passes it to the tooltip. So the
 * tooltip works on the entry itself and needs no index.
 */
#include "src/ranch/ranch_shop_item_cell.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_shop_price_tag.h"
#include "src/ranch/ranch_shop_tooltip.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992, kGold = 2203876;
constexpr double kIconSize = 140;

Value text_cell(const char* name, const std::string& text, double scale, double color) {
  return struct_create(
      {{"name", name},
       {"size", array_of({0, -1})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"text", Value(text)},
                                              {"scale", scale},
                                              {"color", color},
                                              {"alignment", array_of({0, 1})}})})}});
}

Value select_start(const Value& self, Args) {
  // This path mirrors the "variables" struct given in the cell's format; renaming `shop_item` in
  // one place means renaming it in the other.
  ranch_shop_tooltip_populate(self["properties"]["variables"]["shop_item"]);
  return Value();
}

}  // namespace

// An entry of any other type, "dude" for example, counts as unknown and so gets no cell.
bool ranch_shop_item_is_known(const Value& entry) {
  const Value type = entry["type"];
  if (type == Value("relic")) return relic_get(entry["value"]).is_struct_value();
  if (type == Value("consumable")) return consumable_get(entry["value"]).is_struct_value();
  return false;
}

Value ranch_shop_selectable_item_cell(const Value& index) {
  // The index must lie within the stock; a fractional part is cut off by the cast.
  const Value entry = RANCH_SHOP_ITEMS.at(static_cast<int64_t>(real(index)));
  // Checked before the name, icon and price are looked up. Past this point the entry is a defined
  // relic or consumable, which is why the code below can treat whatever is not a consumable as a
  // relic.
  if (!ranch_shop_item_is_known(entry)) {
    echo("RanchShop: no cell for unknown stock entry", entry["type"], entry["value"]);
    return undefined;
  }
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value id = entry["value"];
  Value icon = -1;
  std::string kind;
  const std::string name = ranch_shop_item_get_name(entry);
  const bool consumable = entry["type"] == Value("consumable");
  if (consumable) {
    icon = consumable_get_icon(id);
    kind = loctext("item_type_consumable");
  } else {
    icon = relic_get_icon(id);
    kind = loctext("item_type_relic");
  }
  // The index makes the cell's id unique within the stock: index 2 gives "ranch_shop_item_2".
  const std::string n = std::to_string(static_cast<int64_t>(real(index)));
  // For a relic the attachments array holds a single undefined value where a consumable has its
  // empowered frame.
  const Value icon_cell = struct_create(
      {{"name", "Icon"},
       {"size", kIconSize},
       {"padding", 0.1},
       {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925),
                               struct_create({{"sprite", icon}})})},
       {"attachments", array_of({consumable ? consumable_empowered_frame(id) : Value()})}});
  const Value texts = struct_create(
      {{"size", array_of({0, -1})},
       {"cells_type", "column"},
       {"cells",
        array_of({text_cell("Item Name", name, real(FONT_HEADER_BASE_SCALE) * 0.7, kCream),
                  text_cell("Item Type", kind, real(FONT_HEADER_BASE_SCALE) * 0.6, kGold)})}});
  const double frame_color = dark ? 263172 : 74;
  // The price frame receives the same kIconSize as the icon's square, so a change to that constant
  // reaches both ends of the row.
  return struct_create(
      {{"id", Value("ranch_shop_item_" + n)},
       {"name", Value("Shop Item Cell " + n)},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"cells_gap", 20},
       {"interactive", true},
       {"selectable", true},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"shop_item", entry}})}})},
       {"on_select_start", function_value(&select_start)},
       {"renderers", array_of({background_renderer(frame_color, frame_color)})},
       {"cells", array_of({icon_cell, texts, ranch_shop_item_price_frame(entry, kIconSize)})}});
}

}  // namespace skirmada
