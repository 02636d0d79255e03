#include "src/screens/roster_sidebar.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/screens/dude_roster_card.h"
#include "src/screens/dude_roster_drag.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster_order.h"

namespace skirmada {

using namespace engine;

Value dude_roster_cells() {
  roster_order_refresh();
  const Value cells = array_create(0);
  const Value order = array_clone_shallow(ROSTER_ORDER);
  for (double i = 0; i < array_length(order); ++i) {
    array_push(cells, dude_roster_drop_gutter(i));
    array_push(cells, dude_type_roster_frame(array_get(order, i)));
  }
  array_push(cells, dude_roster_drop_gutter(array_length(order)));
  // The tip stands at the foot of the list: a sort value above every card's and gutter's keeps
  // it there when the list re-sorts without a rebuild (the trainer taking a Regular Dude).
  const Value tip = dude_reordering_tutorial_frame();
  if (tip.is_struct_value()) tip.set("properties", struct_create({{"order", infinity}}));
  array_push(cells, tip);
  return cells;
}

namespace {

Value reorder_card(const Value&, Args args) {
  tl_set_property(args[0], "order",
                  array_get_index(ROSTER_ORDER, tl_get_property(args[0], "dude_type_id")));
  return undefined;
}

// Puts the cards in ROSTER_ORDER again, each gutter staying between the same two positions.
Value resort_roster(const Value&, Args) {
  tl_tag_execute("dude_roster_frame", function_value(reorder_card));
  tl_sort_cells("dude_list", "properties/order", true);
  return undefined;
}

}  // namespace

Value dude_roster_list_frame() {
  return struct_create(
      {{"id", "dude_list"},
       {"size", array_of({0, -1})},
       {"interactive", true},
       {"callbacks", array_of({struct_create({{"event", "dude_type_rearrange"},
                                              {"persistent", true},
                                              {"callback", function_value(resort_roster)}})})},
       {"on_step", function_value(dude_roster_list_step)},
       {"cells_type", "column"},
       {"cells_gap", 8},
       {"cells", dude_roster_cells()}});
}

}  // namespace skirmada
