/*
 * Builds the frame definition for one enemy square, with its name and icon derived from the enemy
 * id and a size of 90 when none is given.
 */
#include "src/tools/custom_matchup_ui.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/animal_type.h"

namespace skirmada {

using namespace engine;

Value custom_matchup_ui_enemy_frame(const Value& enemy_id, const Value& size) {
  return struct_create(
      {{"name", "Custom Matchup Enemy " + engine::string(enemy_id)},
       {"size", size.is_undefined() ? Value(90) : size},
       {"renderers", array_of({struct_create({{"sprite", animal_type_get_icon(enemy_id)}})})}});
}

}  // namespace skirmada
