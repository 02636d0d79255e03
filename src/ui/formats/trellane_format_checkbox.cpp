#include "src/ui/formats/trellane_format_checkbox.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "src/core/data/paths.h"
#include "src/core/data/struct_methods.h"
#include "src/core/log/assertions.h"
#include "src/ui/formats/trellane_format_common.h"

namespace skirmada {

using namespace engine;

namespace {

// The checkbox's properties, which are its button's: read and written by name, so that the
// checkbox works on its own record and on a definition's own `properties` record alike.
Value props_of(const Value& frame) { return format_fields(frame, "button_click_begin"); }

// Pulls the state from outside, with the frame: the refresh callback and on_create.
const Value& refresh_function() {
  static const Value f = function_create("_trellane_checkbox_refresh", [](const Value& self, Args) {
    const Value p = props_of(self);
    if (!p.is_undefined() && !p["value_update"].is_undefined()) {
      p.set("checked", format_value_pull(p["value_update"], self));
    }
    return Value();
  });
  return f;
}

// The nested button's action, run with the properties as receiver and given the button's frame,
// which it does not need. Any true value counts as checked; the new state is a bool, reported to
// on_change.
const Value& toggle_function() {
  static const Value f = function_create("_trellane_checkbox_toggle", [](const Value& self, Args) {
    if (!self.is_struct_value()) return Value();
    const Value keep = self;
    const Value state = !static_cast<bool>(self["checked"]);
    self.set("checked", state);
    method_call(self["on_change"], Args(&state, 1));
    return Value();
  });
  return f;
}

}  // namespace

const StructType& TrellaneCheckboxProperties::type_info() {
  using P = TrellaneCheckboxProperties;
  static const StructType t("TrellaneCheckboxProperties", &TrellaneButtonProperties::type_info(),
                            {ENGINE_FIELD(P, checked), ENGINE_FIELD(P, on_change),
                             ENGINE_FIELD(P, value_update), ENGINE_FIELD(P, value_update_event)},
                            struct_factory<P>);
  return t;
}

TrellaneCheckboxProperties::TrellaneCheckboxProperties(const Value& button_format)
    : TrellaneButtonProperties(type_info(), button_format) {
  struct_bind_methods(Value(this));
}

const StructType& TrellaneCheckbox::type_info() {
  static const StructType t("TrellaneCheckbox", nullptr, {}, struct_factory<TrellaneCheckbox>);
  return t;
}

TrellaneCheckbox::TrellaneCheckbox(const Value& format) : Struct(type_info()) {
  const Value button =
      struct_create({{"type", "button"}, {"activation_seconds", 0}, {"action", toggle_function()}});
  const Ref<TrellaneCheckboxProperties> props = make_ref<TrellaneCheckboxProperties>(button);
  const Value props_value(props);
  props->checked = assert_boolish(struct_get_safe(format, "checked", false));
  props->on_change = struct_get_safe(format, "on_change",
                                     function_value([](const Value&, Args) { return Value(); }));
  props->variables = struct_get_safe(format, "variables", struct_create());
  props->value_update = struct_get_safe(format, "value_update", Value());
  props->value_update_event = struct_get_safe(format, "value_update_event", "step");
  set("properties", props_value);
  if (!props->value_update.is_undefined()) {
    const Value event = props->value_update_event;
    set("callbacks", format_value_update_callback(event, refresh_function()));
    set("on_create", refresh_function());
  }
  struct_bind_methods(props_value);
  const Value subimage =
      struct_get_safe(format, "subimage", function_value([](const Value& frame, Args a) {
                        const Value f = a.size() > 0 ? arg(a, 0) : frame;
                        const Value p = props_of(f);
                        return Value(!p.is_undefined() && static_cast<bool>(p["checked"]) ? 1 : 0);
                      }));
  set("renderers",
      array_of({struct_create(
          {{"sprite", struct_get_safe(format, "sprite", asset_get_index("sp_ui_checkbox"))},
           {"color", struct_get_safe(format, "color", 16777215)},
           {"scale", struct_get_safe(format, "scale", array_of({1, 1}))},
           {"subimage", subimage}})}));
  set("format", button);
}

}  // namespace skirmada
