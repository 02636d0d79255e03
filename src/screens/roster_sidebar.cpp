#include "src/screens/roster_sidebar.h"

#include <vector>

#include "engine/core/array.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster_order.h"

namespace skirmada {

using namespace engine;

DudeBonus::DudeBonus(const Value& id_, const Value& icon_, const Value& text_,
                     const Value& trinket_, const Value& direction_)
    : Struct(type_info()),
      id(id_),
      icon(icon_),
      text(text_),
      trinket(trinket_),
      direction(direction_) {
  const double digit = direction.is_undefined() ? 1 : direction.number() + 1;
  sort_index = Value(engine::string(Value(digit)) + "_" + engine::string(id));
}

const StructType& DudeBonus::type_info() {
  static const StructType t(
      "DudeBonus", nullptr,
      {ENGINE_FIELD(DudeBonus, id), ENGINE_FIELD(DudeBonus, icon), ENGINE_FIELD(DudeBonus, text),
       ENGINE_FIELD(DudeBonus, trinket), ENGINE_FIELD(DudeBonus, direction),
       ENGINE_FIELD(DudeBonus, sort_index)},
      nullptr);
  return t;
}

void dude_bonuses_clear() { DUDE_TYPE_BONUSES = struct_create(); }

void dude_bonus_add(const Value& dude_type_id, const Value& id, const Value& icon,
                    const Value& text, const Value& trinket, const Value& direction) {
  const std::string type = engine::string(dude_type_id);
  const Value list = struct_get(DUDE_TYPE_BONUSES, type);
  if (list.is_array()) {
    for (const Value& bonus : array_items(list)) {
      if (bonus["id"] == id) return;
    }
  }
  const Value bonus = struct_new<DudeBonus>(
      id, icon, text, trinket.is_undefined() ? Value(false) : trinket, direction);
  if (list.is_array()) {
    array_push(list, bonus);
  } else {
    DUDE_TYPE_BONUSES.set(type, array_of({bonus}));
  }
}

void dude_bonus_add_relic(const Value& dude_type_id, const Value& relic_id, const Value& text,
                          const Value& direction) {
  dude_bonus_add(dude_type_id, relic_id, relic_get_icon(relic_id), text, false, direction);
}

void dude_bonus_add_trinket(const Value& dude_type_id, const Value& trinket_id, const Value& text,
                            const Value& direction) {
  dude_bonus_add(dude_type_id, trinket_id, trinket_get_icon(trinket_id), text, true, direction);
}

void dude_bonus_add_from_dude_type(const Value& dude_type_ids, const Value& source_dude_type_id,
                                   const Value& text, const Value& direction) {
  if (dude_type_ids.is_array()) {
    for (const Value& type : std::vector<Value>(array_items(dude_type_ids)))
      dude_bonus_add_from_dude_type(type, source_dude_type_id, text);
    return;
  }
  dude_bonus_add(dude_type_ids, source_dude_type_id, dude_type_get_icon(source_dude_type_id), text,
                 false, direction);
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
