/*
 * Turns the bonuses stored for a dude type into a column of framed lines and keeps that column
 * current. The first build and every later refresh go through the same cell builder, so both give
 * the same lines. The type id travels in the list's own properties, which is where the event
 * callback finds it again. Nothing is cached here: DUDE_TYPE_BONUSES is read afresh for each
 * build, so it has to be up to date before one of the listed events is emitted.
 */
#include "src/screens/dude_bonus_list.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude_bonuses.h"

namespace skirmada {

using namespace engine;

namespace {

Value refresh_bonuses(const Value& self, Args) {
  const Value id = self["id"];
  // The old lines go before the new ones are added; otherwise each event would append a second set
  // below the first.
  tl_destroy_cells(id);
  const Value cells = _dude_bonus_cells(self["properties"]["dude_type"]);
  // A type without bonuses switches the whole list off, and the other branch switches it on again,
  // so a list that started inactive can appear later.
  if (array_length(cells) == 0) {
    tl_set_active(id, false);
  } else {
    tl_set_active(id, true);
    tl_add_cells(id, cells);
  }
  return undefined;
}

}  // namespace

Value _dude_bonus_cell(const Value& dude_type_id, const Value& bonus) {
  const double large = static_cast<bool>(LARGE_UI_MODE) ? 1 : 0;
  // Arrow and icon share this size: 60 normally, 65 in large UI mode. The text scale below grows
  // by 0.05 from the same 0 or 1.
  const double edge = 60 + 5 * large;
  const Value parts = array_create(0);
  const Value direction = bonus["direction"];
  // The arrow cell exists only for a bonus with a direction; otherwise the icon comes first. The
  // vertical scale is the negated direction, so 1 gives -1 and draws the sprite flipped, while -1
  // gives 1 and draws it upright.
  if (!direction.is_undefined()) {
    array_push(
        parts,
        struct_create(
            {{"size", edge},
             {"renderers", struct_create({{"sprite", asset_get_index("sp_roster_direction_arrow")},
                                          {"scale", array_of({1, -direction.number()})}})}}));
  }
  array_push(parts, struct_create({{"size", edge},
                                   {"renderers", struct_create({{"sprite", bonus["icon"]}})}}));
  array_push(parts,
             struct_create({{"size", array_of({0, -1})},
                            {"renderers",
                             struct_create({{"font", FONT_HEADER},
                                            {"text", bonus["text"]},
                                            {"scale", FONT_HEADER_BASE_SCALE * 0.5 + 0.05 * large},
                                            {"color", 13887992},
                                            {"alignment", array_of({0, 1})},
                                            {"multi_line", true}})}}));
  return struct_create(
      {{"padding", array_of({20, 10})},
       {"size", array_of({0, -1})},
       {"renderers",
        array_of({background_renderer(static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873)})},
       {"properties", struct_create({{"bonus_id", bonus["id"]}, {"dude_type", dude_type_id}})},
       {"interactive", false},
       {"cells_gap", 10},
       {"cells", parts}});
}

Value _dude_bonus_cells(const Value& dude_type_id) {
  const Value cells = array_create(0);
  const Value list = struct_get(DUDE_TYPE_BONUSES, engine::string(dude_type_id));
  // Callers can take the length of the result unchecked, because a type without a stored array
  // still gets an empty one.
  if (!list.is_array()) return cells;
  for (const Value& bonus : array_items(list))
    array_push(cells, _dude_bonus_cell(dude_type_id, bonus));
  return cells;
}

Value dude_bonuses_frame(const Value& dude_type_id) {
  // Built ahead of the frame because the starting active state depends on how many lines there
  // are.
  const Value cells = _dude_bonus_cells(dude_type_id);
  return struct_create(
      {{"name", "Dude Bonuses"},
       {"size", array_of({0, -1})},
       {"active", array_length(cells) > 0},
       {"properties", struct_create({{"dude_type", dude_type_id}})},
       // A recruit is told by "dude_roster_change" (the recruit emitter's event), which the
       // list also answers: recruits to a type on the roster move count-based bonuses between
       // cards that are not built again.
       {"callbacks",
        array_of({struct_create({{"events", array_of({"dude_type_rearrange", "relic_acquire",
                                                      "dude_recruit", "dude_roster_change"})},
                                 {"persistent", true},
                                 {"callback", function_value(refresh_bonuses)}})})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells", cells}});
}

}  // namespace skirmada
