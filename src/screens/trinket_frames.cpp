#include "src/screens/trinket_frames.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/flyers.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 0xD3E9F8;  // #F8E9D3

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

}  // namespace

Value trinket_tooltip_frame(const Value& trinket_id, const Value& width, const Value&,
                            const Value& scale, const Value&, const Value&, const Value&) {
  const Value s = scale.is_undefined() ? Value(1) : scale;
  const Value w = width.is_undefined() ? FLYER_WIDTH : width;
  return struct_create(
      {{"size", array_of({w, -1})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", pair(1, 0)},
       {"cells",
        array_of(
            {struct_create({{"size", array_of({1, -1})},
                            {"renderers", struct_create({{"text", trinket_get_name(trinket_id)},
                                                         {"font", FONT_HEADER},
                                                         {"scale", s},
                                                         {"color", kCream},
                                                         {"alignment", pair(1, 1)}})}}),
             struct_create({{"size", array_of({240, 240})},
                            {"renderers", struct_create({{"sprite", trinket_get_icon(trinket_id)},
                                                         {"style", "fit"}})}}),
             struct_create(
                 {{"size", array_of({1, -1})},
                  {"renderers", struct_create({{"text", trinket_get_description(trinket_id)},
                                               {"colorstring", true},
                                               {"multi_line", true},
                                               {"scale", s * 0.8},
                                               {"color", kCream},
                                               {"alignment", pair(1, 0)}})}})})}});
}

Value run_summary_trinket_frame(const Value& dude_type_id) {
  const Value trinket = dude_type_get_trinket_id(dude_type_id);
  if (trinket.is_undefined()) return struct_create({{"size", array_of({0, 0})}});
  return struct_create(
      {{"size", array_of({0, 0})},
       {"renderers", struct_create({{"sprite", trinket_get_icon(trinket)}, {"style", "fit"}})}});
}

}  // namespace skirmada
