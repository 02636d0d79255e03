/*
 * Turns a cycler format into a widget definition: one settings record and two button cells that
 * step a number and wrap it at its bounds. The constructor reads and checks the format, binds the
 * functions to the record and lays out the arrows. A press runs an arrow's action, which finds the
 * record through the button's parent and hands it to step. A value_update function writes the
 * value from outside instead, through one refresh function that serves as both the event callback
 * and on_create.
 */
#include "src/ui/formats/trellane_format_cycler.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/core/data/paths.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/formats/trellane_format_common.h"

namespace skirmada {

using namespace engine;

namespace {

// The cycler's properties, read and written by name, so that the cycler works on its own record
// and on a definition's own `properties` record alike.
Value props_of(const Value& frame) { return format_fields(frame, "_cycler_increment"); }

// One step in the direction's sign; wraps to the opposite bound, then reports the value.
void step(const Value& p, double direction) {
  const double sign = direction > 0 ? 1.0 : (direction < 0 ? -1.0 : 0.0);
  // The overshoot is dropped, not carried over: with bounds 0 and 10, interval 3 and value 9, a
  // step up gives 12 and lands on 0, not on 2. A direction of 0 adds nothing, yet on_change still
  // runs.
  Value value(p["value"].number() + p["interval"].number() * sign);
  // Within the engine's tolerance a value on a bound stays on it.
  if (value < p["min_value"]) {
    value = p["max_value"];
  } else if (value > p["max_value"]) {
    value = p["min_value"];
  }
  // Stored before the report, so a callback that reads the record sees the new value.
  p.set("value", value);
  const Value on_change = p["on_change"];
  if (!on_change.is_undefined()) method_call(on_change, Args(&value, 1));
}

// Pulls the value from outside: the refresh callback and on_create, run with the frame.
const Value& refresh_function() {
  static const Value f = function_create("_trellane_cycler_refresh", [](const Value& self, Args) {
    const Value p = props_of(self);
    if (!p.is_undefined() && !p["value_update"].is_undefined()) {
      // The pulled value is stored as it comes: unlike a step, a pull neither wraps it to the
      // bounds nor calls on_change.
      p.set("value", format_value_pull(p["value_update"], self));
    }
    return Value();
  });
  return f;
}

// An arrow's action: the button's frame is a cell of the cycler frame.
Value arrow_action(double direction) {
  return function_value([direction](const Value&, Args a) {
    const Value button = arg(a, 0);
    if (!button.is_struct_value()) return Value();
    // The record is looked up at press time, not captured when the cell is built, so the arrow
    // steps whichever record the cycler frame holds by then.
    const Value p = props_of(button["parent"]);
    if (!p.is_undefined()) step(p, direction);
    return Value();
  });
}

Value default_arrow() { return asset_get_index("sp_ui_arrow"); }

}  // namespace

const StructType& TrellaneCyclerProperties::type_info() {
  using P = TrellaneCyclerProperties;
  // The list must keep _cycler_increment, because props_of recognises a cycler's record by that
  // name.
  static const StructType t(
      "TrellaneCyclerProperties", nullptr,
      {ENGINE_FIELD(P, style), ENGINE_FIELD(P, vertical), ENGINE_FIELD(P, sprite),
       ENGINE_FIELD(P, min_value), ENGINE_FIELD(P, max_value), ENGINE_FIELD(P, interval),
       ENGINE_FIELD(P, value), ENGINE_FIELD(P, on_change), ENGINE_FIELD(P, variables),
       ENGINE_FIELD(P, value_update), ENGINE_FIELD(P, value_update_event),
       ENGINE_FIELD(P, click_cycler), ENGINE_FIELD(P, _cycler_increment)},
      struct_factory<P>);
  return t;
}

const StructType& TrellaneCycler::type_info() {
  static const StructType t("TrellaneCycler", nullptr, {}, struct_factory<TrellaneCycler>);
  return t;
}

TrellaneCycler::TrellaneCycler(const Value& format) : Struct(type_info()) {
  const Value sprite = struct_get_safe(format, "sprite", default_arrow());
  const Value style = assert_string(struct_get_safe(format, "style", "flip"));
  const Value vertical_value = assert_boolish(struct_get_safe(format, "vertical", false));
  const bool vertical = static_cast<bool>(vertical_value);
  const Value button_size =
      struct_get_safe(format, "button_size", vertical ? array_of({0, -1}) : array_of({-1, 0}));
  const Value sprite_color = struct_get_safe(format, "sprite_color", 16777215);
  const Value button_gap = struct_get_safe(format, "button_gap", 0);

  const Ref<TrellaneCyclerProperties> props = make_ref<TrellaneCyclerProperties>();
  const Value props_value(props);
  props->style = style;
  props->vertical = vertical_value;
  props->sprite = sprite;
  props->min_value = assert_real(struct_get_safe(format, "min_value", 0));
  props->max_value = assert_real(struct_get_safe(format, "max_value", 1));
  props->interval = assert_real(struct_get_safe(format, "interval", 1));
  // With the defaults the cycler starts at its maximum, so a first step up goes from 1 to 2 and
  // wraps to 0. A start value outside the bounds is kept until a step or a pull replaces it.
  props->value = assert_real(struct_get_safe(format, "value", 1));
  props->on_change = struct_get_safe(format, "on_change",
                                     function_value([](const Value&, Args) { return Value(); }));
  props->variables = struct_get_safe(format, "variables", struct_create());
  props->value_update = struct_get_safe(format, "value_update", Value());
  props->value_update_event = struct_get_safe(format, "value_update_event", "step");
  props->click_cycler = function_value([](const Value&, Args a) {
    const Value frame = arg(a, 0);
    const Value direction = arg(a, 1);
    if (!frame.is_struct_value()) return Value();
    // Registration has made the frame's cells_type the layout's number.
    const bool column = frame["cells_type"] == Value::int64(Column);
    int index = -1;
    // These indices mirror the cell order set at the end of the constructor: a row holds decrement
    // then increment, a column the reverse. Direction 1 thus picks cell 1 in a row and cell 0 in a
    // column; a direction other than 1 or -1 presses nothing.
    if (direction == Value(1)) index = column ? 0 : 1;
    if (direction == Value(-1)) index = column ? 1 : 0;
    if (index < 0) return Value();
    const Value cells = frame["cells"];
    if (!cells.is_array() || array_length(cells) <= index) return Value();
    const Value cell = array_get(cells, index);
    tl_button_click(cell.is_struct_value() ? cell["id"] : cell);
    return Value();
  });
  props->_cycler_increment = function_value([](const Value& self, Args a) {
    if (self.is_struct_value()) step(self, arg(a, 0).number());
    return Value();
  });
  // Binding replaces each function in place, so it has to follow the assignments above. An
  // undefined value_update stays undefined, which the check below relies on.
  for (Value* field :
       {&props->on_change, &props->value_update, &props->click_cycler, &props->_cycler_increment}) {
    if (field->is_method()) *field = method(props_value, *field);
  }
  set("properties", props_value);
  if (!props->value_update.is_undefined()) {
    const Value event = props->value_update_event;
    set("callbacks", format_value_update_callback(event, refresh_function()));
    set("on_create", refresh_function());
  }

  // Both arrows share one sprite, so the decrement arrow is mirrored along the layout's axis: {-1,
  // 1} in a row, {1, -1} in a column. The subimage style leaves it unmirrored.
  const bool subimage_style = style == Value("subimage");
  const Value flipped = subimage_style ? array_of({1, 1})
                        : vertical     ? array_of({1, -1})
                                       : array_of({-1, 1});
  const Value variables = props->variables;
  auto cell = [&](const char* name, const Value& scale, double direction) {
    return struct_create(
        {{"name", name},
         {"size", button_size},
         {"renderers",
          struct_create({{"sprite", sprite}, {"scale", scale}, {"color", sprite_color}})},
         {"format", struct_create({{"type", "button"},
                                   {"activation_seconds", 0},
                                   {"variables", variables},
                                   {"action", arrow_action(direction)}})}});
  };
  const Value decrement = cell("Cycler Decrement", flipped, -1);
  const Value increment = cell("Cycler Increment", array_of({1, 1}), 1);
  set("cells_type", vertical ? "column" : "row");
  set("cells_alignment", array_of({1, 1}));
  set("cells_gap", button_gap);
  set("cells", vertical ? array_of({increment, decrement}) : array_of({decrement, increment}));
}

}  // namespace skirmada
