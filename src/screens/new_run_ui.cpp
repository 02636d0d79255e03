#include "src/screens/new_run_ui.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

Value new_run_ui_dude_types_frame(const Value& dude_type_ids) {
  const Value cells = array_create(0);
  const int64_t n =
      dude_type_ids.is_array() ? static_cast<int64_t>(array_length(dude_type_ids)) : 0;
  for (int64_t i = 0; i < n; ++i) {
    array_push(cells,
               struct_create({{"size", array_of({64, 64})},
                              {"renderers",
                               struct_create({{"sprite", dude_type_get_icon(dude_type_ids.at(i))},
                                              {"style", "fit"}})}}));
  }
  // #272727 in the dark UI mode, #9D0D28 otherwise (blue in the high byte).
  const Value color = static_cast<bool>(DARK_UI_MODE) ? Value(0x272727) : Value(0x280D9D);
  return struct_create({{"name", "New Run Dude Types"},
                        {"size", array_of({-1, -1})},
                        {"padding", 10},
                        {"cells_gap", 10},
                        {"renderers", struct_create({{"color", color}, {"corners", 0.2}})},
                        {"cells", cells}});
}

}  // namespace skirmada
