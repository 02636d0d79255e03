#include "src/meta/collectibles/collectible_item_status_row_cell.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collection/collectible_color.h"
#include "src/run/tiers.h"
#include "src/screens/background_renderer.h"
#include "src/screens/summary_frame.h"
#include "src/screens/thing_kinds.h"
#include "src/screens/tooltips.h"
#include "src/screens/trinket_frames.h"
#include "src/startup/game_globals.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

namespace {

Value on_hover(const Value& self, Args) {
  if (tl_cursor_is_dragging()) return undefined;
  const Value properties = self["properties"];
  // A trinket shows its own card, with its collectible badge of the row's tier.
  const Value tooltip =
      properties["type"] == Value("trinket")
          ? trinket_tooltip_frame(properties["collectible_id"], undefined, undefined, undefined,
                                  true, undefined, properties["tier"])
          : item_hover_frame(properties["type"], properties["collectible_id"], undefined,
                             properties["tier"]);
  mouseover_tooltip_spawn(tooltip, undefined, self["id"]);
  return undefined;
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
  const Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  const Value size = size_arg.is_numeric()
                         ? size_arg
                         : Value(std::nearbyint(LOSS_COLLECTIBLES_ICON_SIZE.number() * scale));
  const bool item =
      struct_exists(RELICS, engine::string(id)) || struct_exists(TRINKETS, engine::string(id));
  const bool interactive = item && collectible_is_discovered(id);
  const double deep = static_cast<bool>(DARK_UI_MODE) ? 263172 : 74;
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
                               struct_create({{"sprite", collectible_get_sprite(id)}})})}});
}

}  // namespace skirmada
