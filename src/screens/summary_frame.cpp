/*
 * Looks an id up in the registries and opens the matching enlarged card as a popup.
 * summary_frame_spawn picks the builder, and popup_tooltip_spawn places, registers and stacks what
 * it returns. The dude card is assembled here from header, picture panel, stat rows and synergies;
 * the other cards come from their own builders. The equipment column is a separate definition that
 * opens nothing by itself.
 */
#include "src/screens/summary_frame.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/arena_modifier_frames.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/trait_frames.h"
#include "src/battle/traits.h"
#include "src/core/data/array_basics.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collection/collection_picture_panel.h"
#include "src/ranch/flyers.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/run/tiers.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy_frames.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kHeaderCream = 13887992;
constexpr double kFiligreeGold = 2203876;

}  // namespace

// The tier reaches only the picture panel; the stats and synergies are asked for without it.
Value dude_summary_frame(const Value& dude_type_id, const Value& tier_arg) {
  const Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  // Passed to the picture panel, which shows the type's equipment in these two rooms.
  const bool in_run = room() == room_ranch() || room() == room_battle();
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double fill = dark ? 4276545 : 2883781;
  const double border = dark ? 263172 : 74;
  const double shadow = dark ? 1513239 : 458873;
  const Value header =
      header_with_filigree_backing(Value(dude_type_get_name(dude_type_id)), 0, kFiligreeGold,
                                   kHeaderCream, shadow, fill, 1.2, undefined, undefined);
  const Value picture =
      collection_ui_tooltip_visual_frame(dude_type_id, false, 900, tier, true, in_run);
  const Value stats = dude_roster_stats_frame(dude_type_id, 1, undefined);
  const Value synergies = synergies_frame(dude_type_get(dude_type_id), -1);
  const Value body = struct_create({{"name", "Body"},
                                    {"size", array_of({0, -1})},
                                    {"cells_gap", 10},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells_type", "column"},
                                    {"cells", array_of({picture, stats, synergies})}});
  // The fixed id is what summary_frame_spawn looks for before opening another dude card;
  // popup_tooltip_spawn keeps an id it finds.
  return struct_create(
      {{"id", "dude_summary"},
       {"size", array_of({1400, -1})},
       {"cells_type", "column"},
       {"renderers", array_of({background_renderer(fill, border, undefined, false, undefined)})},
       {"padding", 50},
       {"cells_gap", 20},
       {"cells", array_of({header, body})}});
}

Value dude_summary_equipment_frame(const Value& dude_type_id) {
  if (tl_exists("new_run_modal")) return undefined;
  const Value cells = array_create(0);
  const double factor = static_cast<bool>(LARGE_UI_MODE) ? 1 : 0.85;
  // An icon size of 140 stays 140 in the large interface and becomes 140 x 0.85 = 119 otherwise;
  // rounding keeps the tiles at whole pixels.
  const double size = engine::round(real(RUN_SUMMARY_ICON_SIZE) * factor);
  const Value trinket = dude_type_get_trinket_id(dude_type_id);
  if (!trinket.is_undefined()) {
    array_push(cells, trinket_gameplay_frame(trinket, size, undefined, false));
  }
  const Value food = dude_type_get_food_id(dude_type_id);
  if (!food.is_undefined()) array_push(cells, food_gameplay_frame(food, size, undefined, false));
  // Gives undefined rather than an empty frame, so a caller has to expect that there may be no
  // definition.
  if (array_empty(cells)) return undefined;
  return struct_create({{"size", array_of({-1, -1})},
                        {"origin", array_of({1, 0})},
                        {"anchor", array_of({1, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", cells}});
}

void summary_frame_spawn(const Value& id, const Value& tier_arg) {
  const Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  // Ids that are no text name nothing in the registries.
  const std::string key = id.is_string() ? engine::string(id) : std::string();
  const double zoom = real(ZOOMED_TOOLTIP_SCALE);
  Value content;
  // Tested first, so the registries are not asked for an empty name.
  if (key.empty()) {
    content = undefined;
  } else if (struct_exists(DUDE_TYPES, key)) {
    // One dude summary at a time: a card reached from the open one (a trinket's wielder badge
    // in the card of the trinket it wields) leaves the open card as it is.
    if (tl_exists("dude_summary")) return;
    content = dude_summary_frame(id, tier);
  } else if (struct_exists(RELICS, key)) {
    // Unlike the dude card, this one carries no id of its own, so popup_tooltip_spawn gives it
    // one.
    content = item_hover_frame("relic", id, ZOOMED_TOOLTIP_SCALE, undefined);
  } else if (struct_exists(TRINKETS, key)) {
    content = trinket_tooltip_frame(id, undefined, undefined, ZOOMED_TOOLTIP_SCALE, true, undefined,
                                    undefined);
  } else if (struct_exists(ARENA_MODIFIERS, key)) {
    // The builder takes width and scale separately, so the width is enlarged here: a flyer width
    // of, say, 400 at scale 1.5 gives 600.
    content = arenamod_frame(id, real(FLYER_WIDTH) * zoom, ZOOMED_TOOLTIP_SCALE);
  } else if (struct_exists(TRAITS, key)) {
    content = trait_frame(id, real(FLYER_WIDTH) * zoom, ZOOMED_TOOLTIP_SCALE);
  }
  // Leaving position and flag undefined centres the popup and marks it as closable.
  popup_tooltip_spawn(content, undefined, undefined);
}

}  // namespace skirmada
