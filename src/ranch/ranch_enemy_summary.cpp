#include "src/ranch/ranch_enemy_summary.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/animal_type.h"
#include "src/screens/background_renderer.h"
#include "src/screens/tooltips.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

void ranch_enemy_summary_spawn(const Value& enemy_id) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value icon = struct_create(
      {{"size", 140},
       {"renderers", array_of({struct_create({{"sprite", animal_type_get_icon(enemy_id)}})})}});
  const Value name = struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"text", animal_type_get_name(enemy_id)},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE},
                                              {"color", 13887992},
                                              {"alignment", array_of({0, 1})}})})}});
  popup_tooltip_spawn(struct_create(
      {{"name", "Enemy Summary " + engine::string(enemy_id)},
       {"size", array_of({-1, -1})},
       {"padding", 30},
       {"cells_gap", 20},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74,
                                                   undefined, false)})},
       {"cells", array_of({icon, name})}}));
}

}  // namespace skirmada
