/*
 * Lays out the grid as nested structs and supplies the callbacks that colour its cells and answer
 * clicks. The grid function walks the families and puts the cells of each family's types behind
 * its icon. Border callbacks look up ENSEMBLE_FLYERS_TO_POST when asked, so they follow the
 * selection, while a cell's background is settled when the cell is built. A click on a type tests
 * again whether it may be chosen before its panel opens.
 */
#include "src/run/ensemble_mode_grid.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/meta/collectibles.h"
#include "src/meta/collection/collectible_color.h"
#include "src/ranch/flyers.h"
#include "src/run/ensemble_mode.h"
#include "src/run/ensemble_mode_buttons.h"
#include "src/run/tier_availability.h"
#include "src/screens/dude_family_tooltip.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/dude_icon_renderer.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;

double ink() { return static_cast<bool>(DARK_UI_MODE) ? 263172 : 74; }

// Cream while hovered or while a posted type belongs to the family, else ink.
Value family_border(const Value&, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  // Hover is tested first, which spares the walk through the team.
  if (static_cast<bool>(frame["hover"])) return kCream;
  const Value family = frame["properties"]["family"];
  const Value team = ENSEMBLE_FLYERS_TO_POST;
  // One posted member is enough: with one type of family X and two of family Y posted, both family
  // icons turn cream. An empty team falls through to ink.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(team)); ++i) {
    if (dude_type_get_family(team.at(i)) == family) return kCream;
  }
  return ink();
}

// Cream while the cell's type is in the selection, else ink; the renderer lights it on hover.
Value cell_border(const Value&, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  const Value type = frame["properties"]["variables"]["dude_type_id"];
  return array_contains(ENSEMBLE_FLYERS_TO_POST, type) ? Value(kCream) : Value(ink());
}

// A filled team slot holds a posted type, so cell_border would make it cream at all times; this
// callback takes its place there.
Value fixed_ink(const Value&, Args) { return ink(); }

Value family_click(const Value& self, Args) {
  // Played by hand because the family cell has a bare "on_click"; a type's cell names its click
  // sound in its "button" format instead.
  sonavel_play("sfx_ui_click");
  const Value p = self["properties"];
  popup_tooltip_spawn(dude_family_hover_tooltip(p["family"], ZOOMED_TOOLTIP_SCALE, p["tier"]));
  return Value();
}

Value type_click(const Value& self, Args) {
  const Value v = self["variables"];
  const Value type = v["dude_type_id"], tier = v["tier"];
  if (dude_is_selectable_in_ensemble_mode(type, tier)) {
    ensemble_mode_spawn_flyer_tooltip(type, tier);
    return Value();
  }
  // Availability picks the message, so a type that is both undiscovered and barred from the tier
  // gets the tier error.
  skd_infostream_spawn(loctext(dude_type_is_available_in_tier(type, tier)
                                   ? "ensemble_ui_undiscovered_dude"
                                   : "tier_dude_error"));
  return Value();
}

// Family and tier sit directly in "properties", where family_border and family_click look for
// them; type cells carry their data in the format's "variables".
Value family_cell(const Value& family, const Value& tier) {
  return struct_create(
      {{"size", ENSEMBLE_MODE_ICON_SIZE},
       {"padding", 0.1},
       {"properties", struct_create({{"family", family}, {"tier", tier}})},
       {"renderers",
        array_of({background_renderer(ink(), function_value(&family_border), undefined, false),
                  struct_create({{"sprite", dude_family_get_icon(family)}})})},
       {"interactive", true},
       {"on_click", function_value(&family_click)}});
}

}  // namespace

Value _ensemble_mode_dude_selector_frame(const Value& dude_type_id, const Value& tier,
                                         const Value& fixed_border) {
  const bool fixed = static_cast<bool>(fixed_border);
  // A type that cannot be chosen has an undefined background, and its icon is still drawn from the
  // second renderer entry.
  const Value background =
      dude_is_selectable_in_ensemble_mode(dude_type_id, tier)
          ? background_renderer(collectible_get_interior_color(dude_type_id, tier),
                                function_value(fixed ? &fixed_ink : &cell_border))
          : Value();
  const Value icon = dude_icon_renderer(
      dude_type_id, tier, collectible_shows_as_discovered_in_collections_ui(dude_type_id), true);
  return struct_create(
      {{"size", ENSEMBLE_MODE_ICON_SIZE},
       {"padding", 0.1},
       {"interactive", true},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables",
                                  struct_create({{"dude_type_id", dude_type_id}, {"tier", tier}})},
                                 {"action", function_value(&type_click)}})},
       {"renderers", array_of({background, icon})}});
}

Value _ensemble_mode_dude_grid(const Value& tier) {
  const Value rows = array_create(0);
  for (int64_t f = 0; f < static_cast<int64_t>(array_length(DUDE_TAG_IDS)); ++f) {
    const Value family = DUDE_TAG_IDS.at(f);
    // The row is stored while this array holds just the family icon. The pushes below reach the
    // stored row because the struct refers to the same array, so replacing the array instead of
    // pushing to it would lose the types.
    const Value cells = array_of({family_cell(family, tier)});
    array_push(rows,
               struct_create({{"size", array_of({-1, -1})}, {"cells_gap", 10}, {"cells", cells}}));
    const Value types = dude_tag_get_dude_types(family);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(types)); ++i) {
      const Value type = types.at(i);
      // Skipping happens per type, so a family with nothing but temporary types still has a row
      // with its icon.
      if (dude_type_is_temporary(type)) continue;
      array_push(cells, _ensemble_mode_dude_selector_frame(type, tier));
    }
  }
  return rows;
}

}  // namespace skirmada
