#include "src/ranch/ranch_shop_tooltip.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_shop_purchase.h"
#include "src/ranch/ranch_shop_tooltip_frames.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kContainer = "ranch_shop_tooltip_container";
constexpr double kCream = 13887992;

}  // namespace

void ranch_tooltip_clear() { tl_destroy_cells(kContainer); }

void ranch_shop_tooltip_populate(const Value& entry) {
  ranch_tooltip_clear();
  tl_add_cell(kContainer, ranch_shop_tooltip(entry));
}

Value ranch_shop_tooltip(const Value& entry) {
  const Value header = ranch_shop_tooltip_header(entry);
  const Value icon = ranch_shop_icon_tooltip_frame(entry);
  const Value description = ranch_shop_tooltip_description_frame(entry);
  const Value purchase = ranch_shop_purchase_frame(entry);
  return struct_create({{"name", "Ranch Shop Tooltip Frame"},
                        {"size", array_of({1, 1})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", array_of({header, icon, description, purchase})}});
}

Value ranch_shop_tooltip_header(const Value& entry, const Value& scale_arg) {
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value type = entry["type"], id = entry["value"];
  std::string name;
  if (type == Value("dude")) name = dude_type_get_name(id);
  if (type == Value("relic")) name = relic_get_name(id);
  if (type == Value("consumable")) name = consumable_get_name(id);
  // Halves go to the even neighbour, as the engine's round does.
  const double padding = std::nearbyint(30 * scale);
  // The cap is 0.9 of the header's width, which a plate of a tooltip just added reads while the
  // header is still 0 wide. A name is measured again once the header has its width; an empty one
  // never asks to be, and would keep the plate 0 wide for good. Being narrower than any cap, it
  // goes without one, and the plate keeps its padding.
  const Value size_max =
      name.empty() ? Value() : array_of({0.9, std::numeric_limits<double>::infinity()});
  const Value plate = struct_create(
      {{"size", array_of({-1, -1})},
       {"size_max", size_max},
       {"padding", array_of({padding, 0})},
       {"priority", 1},
       {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925),
                               struct_create({{"text", Value(name)},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.9 * scale},
                                              {"color", kCream}})})}});
  return struct_create(
      {{"name", "Name and Filigree"},
       {"size", array_of({1, -1})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells_alignment", array_of({1, 1})},
       {"attachments", array_of({horizontal_filigree_frame(1, dark ? 1513239 : 458873)})},
       {"cells", array_of({plate})}});
}

}  // namespace skirmada
