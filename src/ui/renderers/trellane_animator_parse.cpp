/*
 * Turns an animator definition into an animator object and into the list of fields it drives. The
 * type name is looked up in a fixed table of easing curves, and the parser uses that lookup to
 * check the type before it builds the animator. The field list is worked out separately, from the
 * definition's "fields" entry.
 */
#include "src/ui/renderers/trellane_animator_parse.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/easing_sf.h"
#include "src/ui/renderers/trellane_easing_real_animator.h"

namespace skirmada {

using namespace engine;

namespace {

// Wraps lerp in a function of the form the table stores.
double ease_linear(double start, double end, double progress) { return lerp(start, end, progress); }

struct Curve {
  const char* name;
  TrellaneEasingCurve fn;
};
// Names must match exactly; a type that is not listed here is reported as an error by
// _tl_animator_parse.
constexpr Curve kCurves[] = {
    {"ease_out_elastic", ease_out_elastic_sf}, {"ease_in_cubic", ease_in_cubic_sf},
    {"ease_out_cubic", ease_out_cubic_sf},     {"ease_linear", ease_linear},
    {"ease_in_back", ease_in_back_sf},         {"ease_bounce", ease_bounce_sf},
    {"ease_out_back", ease_out_back_sf},       {"ease_in_quad", ease_in_quad_sf},
    {"ease_sinewave", ease_sinewave_sf}};

}  // namespace

TrellaneEasingCurve _tl_animator_curve(const Value& type) {
  if (!type.is_string()) return nullptr;
  for (const Curve& c : kCurves) {
    if (type.str() == c.name) return c.fn;
  }
  return nullptr;
}

Value _tl_animator_parse(const Value& definition) {
  // A definition that is no struct yields an undefined type, which has no curve and so takes the
  // same error path as an unknown name.
  const Value type = definition.is_struct_value() ? definition["type"] : Value();
  if (!_tl_animator_curve(type)) {
    show_error("Unrecognized animator type: " + string(type), true);
  }
  return Value(make_ref<TrellaneEasingRealAnimator>(definition));
}

Value _tl_animator_parse_fields(const Value& definition) {
  const Value given = definition.is_struct_value() ? definition["fields"] : Value();
  if (given.is_undefined()) return array_of({"xscale", "yscale"});
  const Value names = to_array(given);
  Value list = array_of({});
  for (double i = 0; i < array_length(names); ++i) {
    const Value name = array_get(names, i);
    if (name == Value("scale")) {
      array_push(list, "xscale");
      array_push(list, "yscale");
    } else if (name == Value("offset")) {
      array_push(list, "xoffset");
      array_push(list, "yoffset");
    } else {
      array_push(list, name);
    }
  }
  // Expanding the shorthands can repeat a name: "scale" with "xscale" gives xscale, yscale,
  // xscale, and the repeat is removed here.
  array_remove_duplicates(list);
  return list;
}

}  // namespace skirmada
