/*
 * Turns a progress bar format into a record of properties and two renderers, a plain background
 * and a fill drawn over it. The fill's points are a function that reads get_progress back from the
 * frame's properties, so the bar's length is worked out when the points are asked for, not at
 * creation.
 */
#include "src/ui/formats/trellane_format_progress_bar.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/core/data/paths.h"
#include "src/core/data/struct_fields.h"

namespace skirmada {

using namespace engine;

namespace {

// The fill's points: [[0, 0], [p, 1]] with p from the frame's get_progress, called with no
// argument. A get_progress bound to a receiver keeps it; an unbound one runs with the
// properties as its receiver, where it finds the caller's variables.
const Value& fill_points() {
  // One function object serves every bar, which works because it keeps nothing itself and finds
  // its bar through the frame argument.
  static const Value f = function_create("_trellane_progress_bar_points", [](const Value&, Args a) {
    const Value frame = arg(a, 0);
    const Value properties = frame.is_struct_value() ? frame["properties"] : Value();
    const Value get = properties.is_struct_value() ? properties["get_progress"] : Value();
    // A get_progress that is not a method is used as the fraction itself: 0.25 gives [[0, 0],
    // [0.25, 1]], a quarter of the canvas width.
    Value p = get;
    if (get.is_method()) {
      p = method_get_self(get).is_undefined() ? method_call_with(get, properties, Args())
                                              : method_call(get, Args());
    }
    return array_of({array_of({0, 0}), array_of({p, 1})});
  });
  return f;
}

}  // namespace

const StructType& TrellaneProgressBar::type_info() {
  static const StructType t("TrellaneProgressBar", nullptr, {},
                            struct_factory<TrellaneProgressBar>);
  return t;
}

TrellaneProgressBar::TrellaneProgressBar(const Value& format) : Struct(type_info()) {
  const Value bg_color = struct_get_safe(format, "bg_color", 0);
  const Value bg_alpha = struct_get_safe(format, "bg_alpha", 1);
  const Value color = struct_get_safe(format, "color", 16777215);
  const Value alpha = struct_get_safe(format, "alpha", 1);
  const Value corners = struct_get_safe(format, "corners", 0);
  const Value variables = format.is_struct_value() ? format["variables"] : Value();
  const Value get_progress = struct_get_safe(
      format, "get_progress", function_value([](const Value&, Args) { return Value(1); }));
  // fill_points looks up get_progress under this name, and an unbound getter reads the caller's
  // data as the variables field of this same record.
  const Value properties =
      struct_create({{"get_progress", get_progress}, {"variables", variables}});
  const Value background = struct_create(
      {{"box", "edge"}, {"color", bg_color}, {"alpha", bg_alpha}, {"corners", corners}});
  // The fill must come second in the renderers array, since the background would otherwise cover
  // it.
  const Value fill = struct_create({{"box", "canvas"},
                                    {"color", color},
                                    {"alpha", alpha},
                                    {"corners", corners},
                                    {"points", fill_points()}});
  set("properties", properties);
  set("renderers", array_of({background, fill}));
  struct_remove_nullish_values(properties);
  struct_remove_nullish_values(background);
  struct_remove_nullish_values(fill);
}

}  // namespace skirmada
