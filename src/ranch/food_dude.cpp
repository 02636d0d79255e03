#include "src/ranch/food_dude.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/food/food.h"
#include "src/ranch/visitor_popup.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/screens/background_renderer.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

bool food_dude_can_spawn() { return round_has_food(WEEK) && !static_cast<bool>(FOOD_CONSUMED); }

void food_dude_spawn() {
  ranch_visitor_popup_spawn("food_dude_ui", ranch_food_dude_portrait(), "sfx_ui_food_dude_show",
                            "sfx_ui_food_dude_dismiss");
}

Value food_get_popup_tooltip_frame(const Value& food, const Value& scale) {
  const Value s = scale.is_undefined() ? Value(1) : scale;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  auto text = [&](const Value& t, double size) {
    return struct_create(
        {{"size", array_of({-1, -1})},
         {"renderers", array_of({struct_create({{"text", t},
                                                {"font", FONT_HEADER},
                                                {"scale", FONT_HEADER_BASE_SCALE * size * s},
                                                {"color", 13887992}})})}});
  };
  return struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", 30 * s},
       {"cells_type", "column"},
       {"cells_gap", 20 * s},
       {"cells_alignment", array_of({1, 1})},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74)})},
       {"cells", array_of({text(Value(food_type_get_name(food["type"])), 0.9),
                           struct_create({{"size", 200 * s},
                                          {"renderers",
                                           array_of({struct_create(
                                               {{"sprite", food_type_get_icon(food["type"])}})})}}),
                           text(Value(food_get_stat_text(food_type_get_main_stat(food["type"]),
                                                         food["secondary_stat"])),
                                0.6)})}});
}

}  // namespace skirmada
