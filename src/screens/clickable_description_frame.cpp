#include "src/screens/clickable_description_frame.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/traits.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/settings/settings_interpret.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

Value clickable_description_frame(const Value& thing_id, const Value&, const Value& text_scale,
                                  const Value&, const Value&, const Value&) {
  const Value scale = text_scale.is_undefined() ? Value(1) : text_scale;
  const Value id = thing_id;
  return struct_create(
      {{"name", "Clickable Description"},
       {"size", array_of({1, -1})},
       {"properties", struct_create({{"thing_id", thing_id}})},
       {"renderers", array_of({struct_create(
                         {{"text", function_value([id](const Value&, Args) {
                             if (id.is_string() && struct_exists(TRINKETS, string(id))) {
                               return Value(trinket_get_description(id));
                             }
                             if (consumable_get(id).is_struct_value()) {
                               return Value(consumable_get_description(id));
                             }
                             if (trait_get(id).is_struct_value()) {
                               return Value(trait_get_description(id));
                             }
                             if (arenamod_get(id).is_struct_value()) {
                               return Value(arenamod_get_description(id));
                             }
                             return Value(relic_get_description(id));
                           })},
                          {"font", function_value([](const Value&, Args) { return FONT_REGULAR; })},
                          {"scale", scale * TOOLTIP_TEXT_SCALE},
                          {"color", 13887992},
                          {"colorstring", true},
                          {"multi_line", true},
                          {"alignment", array_of({1, 0})}})})}});
}

}  // namespace skirmada
