#include "src/screens/roster_sidebar.h"

#include "engine/core/array.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster_order.h"

namespace skirmada {

using namespace engine;

void dude_bonuses_clear() { DUDE_TYPE_BONUSES = struct_create(); }

Value dude_roster_cells() {
  roster_order_refresh();
  const Value cells = array_create(0);
  for (const Value& type : array_items(ROSTER_ORDER)) {
    array_push(cells, struct_create({{"id", Value("dude_list_" + engine::string(type))},
                                     {"dude_type", type}}));
  }
  return cells;
}

}  // namespace skirmada
