#include "src/screens/roster_sidebar.h"

#include "engine/core/array.h"
#include "src/items/relics.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster_order.h"

namespace skirmada {

using namespace engine;

void dude_bonuses_clear() { DUDE_TYPE_BONUSES = struct_create(); }

void dude_bonus_add_relic(const Value& dude_type_id, const Value& relic_id, const Value& text) {
  const std::string type = engine::string(dude_type_id);
  Value bonuses = struct_get(DUDE_TYPE_BONUSES, type);
  if (!bonuses.is_array()) {
    bonuses = array_create(0);
    struct_set(DUDE_TYPE_BONUSES, type, bonuses);
  }
  const Value relic = relic_get(relic_id);
  array_push(bonuses, struct_create({{"sort_index", array_length(bonuses)},
                                     {"relic_id", relic_id},
                                     {"icon", relic.is_struct_value() ? relic["icon"] : Value()},
                                     {"text", text}}));
}

Value dude_roster_cells() {
  roster_order_refresh();
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value cells = array_create(0);
  for (const Value& type : array_items(ROSTER_ORDER)) {
    const Value icon =
        struct_create({{"size", array_of({100, 100})},
                       {"renderers", struct_create({{"sprite", dude_type_get_icon(type)}})}});
    const Value name =
        struct_create({{"size", array_of({0, 1})},
                       {"renderers", struct_create({{"text", Value(dude_type_get_name(type))},
                                                    {"font", FONT_HEADER},
                                                    {"scale", FONT_HEADER_BASE_SCALE * 0.6},
                                                    {"color", 13887992},
                                                    {"alignment", array_of({0, 1})}})}});
    array_push(cells,
               struct_create({{"id", Value("dude_list_" + engine::string(type))},
                              {"dude_type", type},
                              {"size", array_of({1, 110})},
                              {"padding", array_of({20, 5})},
                              {"cells_gap", 20},
                              {"renderers", array_of({background_renderer(dark ? 263172 : 74)})},
                              {"cells", array_of({icon, name})}}));
  }
  return cells;
}

Value dude_roster_list_frame() {
  const Value cells = dude_roster_cells();
  return struct_create({{"id", "dude_list"},
                        {"size", array_of({1, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", cells}});
}

}  // namespace skirmada
