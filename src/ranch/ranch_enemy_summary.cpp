/*
 * Builds the popup that describes one enemy type and hands it to the popup tooltip stack. The
 * frame function reads the type's name, icon and traits and returns a struct tree; nothing is
 * opened until the spawn function passes that tree on. The palette is picked from DARK_UI_MODE
 * during the build and goes into the tree as plain numbers.
 */
#include "src/ranch/ranch_enemy_summary.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/animal_type.h"
#include "src/battle/trait_frames.h"
#include "src/startup/game_globals.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

Value ranch_enemy_summary_frame(const Value& enemy_id) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double window = dark ? 4276545 : 2883781;
  const double body = dark ? 263172 : 74;
  const double list = dark ? 1513239 : 458873;
  const Value header =
      header_with_filigree_backing(Value(animal_type_get_name(enemy_id)), 1, 2203876, 13887992,
                                   body, window, ZOOMED_TOOLTIP_SCALE, undefined, undefined);
  const Value picture = struct_create(
      {{"name", "Icon Container"},
       {"padding", 30},
       {"size", array_of({1, 350})},
       {"renderers", array_of({background_renderer(body),
                               struct_create({{"sprite", animal_type_get_icon(enemy_id)}})})}});
  const Value trait_cells = array_create(0);
  const Value type = animal_type_get(enemy_id);
  // An id whose lookup gives no struct leaves traits undefined, and the array test below then
  // skips the loop. Such an id, like a type without a traits array, ends with no trait cards.
  const Value traits = type.is_struct_value() ? type["traits"] : Value();
  if (traits.is_array()) {
    for (const Value& trait : array_items(traits)) {
      array_push(trait_cells, trait_frame(trait, 1, ZOOMED_TOOLTIP_SCALE));
    }
  }
  // Without traits the list stays as a strip as high as its padding: a frame fitted to no
  // content at all would keep no height.
  constexpr double list_padding = 20;
  // With one card or more the height is -1, which fits the frame to its content. With none it is 2
  // * 20 = 40, the padding above and below added together.
  const Value list_height = array_length(trait_cells) > 0 ? Value(-1) : Value(2 * list_padding);
  const Value trait_list = struct_create({{"size", array_of({1, list_height})},
                                          {"padding", list_padding},
                                          {"renderers", array_of({background_renderer(list)})},
                                          {"cells_type", "column"},
                                          {"cells_gap", 20},
                                          {"cells", trait_cells}});
  return struct_create(
      {{"padding", 30},
       {"size", array_of({1600, -1})},
       {"renderers", array_of({background_renderer(window, body, undefined, false, undefined)})},
       {"cells_gap", 20},
       {"cells_type", "column"},
       {"cells", array_of({header, picture, trait_list})}});
}

void ranch_enemy_summary_spawn(const Value& enemy_id) {
  popup_tooltip_spawn(ranch_enemy_summary_frame(enemy_id));
}

}  // namespace skirmada
